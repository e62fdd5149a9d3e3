/*
 * Answers the snapshot's questions about timers, storages, workers and training by asking the
 * attached village. Each method tests the village pointer first and falls back to a fixed value,
 * or in two cases to what the snapshot itself holds. The methods are const for the snapshot only:
 * the pointer leads to a village that can be changed. Apart from the capacities, no answer is kept
 * here, so a caller gets the village's current state with each call.
 */
#include "Model/Config/TableTools.h"
#include "Model/Snapshots/PlayerData.h"
#include "Model/Village/CPlayerData_i.h"

namespace kro::Game::Model {

int PlayerData::resourceStorageCapacity(ResourceType type) const {
    // The fallback is whatever an earlier call stored below, and 0 for a type that was never
    // stored.
    if (!_village)
        return _resourcesCapacity->resources(type);
    const int capacity = _village->ResourceStorageCapacity(type);
    // Possible in a const method because only the object behind the pointer changes. It keeps the
    // capacity readable after the village is detached, and everyone who holds
    // `resourcesCapacity()` sees it.
    _resourcesCapacity->setResource(type, capacity);
    return capacity;
}

int PlayerData::resourceCurrent(int buildingId, ResourceType type) const {
    if (_village)
        return _village->ResourceCurrent(buildingId, type);
    // The building's storage uses the server's resource type, so the asked type is converted for
    // the comparison. A building that is unknown or does not hold the type gives 0.
    if (const auto* building = findBuilding(buildingId)) {
        for (const auto& held : building->storage()) {
            if (held.type() == Data::CDataConfig::ToResourceType(type))
                return held.amount();
        }
    }
    return 0;
}

bool PlayerData::changeResource(ResourceType type, int delta) {
    // A delta of 0 does not reach the village, so a free action works without one. Any other delta
    // fails without a village.
    return delta == 0 || (_village && _village->ChangeResource(type, delta));
}

int PlayerData::workerBuildingNum(int& idle) const {
    // Set first, so that the caller reads 0 and not an old value when there is no village.
    idle = 0;
    return _village ? _village->WorkerBuildingNum(idle) : 0;
}

bool PlayerData::presentCharacters(int typeId, int count) {
    // The village answers with a code here, and 0 is success, so it has to be compared and not
    // just converted to bool.
    return _village && _village->PresentCharacters(typeId, count) == 0;
}

int PlayerData::resourceStorageRemainCapacity(ResourceType type) const {
    return _village ? _village->ResourceStorageRemainCapacity(type) : 0;
}

int PlayerData::resourceStorageAvailable(ResourceType type) const {
    return _village ? _village->ResourceStorageAvailable(type) : 0;
}

int PlayerData::townHallLevel() const {
    return _village ? _village->TownHallLevel() : 0;
}

int PlayerData::BuildingsNum(const std::string& type) const {
    return _village ? _village->BuildingsNum(type) : 0;
}

int PlayerData::updateRemainTime(int buildingId) const {
    return _village ? _village->UpdateRemainTime(buildingId) : 0;
}

int PlayerData::boostRemainTime(int buildingId) const {
    return _village ? _village->BoostRemainTime(buildingId) : 0;
}

int PlayerData::finishNowTimeToPrice(int objectId) const {
    return _village ? _village->FinishNowTimeToPrice(objectId) : 0;
}

int PlayerData::finishNowBuildingFastest(int& price) const {
    // Without a village `price` is not written, so the caller should set it beforehand.
    return _village ? _village->FinishNowBuildingFastest(price) : 0;
}

int PlayerData::repairTrapsCost(ResourceType& type) const {
    // `type` keeps the caller's value when there is no village.
    return _village ? _village->RepairTrapsCost(type) : 0;
}

std::vector<int> PlayerData::workingWorkerBuildings() const {
    // Returned by value, so a temporary empty list is enough here, unlike in the methods that
    // return a reference.
    return _village ? _village->WorkingWorkerBuildings() : std::vector<int>();
}

int PlayerData::employWorker(int objectId) {
    return _village ? _village->EmployWorker(objectId) : 0;
}

int PlayerData::dismissWorker(int objectId) {
    return _village ? _village->DismissWorker(objectId) : 0;
}

int PlayerData::unitTraining() const {
    return _village ? _village->UnitTraining() : 0;
}

int PlayerData::unitTraining(int barrackId) const {
    return _village ? _village->UnitTraining(barrackId) : 0;
}

int PlayerData::trainingRemainTime(int barrackId) const {
    return _village ? _village->TrainingRemainTime(barrackId) : 0;
}

const PlayerData::Units& PlayerData::TrainingCharacters(int barrackId) const {
    // The result is a reference, so the empty list has to outlive the call; a temporary one would
    // leave the caller with a dangling reference.
    return _village ? _village->TrainingCharacters(barrackId) : nothing<Units>();
}

int PlayerData::unitOfTroopHousing() const {
    return _village ? _village->UnitOfTroopHousing() : 0;
}

int PlayerData::unitOfSpells() const {
    return _village ? _village->UnitOfSpells() : 0;
}

int PlayerData::maxUnitOfTroopHousing() const {
    return _village ? _village->MaxUnitOfTroopHousing() : 0;
}

int PlayerData::maxUnitOfSpells() const {
    return _village ? _village->MaxUnitOfSpells() : 0;
}

int PlayerData::characterLevel(const std::string& type) const {
    return _village ? _village->CharacterLevel(type) : 0;
}

int PlayerData::highestLevelOfBarrack() const {
    // With -1 a caller can tell a missing village from a level of 0.
    return _village ? _village->HighestLevelOfBarrack() : -1;
}

int PlayerData::highestLevelOfSpellsForge() const {
    // Also -1 and not 0, as for the barrack.
    return _village ? _village->HighestLevelOfSpellsForge() : -1;
}

bool PlayerData::IsResearching(std::string& type, int& level, int& remain) const {
    // The village is asked only if there is one; otherwise the three outputs stay untouched.
    return _village && _village->IsResearching(type, level, remain);
}

const std::vector<Data::BattleLog>& PlayerData::BattleLog() const {
    return _village ? _village->battleLog() : nothing<std::vector<Data::BattleLog>>();
}

bool PlayerData::disableRevenge(int battleId) {
    return _village && _village->DisableRevenge(battleId);
}

const std::vector<kro::PackItem>& PlayerData::GetPackItems() const {
    return _village ? _village->packItems() : nothing<std::vector<kro::PackItem>>();
}

bool PlayerData::presentMagicStone(int id, int level, int count) {
    return _village && _village->MagicStone_Present(id, level, count);
}

int PlayerData::renameCnt() const {
    return _village ? _village->renameCount() : 0;
}

}  // namespace kro::Game::Model
