/*
 * Builds, upgrades, moves and maintains what stands in the player's village. Work on a building is
 * begun by `create` or `startUpgrade` and ends through `cancel` or `finishNow` when the player
 * does not wait for it. The requests share one pattern: find the building, check that the step is
 * allowed, pay, then change the stored state. Where the client's clock may be ahead, work or a
 * boost that is nearly over counts as over.
 */
#include "LocalServer/Requests/Router.h"
#include "LocalServer/Requests/Slack.h"
#include "LocalServer/Rules/Prices.h"

namespace kro::Server {

namespace {

constexpr int kLastBuildingId = 39'999;
constexpr int kMapSide = 100;

// Both coordinates must be from 0 to 99, and both are checked before either is stored, so a
// refused position leaves the building where it was.
void place(Stored::Building& building, const Pos2D& position) {
    const auto isOnMap = [](int cell) { return cell >= 0 && cell < kMapSide; };
    require(isOnMap(position.posx()) && isOnMap(position.posy()), Result::BadRequest, "not on the map");
    building.set_x(position.posx());
    building.set_y(position.posy());
}

ResCreateBuilding create(Village& me, const ReqCreateBuilding& request) {
    const int id = request.obj_id();
    const int type = request.building_type();
    const BuildingRow& row = found(lookUp(me.world.tables.buildings, type), "no such type of building");
    // The client chooses the id, so it must be in range and not yet taken by another building.
    require(id >= 1 && id <= kLastBuildingId && !me.findBuilding(id), Result::BadRequest, "the id cannot be used");

    const int count = me.countOfType(type);
    // The client may already see a higher town hall. When the limit is reached at the stored
    // level, an upgrade that is nearly done is completed, and the check below reads the level
    // afresh. With 2 built, and limits of 2 now and 3 at the next level, the third is then
    // allowed.
    if (Stored::Building* townHall = me.firstOfType(kTownHall); townHall && count >= row.limit[townHall->level()])
        completeIfNearlyDone(me, *townHall);
    require(count < row.limit[me.townHallLevel()], Result::NotAllowed, "the town hall allows no more of these");

    // The price of a worker's building depends on how many the player has already: the first costs
    // entry 0, the second entry 1.
    me.pay(row.resource, type == kWorkerBuilding ? me.world.tables.workerCost[count] : row.cost[0]);
    Stored::Building& building = me.addBuilding(id, type, 0, 0, 0);
    place(building, request.position());
    me.startWork(building, Stored::Building::CONSTRUCTING);

    ResCreateBuilding reply;
    reply.set_obj_id(id);
    return reply;
}

void startUpgrade(Village& me, int id) {
    Stored::Building& building = idleBuildingOf(me, id);
    const BuildingRow& row = me.row(building);
    // Levels count from 0, so with 5 levels a building at level 4 is at its last. The check also
    // keeps the index of the price below within the levels.
    require(building.level() + 1 < row.levels, Result::NotAllowed, "the building is at its last level");
    // Collecting comes before paying, so what the building has produced can help to pay for its
    // own upgrade.
    if (row.product) {
        // What does not fit into the stores is lost.
        me.collect(building);
        building.clear_produced();
    }
    me.pay(row.resource, row.cost[building.level() + 1]);
    me.startWork(building, Stored::Building::UPGRADING);
}

void upgrade(Village& me, const ReqUpgrade& request) {
    startUpgrade(me, request.obj_id());
}

/// The game names each building once.
std::optional<std::string> boundUpgrades(Village& me, std::string_view request) {
    // Counts the numbers and not the fields, because a packed list holds many numbers in one
    // field.
    require(countNumbersInBytes(request, ReqBatchUpgrade::kObjIdsFieldNumber) <=
                static_cast<std::size_t>(me.buildings().size()),
            Result::BadRequest, "more upgrades than buildings");
    return std::nullopt;
}

void upgradeAll(Village& me, const ReqBatchUpgrade& request) {
    for (const int id : request.obj_ids())
        startUpgrade(me, id);
}

void cancel(Village& me, const ReqCancel& request) {
    Stored::Building& building = buildingOf(me, request.obj_id());
    require(isUnderWork(building), Result::NotAllowed, "there is nothing to cancel");
    const BuildingRow& row = me.row(building);
    // This is the entry of the price list that was paid at the start: 0 for a new building, the
    // next level for an upgrade. An upgrade from level 2 that cost 1000 at entry 3 gives back 500
    // when the multiplier is 50.
    const std::int64_t cost = row.cost[isBuilt(building) ? building.level() + 1 : 0];
    me.gain(row.resource, cost * me.world.tables.global("BUILD_CANCEL_MULTIPLIER") / 100);

    // A building that stood before the work stays at its level and loses only the work, while a
    // new one disappears. The erasing compares with the id in the request, as `building` refers to
    // an element of the list being changed.
    if (isBuilt(building)) {
        building.clear_status();
        building.clear_finish_time();
    } else {
        eraseFrom(me.buildings(), [&](const Stored::Building& each) { return each.id() == request.obj_id(); });
    }
}

/// The price falls with the time left, and the client's clock can be up to `kSlack` ahead of ours, so the price that
/// it can have seen is enough; the player never pays more than he has.
void payToFinish(Village& me, Time left) {
    // If the time left costs 6 gems and the time less `kSlack` costs 5, a player with 5 gems
    // passes. The lower price serves for this check alone; the full one is what is asked for
    // below.
    require(me.amount(kGems) >= gemsForTime(std::max<Time>(0, left - kSlack)), Result::TooPoor, "not enough gems");
    me.lose(kGems, gemsForTime(left));
}

/// What has just finished by itself costs nothing.
void finishNow(Village& me, const ReqFinishNow& request) {
    Stored::Building& building = buildingOf(me, request.obj_id());
    // One request finishes one thing, in this order: work on the building, its whole queue, its
    // research. A building with none of these is left as it is, without a refusal.
    if (isUnderWork(building)) {
        payToFinish(me, building.finish_time() - me.world.now);
        me.completeWork(building);
    } else if (!building.queue().empty()) {
        payToFinish(me, me.queuedSeconds(building));
        // The units join the army before the queue is cleared, as the loop reads their batches.
        // The trained seconds go too, or the next batch would start with them.
        for (const Stored::Batch& batch : building.queue())
            me.changeArmy(batch.unit(), batch.count());
        building.clear_queue();
        building.clear_trained_seconds();
    } else if (building.has_research_unit()) {
        payToFinish(me, building.research_seconds_left());
        me.completeResearch(building);
    }
}

ResCollect collect(Village& me, const ReqCollect& request) {
    Stored::Building& producer = idleBuildingOf(me, request.obj_id());
    ResCollect reply;
    // A building that produces nothing gets an empty reply and no refusal.
    if (const int product = me.row(producer).product)
        *reply.mutable_resource() = resourceOf(product, me.collect(producer));
    return reply;
}

void boost(Village& me, const ReqBoost& request) {
    Stored::Building& building = idleBuildingOf(me, request.obj_id());
    const Boost boost = me.world.tables.boost(building.type(), building.level());
    require(boost.length > 0, Result::NotAllowed, "the building cannot be boosted");
    // A boost can be renewed in its last `kSlack`. The new one runs from now, so what was left of
    // the old one is not added.
    require(building.boost_end() <= me.world.now + kSlack, Result::Busy, "the building is boosted already");
    me.pay(kGems, boost.cost);
    building.set_boost_end(me.world.now + boost.length);
}

/// The client keeps a building that it asks to sell, so we do too.
void sell(Village&, const ReqSell&) {
    throw Refusal(Result::NotAllowed, "buildings cannot be sold");
}

void move(Village& me, const ReqMove& request) {
    // Uses `buildingOf` and not `idleBuildingOf`, so being under work is no reason here to refuse
    // a move.
    place(buildingOf(me, request.obj_id()), request.position());
}

/// The game moves each building once.
std::optional<std::string> boundMoves(Village& me, std::string_view request) {
    requireAtMost(request, {ReqBatchMove::kBuildingsFieldNumber}, static_cast<std::size_t>(me.buildings().size()),
                  "more moves than buildings");
    return std::nullopt;
}

void moveAll(Village& me, const ReqBatchMove& request) {
    for (const IdPos& each : request.buildings())
        place(buildingOf(me, each.obj_id()), each.position());
}

/// The client never says when a clearing ends, so here it takes no time.
void clearObstacle(Village& me, const ReqRemove& request) {
    auto& obstacles = *me.player.mutable_obstacles();
    const auto isMeant = [&](const Stored::Obstacle& obstacle) { return obstacle.id() == request.obj_id(); };
    const Stored::Obstacle& obstacle = found(findIn(obstacles, isMeant), "no such obstacle");
    const ObstacleRow& row = me.world.tables.obstacles.at(obstacle.type());
    me.pay(row.resource, row.cost);
    me.gain(kGems, obstacle.gems());
    me.count(kObstaclesCleared, 1);
    // Erased last, because `obstacle` refers to an element of this list and its type and gems are
    // needed until here.
    eraseFrom(obstacles, isMeant);
}

void rearmTraps(Village& me, const ReqTrapRearm&) {
    for (Stored::Building& trap : me.buildings()) {
        // A stored damage percent marks a trap that has to be armed again; arming clears it. Traps
        // under work are passed over and keep theirs. Each trap is paid for by itself, at the
        // price for its own level.
        if (const BuildingRow& row = me.row(trap); row.isTrap && !isUnderWork(trap) && trap.has_damage_percent()) {
            me.pay(row.resource, row.rearmCost[trap.level()]);
            trap.clear_damage_percent();
        }
    }
}

void reloadAmmunition(Village& me, const ReqReloadAmmo& request) {
    Stored::Building& building = buildingOf(me, request.obj_id());
    const BuildingRow& row = me.row(building);
    require(row.rounds > 0, Result::NotAllowed, "the building takes no ammunition");
    // The price of one round is rounded down before it is multiplied: at 1000 for 30 rounds, 10
    // fired rounds cost 33 * 10 = 330. The check above also keeps this from dividing by zero.
    me.pay(row.ammunitionResource, row.ammunitionCost[building.level()] / row.rounds * building.rounds_fired());
    building.clear_rounds_fired();
}

}  // namespace

void routeBuildingRequests(Router& router) {
    router.on(FrameType::CreateBuilding, create);
    router.on(FrameType::Upgrade, upgrade);
    router.on(FrameType::BatchUpgrade, upgradeAll, boundUpgrades);
    router.on(FrameType::Cancel, cancel);
    router.on(FrameType::FinishNow, finishNow);
    router.on(FrameType::Collect, collect);
    router.on(FrameType::Boost, boost);
    router.on(FrameType::Sell, sell);
    router.on(FrameType::Move, move);
    router.on(FrameType::BatchMove, moveAll, boundMoves);
    router.on(FrameType::Remove, clearObstacle);
    router.on(FrameType::TrapRearm, rearmTraps);
    router.on(FrameType::ReloadAmmo, reloadAmmunition);
}

}  // namespace kro::Server
