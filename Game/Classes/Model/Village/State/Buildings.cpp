/*
 * Holds the village's buildings and obstacles and answers questions about them by id, type or
 * state. Records become objects that report their events to the player data, and the lists keep
 * them alive while lookups hand out plain pointers. Workers are handled here too: a map ties each
 * job to the worker building that serves it, and each change of status is announced with the new
 * counts.
 */
#include <set>

#include "Model/ModelNames.h"
#include "Model/Village/CPlayerData_i.h"

namespace kro::Game::Model::Data {

namespace {

using WorkerStatus = CDataBuilding::WorkerStatus;

// A linear search that returns the first match, so ids have to be unique within a list.
template <class Object>
auto findById(const std::vector<DataRef<Object>>& objects, int id) {
    return std::ranges::find(objects, id, &Object::id);
}

template <class Object>
Object* getById(const std::vector<DataRef<Object>>& objects, int id) {
    const auto found = findById(objects, id);
    return found == objects.end() ? nullptr : found->get();
}

template <class Object>
bool removeById(std::vector<DataRef<Object>>& objects, int id) {
    const auto found = findById(objects, id);
    if (found == objects.end())
        return false;
    // Drops the list's reference, after which a plain pointer from an earlier lookup may no longer
    // be valid.
    objects.erase(found);
    return true;
}

}  // namespace

// The order matters: the listener is set before events are raised, and the building is in the list
// before its event, so that a handler can find it by id.
bool CPlayerData_i::AddBuilding(const kro::Building& record, int serverTime) {
    // Room in the camps is worked out at each call, not once when the building is made.
    const auto campRoom = [this] { return saturatingSub(MaxUnitOfTroopHousing(), UnitOfTroopHousing()); };
    const auto building = makeData<CDataBuilding>(record, campRoom);
    building->SetEventListener(this);
    building->SetExtraData(record.extra(), serverTime);
    _buildings.push_back(building);
    building->TriggerEvent_BuildingInfo(_userId);
    building->OnDataReady();
    return true;
}

bool CPlayerData_i::AddObstacle(const kro::Obstacle& record) {
    const auto obstacle = makeData<CDataObstacle>(record);
    obstacle->SetEventListener(this);
    _obstacles.push_back(obstacle);
    obstacle->TriggerEvent_ObstacleInfo(_userId);
    return true;
}

CDataBuilding* CPlayerData_i::GetBuilding(int id) const {
    return getById(_buildings, id);
}

CDataObstacle* CPlayerData_i::GetObstacle(int id) const {
    return getById(_obstacles, id);
}

bool CPlayerData_i::RemoveBuilding(int id) {
    return removeById(_buildings, id);
}

bool CPlayerData_i::RemoveObstacle(int id) {
    return removeById(_obstacles, id);
}

CDataBuilding* CPlayerData_i::GetTownHall() const {
    const auto found = std::ranges::find(_buildings, BuildingTypeId::TownHall, &CDataBuilding::typeId);
    return found == _buildings.end() ? nullptr : found->get();
}

// A village without a town hall counts as level 0.
int CPlayerData_i::TownHallLevel() const {
    const auto* townHall = GetTownHall();
    return townHall ? townHall->level() : 0;
}

// Returns a new list of pointers that are not owned. Buildings being upgraded are included either
// way; the flag concerns only those under construction.
std::vector<CDataBuilding*> CPlayerData_i::GetBuildings(int typeId, bool withConstructing) const {
    std::vector<CDataBuilding*> found;
    for (const auto& building : _buildings) {
        if (building->typeId() == typeId && (withConstructing || !building->isConstructing()))
            found.push_back(building.get());
    }
    return found;
}

int CPlayerData_i::BuildingsNum(int typeId) const {
    return static_cast<int>(std::ranges::count(_buildings, typeId, &CDataBuilding::typeId));
}

int CPlayerData_i::WorkingBuildingNum() const {
    return static_cast<int>(std::ranges::count_if(_buildings, &CDataBuilding::isUnderWork));
}

int CPlayerData_i::highestLevelOf(int typeId) const {
    // Stands for no such building, since 0 is a level that a building can have.
    int highest = -1;
    for (const auto* building : GetBuildings(typeId))
        highest = std::max(highest, building->level());
    return highest;
}

int CPlayerData_i::MaxBuildingID() const {
    // The largest element of an empty range is undefined, so an empty village is answered
    // separately.
    return _buildings.empty() ? 0 : std::ranges::max(_buildings, {}, &CDataBuilding::id)->id();
}

// Gives the lowest free id from 1 upwards, filling gaps: with 1, 2 and 4 in use the result is 3.
// Only buildings are looked at, not obstacles.
int CPlayerData_i::NewBuildingID() const {
    std::set<int> used;
    for (const auto& building : _buildings)
        used.insert(building->id());
    int id = 1;
    while (used.contains(id))
        ++id;
    return id;
}

int CPlayerData_i::UpdateRemainTime(int buildingId) const {
    const auto* building = GetBuilding(buildingId);
    return building ? building->UpdateRemainTime() : 0;
}

int CPlayerData_i::BoostRemainTime(int buildingId) const {
    const auto* building = GetBuilding(buildingId);
    return building ? building->BoostRemainTime() : 0;
}

void CPlayerData_i::notifyEach(int typeId, Name name) {
    for (auto* building : GetBuildings(typeId))
        building->notify(name);
}

// Returns the number of worker buildings and sets how many are idle. The idle count goes by status
// over the whole list, the total by type.
int CPlayerData_i::WorkerBuildingNum(int& idle) const {
    idle = static_cast<int>(std::ranges::count(_buildings, WorkerStatus::Idle, &CDataBuilding::WorkerBuildingStatus));
    return BuildingsNum(BuildingTypeId::WorkerBuilding);
}

std::vector<int> CPlayerData_i::WorkingWorkerBuildings() const {
    std::vector<int> ids;
    for (const auto& building : _buildings) {
        if (building->WorkerBuildingStatus() == WorkerStatus::Working)
            ids.push_back(building->id());
    }
    return ids;
}

// Assigns the first idle worker to the job and returns its building id. The result is 0 when
// nobody is idle or the job already has a worker.
int CPlayerData_i::EmployWorker(int jobId) {
    const auto idle = std::ranges::find(_buildings, WorkerStatus::Idle, &CDataBuilding::WorkerBuildingStatus);
    if (idle == _buildings.end() || _workerOfJob.contains(jobId))
        return 0;
    const int workerId = (*idle)->id();
    _workerOfJob.emplace(jobId, workerId);
    (*idle)->SetWorkerBuildingStatus(WorkerStatus::Working);
    // Announced after the status has changed, because the counts are taken afresh from the
    // buildings.
    notifyWorkers();
    return workerId;
}

// Frees the job's worker and returns its building id, or 0 if there was none to free.
int CPlayerData_i::DismissWorker(int jobId) {
    // Taking the entry out first forgets the job even when its worker building is gone. For an
    // unknown job the worker stays null, so the empty entry is not read below.
    const auto job = _workerOfJob.extract(jobId);
    auto* worker = job ? GetBuilding(job.mapped()) : nullptr;
    if (!worker || worker->WorkerBuildingStatus() != WorkerStatus::Working)
        return 0;
    worker->SetWorkerBuildingStatus(WorkerStatus::Idle);
    notifyWorkers();
    return job.mapped();
}

void CPlayerData_i::notifyWorkers() {
    int idle = 0;
    const int total = WorkerBuildingNum(idle);
    raise(NOTIFY_WORKER_CHANGED, {{PARAMETER_WORKER_IDLE, idle}, {PARAMETER_WORKER_TOTAL, total}});
}

}  // namespace kro::Game::Model::Data
