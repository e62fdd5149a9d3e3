/*
 * Carries out the player's orders on the village, from placing and upgrading buildings to
 * training, research, repairs and exchange. An order looks up its object, tests what could refuse
 * it, then changes both the object and the stored resources through pay or ChangeResource. The
 * buildings' own commands report success as 0, while the orders here return true. Where payment
 * comes last, canPay is asked beforehand, so that a refused command costs nothing.
 */
#include <limits>
#include <set>

#include "Engine/Base/Text.h"
#include "Model/Config/ConfigTables.h"
#include "Model/Net/DataLog.h"
#include "Model/Village/CPlayerData_i.h"
#include "Model/Village/ServerTime.h"

namespace kro::Game::Model::Data {

namespace {

using Type = Model::ResourceType;

int shareOf(int cost, float multiplier) {
    return truncated(static_cast<float>(cost) * multiplier);
}

// Builds the same kind of record that a reply would carry. A build time of 60 at local time 1000
// gives a constructing building whose extra data holds 1060; a build time of 0 gives a finished
// one without extra data.
kro::Building newBuildingRecord(int id, int typeId, int x, int y, int buildTime) {
    kro::Building record;
    record.set_id(id);
    record.set_building_type_id(typeId);
    record.mutable_position()->set_posx(x);
    record.mutable_position()->set_posy(y);
    record.set_status(buildTime > 0 ? BuildingStatus_Constructing : BuildingStatus_Normal);
    if (buildTime > 0)
        record.set_extra(engine::concat(R"({"upgradeCompleteTime":)", saturatingAdd(localNow(), buildTime), "}"));
    return record;
}

/// The queries that differ between troops and spells.
struct UnitKind {
    bool (*trainingCost)(const std::string&, int, int&);
    Type (*trainingResource)(const std::string&);
    bool (*researchCost)(const std::string&, int, int&);
    Type (*researchResource)(const std::string&);
    float (*cancelMultiplier)();
};

// An id that is not a spell's counts as a troop's, unknown ids included. The tables are static, so
// the returned reference stays valid.
const UnitKind& unitKindOf(int typeId) {
    using Config = CDataConfig;
    static constexpr UnitKind kTroop{Config::Character_TrainingCost, Config::Character_TrainingResource,
                                     Config::Character_UpgradeCost, Config::Character_UpgradeResource,
                                     Config::GC_TrainCancelMultiplier};
    static constexpr UnitKind kSpell{Config::Spells_TrainingCost, Config::Spells_TrainingResource,
                                     Config::Spells_UpgradeCost, Config::Spells_UpgradeResource,
                                     Config::GC_SpellCancelMultiplier};
    return isSpellTypeId(typeId) ? kSpell : kTroop;
}

const char* nameOfWork(const CDataBuilding& building) {
    if (!building.isNormal())
        return "upgrade";
    return building.IsTraining() ? "training" : "researching";
}

}  // namespace

// Sets the total even when nobody is idle, because callers log it with the refusal.
bool CPlayerData_i::hasIdleWorker(int& total) const {
    int idle = 0;
    total = WorkerBuildingNum(idle);
    return idle > 0;
}

bool CPlayerData_i::CreateBuilding(int typeId, int x, int y, int newId) {
    const auto& name = GetBuildingType(typeId);
    // Buildings still under construction count too, so a limit of 3 is reached as soon as the
    // third is placed.
    const int standing = BuildingsNum(typeId);
    if (const int limit = TownhallLevelData(TownHallLevel(), name); standing >= limit) {
        LOG("CreateBuilding townhall limit, type:%s,%d/%d", name.c_str(), standing, limit);
        return false;
    }
    if (int workers = 0; NeedWorker(name) && !hasIdleWorker(workers)) {
        LOG("CreateBuilding worker limit, type:%s,%d/%d", name.c_str(), 0, workers);
        return false;
    }

    Type type{};
    int seconds = 0;
    int cost = 0;
    // The id must be free, since lookups by id return the first match. Level 0 in the tables is
    // the construction itself.
    if (GetBuilding(newId) || !Building_BuildResourceType(name, type) || !Building_BuildTime(name, 0, seconds))
        return false;
    if (IsWorkerBuilding(typeId))
        cost = ConfigTables::currentTables().globals().WorkerCost(standing + 1);
    else if (!Building_BuildResource(name, 0, cost))
        return false;
    LOG("CreateBuilding,rt:%d,resource:%d,time:%d", static_cast<int>(type), cost, seconds);
    // Payment is the last step that can refuse, so nothing is charged for a building that is not
    // added.
    if (!pay(type, cost))
        return false;

    // The finish time in the record is already on the device's clock, so 0 is passed for the
    // server time, the value that ServerTime takes as no stamp.
    AddBuilding(newBuildingRecord(newId, typeId, x, y, seconds), /*serverTime=*/0);
    GetBuilding(newId)->TriggerEvent_Placed();
    return true;
}

// One idle worker serves a whole list, and it is meant that no highest level is checked.
bool CPlayerData_i::Upgrade(const std::vector<int>& ids) {
    if (int workers = 0; !hasIdleWorker(workers)) {
        LOG("Upgrade worker limit, id:%d,%d/%d", ids.empty() ? 0 : ids.front(), 0, workers);
        return false;
    }
    // The whole list is checked before the first building is touched. An empty list passes both
    // steps and counts as success.
    if (canUpgradeAll(ids) && std::ranges::all_of(ids, [this](int id) { return makeUpgrated(*GetBuilding(id)); }))
        return true;
    LOG("Upgrade error!");
    return false;
}

// Adds the costs up per resource and tests the running sum, not the single price. With 150 in
// store, two upgrades at 100 each fail at the second, where the sum is 200.
bool CPlayerData_i::canUpgradeAll(const std::vector<int>& ids) const {
    std::set<int> seen;
    Resources costs;
    return std::ranges::all_of(ids, [&](int id) {
        const auto* building = GetBuilding(id);
        // An id that appears twice is refused, since both entries would be priced at the same next
        // level.
        if (!building || !building->CanUpgrade() || !seen.insert(id).second)
            return false;
        const auto type = building->BuildResourceType();
        costs.setResource(type, saturatingAdd(costs.resources(type), building->BuildResource(building->nextLevel())));
        return canPay(type, costs.resources(type));
    });
}

bool CPlayerData_i::makeUpgrated(CDataBuilding& building) {
    const auto type = building.BuildResourceType();
    // Type and cost are read before the upgrade starts, so that the change of state cannot alter
    // what is paid.
    const int cost = building.BuildResource(building.nextLevel());
    LOG("Upgrade,rt:%d,resource:%d,time:%d", static_cast<int>(type), cost, building.BuildTime(building.nextLevel()));
    // A producer is emptied first. The result is ignored, so a failed collection does not stop the
    // upgrade.
    if (int collected = 0; building.isProducer())
        collectFrom(building, collected, /*discardRest=*/true);
    return building.Upgrade() == 0 && pay(type, cost);
}

// Gives back a share of the cost and ends the work. A new building is refunded from its level 0
// cost and removed; an upgrade is refunded from the next level's cost and the building stays. With
// a cost of 1000 and a multiplier of 0.5, 500 comes back.
bool CPlayerData_i::Cancel(int id) {
    // The counted reference keeps the building alive while it is cancelled and taken off the list.
    const DataRef<CDataBuilding> building = GetBuilding(id);
    if (!building || !building->isUnderWork())
        return false;
    // Read before Cancel, which may change the state that the removal below depends on.
    const bool wasConstructing = building->isConstructing();
    const int cost = building->BuildResource(wasConstructing ? 0 : building->nextLevel());
    if (!ChangeResource(building->BuildResourceType(), shareOf(cost, GC_BuildCancelMultiplier())))
        return false;
    if (building->Cancel() != 0)
        return false;
    if (wasConstructing)
        RemoveBuilding(id);
    return true;
}

// Obstacle ids and building ids take separate paths, but both pay gems for the remaining time
// before the work is ended.
bool CPlayerData_i::FinishNow(int id) {
    const auto payFor = [this](const char* work, int seconds) {
        const int price = GC_TimeToPrice(seconds);
        LOG("FinishNow %s,time %d need gem:%d", work, seconds, price);
        return pay(Type::Gems, price);
    };
    if (!isObstacleId(id)) {
        auto* building = GetBuilding(id);
        return building && building->CanFinishNow() && payFor(nameOfWork(*building), building->FinishNowTime()) &&
               building->FinishNow() == 0;
    }
    auto* obstacle = GetObstacle(id);
    // Less than one second left means that there is no clearing to finish, so no gems are taken.
    if (!obstacle || obstacle->ClearRemainTime() < 1 || !payFor("clear", obstacle->ClearRemainTime()))
        return false;
    obstacle->ClearNow();
    return true;
}

// Only quotes the price and does not test whether finishing is allowed. An unknown id gives 0.
int CPlayerData_i::FinishNowTimeToPrice(int id) const {
    if (const auto* building = GetBuilding(id))
        return GC_TimeToPrice(building->FinishNowTime());
    const auto* obstacle = GetObstacle(id);
    return obstacle ? GC_TimeToPrice(obstacle->ClearRemainTime()) : 0;
}

// Finds the construction, upgrade or clearing with the least time left; training and research are
// not looked at. A result of 0 means that no work was found, and the price then has no meaning.
int CPlayerData_i::FinishNowBuildingFastest(int& price) const {
    int fastestId = 0;
    int shortest = std::numeric_limits<int>::max();
    const auto consider = [&](int id, int seconds) {
        // The strict comparison keeps the first of equals: with buildings at 300 and 120 and an
        // obstacle at 120, the building at 120 wins.
        if (seconds < shortest) {
            shortest = seconds;
            fastestId = id;
        }
    };
    for (const auto& building : _buildings) {
        if (building->isUnderWork())
            consider(building->id(), building->UpdateRemainTime());
    }
    for (const auto& obstacle : _obstacles) {
        if (obstacle->ClearRemainTime() > 0)
            consider(obstacle->id(), obstacle->ClearRemainTime());
    }
    price = GC_TimeToPrice(shortest);
    return fastestId;
}

bool CPlayerData_i::Boost(int id) {
    auto* building = GetBuilding(id);
    // A negative cost rules the boost out before payment, while a cost of 0 is allowed.
    return building && building->BoostCost() >= 0 && building->CanBoost() && pay(Type::Gems, building->BoostCost()) &&
           building->Boost() == 0;
}

bool CPlayerData_i::Move(int id, int x, int y) {
    auto* building = GetBuilding(id);
    return building && building->Move(x, y) == 0;
}

bool CPlayerData_i::Remove(int obstacleId) {
    if (int workers = 0; !hasIdleWorker(workers)) {
        LOG("Remove worker limit, type:%d/%d", 0, workers);
        return false;
    }
    auto* obstacle = GetObstacle(obstacleId);
    if (!obstacle)
        return false;
    const auto& name = obstacle->info().type();
    // Payment comes before the obstacle's own Remove, and a refused payment leaves the obstacle
    // alone.
    return pay(Obstacle_ClearResource(name), Obstacle_ClearCost(name)) && obstacle->Remove() == 0;
}

bool CPlayerData_i::Collect(int id, int& collected) {
    collected = 0;
    auto* building = GetBuilding(id);
    return building && collectFrom(*building, collected, /*discardRest=*/false);
}

// Shared by Collect and the upgrade of a producer. The producer is told how much room the storage
// has left, and collecting nothing still counts as success.
bool CPlayerData_i::collectFrom(CDataBuilding& producer, int& collected, bool discardRest) {
    const auto type = producer.ResourceType();
    if (producer.Collect(ResourceStorageRemainCapacity(type), collected, discardRest) != 0)
        return false;
    if (collected != 0) {
        ChangeResource(type, collected);
        LOG("collected resource:%d", collected);
    }
    return true;
}

// The cost is looked up at the present level, which is 0 for a type without a recorded one. The
// laboratory has to accept the work before the payment is made.
bool CPlayerData_i::Research(int buildingId, int typeId) {
    auto* laboratory = GetBuilding(buildingId);
    const auto& kind = unitKindOf(typeId);
    const auto& name = GetTroopName(typeId);
    const auto type = kind.researchResource(name);
    const int level = WeaponLevel(typeId);
    int cost = 0;
    return laboratory && kind.researchCost(name, level, cost) && canPay(type, cost) &&
           laboratory->Research(typeId, level) == 0 && pay(type, cost);
}

// A positive count queues units, while a count below 1 takes them out of the queue and refunds a
// share of their cost.
bool CPlayerData_i::CreateWeapon(int buildingId, int typeId, int count) {
    auto* building = GetBuilding(buildingId);
    const auto& kind = unitKindOf(typeId);
    const auto& name = GetTroopName(typeId);
    const auto type = kind.trainingResource(name);
    const int level = WeaponLevel(typeId);
    int unitCost = 0;
    if (!building || !kind.trainingCost(name, level, unitCost))
        return false;
    const int cost = saturatingMul(unitCost, count);

    if (count < 1) {
        // No more can be taken out than is queued. For a unit cost of 50 and a count of -3 the
        // cost is -150, which is negated to 150 and gives back 75 at a multiplier of 0.5.
        return building->QueuedCount(typeId) + count >= 0 && building->CreateWeapon(typeId, level, count) == 0 &&
               ChangeResource(type, shareOf(saturatingSub(0, cost), kind.cancelMultiplier()));
    }
    if (isSpellTypeId(typeId)) {
        // Spells in the queue, finished spells and the new ones must fit together: 2 queued, 2
        // finished and 2 new of size 1 need 6 and fail at a maximum of 5. The sum is 64 bits wide
        // so that a huge count cannot overflow.
        const auto space = std::int64_t{Spells_HousingSpace(name)} * count + building->UnitTraining() + UnitOfSpells();
        if (space > building->MaxUnitProduction())
            return false;
    }
    return canPay(type, cost) && building->CreateWeapon(typeId, level, count) == 0 && pay(type, cost);
}

bool CPlayerData_i::Exchange(Type type, int amount) {
    // Only the resources in the stored list can be bought, and a negative amount would turn the
    // purchase round.
    if (std::ranges::count(kStoredResources, type) == 0 || amount < 0)
        return false;
    const int price = GC_ResourceToPrice(amount);
    LOG("Exchange resource %d:%d need gem:%d", static_cast<int>(type), amount, price);
    return pay(Type::Gems, price) && ChangeResource(type, amount);
}

// Traps under construction or upgrade are left out. The pointers are not owned and hold only as
// long as the village keeps the buildings.
std::vector<CDataBuilding*> CPlayerData_i::readyTraps() const {
    std::vector<CDataBuilding*> traps;
    for (const auto& building : _buildings) {
        if (building->IsTrap() && building->isNormal())
            traps.push_back(building.get());
    }
    return traps;
}

int CPlayerData_i::RepairTrapsCost(Type& type) const {
    const auto traps = readyTraps();
    // The last ready trap names the resource for the whole sum, so the traps have to share one
    // build resource.
    type = traps.empty() ? Type::None : traps.back()->BuildResourceType();
    return sumOf(traps, &CDataBuilding::RepairCost);
}

bool CPlayerData_i::RepairTraps() {
    Type type{};
    const int cost = RepairTrapsCost(type);
    if (!pay(type, cost))
        return false;
    // The list is the same one that the cost was summed over, so the traps repaired are those paid
    // for.
    for (auto* trap : readyTraps())
        trap->Repair();
    return true;
}

int CPlayerData_i::ReloadAmmoCost(int id) const {
    const auto* building = GetBuilding(id);
    return building ? building->ReloadAmmoCost() : 0;
}

bool CPlayerData_i::ReloadAmmo(int id) {
    auto* building = GetBuilding(id);
    if (!building)
        return false;
    const auto type = building->AmmoResourceType();
    const int cost = building->ReloadAmmoCost();
    LOG("ReloadAmmo,rt:%d,resource:%d", static_cast<int>(type), cost);
    // A cost below 1 means nothing to reload and counts as success. The cost was read beforehand,
    // because the building may quote another one once it is reloaded.
    return cost < 1 || (canPay(type, cost) && building->ReloadAmmo() == 0 && pay(type, cost));
}

}  // namespace kro::Game::Model::Data
