/*
 * Turns orders to train or research into changes to the player's stored buildings. `changeQueue`
 * checks that the building makes that kind of unit, then passes a positive amount to `enqueue` and
 * any other to `dequeue`. Both work on the building's queue, where `batchOf` finds the entry for a
 * unit, and both take prices at the unit's present level. Research is kept on the laboratory as a
 * unit and its seconds left.
 */
#include "LocalServer/Requests/Router.h"
#include "LocalServer/Requests/Slack.h"

namespace kro::Server {

namespace {

const UnitRow& unitOf(const Village& me, int unit) {
    return found(lookUp(me.world.tables.units, unit), "no such troop or spell");
}

Stored::Batch* batchOf(Stored::Building& building, int unit) {
    return findIn(*building.mutable_queue(), [&](const Stored::Batch& batch) { return batch.unit() == unit; });
}

// Adds as many as fit and drops the rest without a refusal. With a queue room of 40, 38 housing
// queued and a first unit of housing 5, the room is 40 + 5 - 38 = 7, so an order for three such
// units adds one.
void enqueue(Village& me, Stored::Building& building, int unit, int wanted) {
    const UnitRow& row = unitOf(me, unit);
    // The client may have finished the first unit already, and filled its place.
    const int slack = building.queue().empty() ? 0 : unitOf(me, building.queue(0).unit()).housing;
    const int room = me.row(building).queueRoom[building.level()] + slack - me.queuedHousing(building);
    const int count = std::min(wanted, room / row.housing);
    if (count < 1)
        return;
    me.pay(row.trainingResource, std::int64_t{count} * row.trainingCost[me.unitLevel(unit)]);

    Stored::Batch* batch = batchOf(building, unit);
    if (!batch) {
        batch = building.add_queue();
        batch->set_unit(unit);
    }
    batch->set_count(batch->count() + count);
}

void dequeue(Village& me, Stored::Building& building, int unit, std::int64_t unwanted) {
    Stored::Batch* batch = batchOf(building, unit);
    if (!batch)
        return;
    const UnitRow& row = unitOf(me, unit);
    const std::int64_t count = std::min<std::int64_t>(unwanted, batch->count());
    const int percent = me.world.tables.global(row.isSpell ? "SPELL_CANCEL_MULTIPLIER" : "TRAIN_CANCEL_MULTIPLIER");
    // Multiplies before it divides, so the refund is rounded down once for the whole order: 3
    // units at 25 with 50 percent give 37.
    me.gain(row.trainingResource, count * row.trainingCost[me.unitLevel(unit)] * percent / 100);

    batch->set_count(batch->count() - static_cast<int>(count));
    // The trained seconds belong to the batch at the front, so they go when that batch is emptied.
    // This has to come before the erasing, after which another batch may be first, or none.
    if (building.queue(0).count() == 0)
        building.clear_trained_seconds();
    eraseFrom(*building.mutable_queue(), [](const Stored::Batch& each) { return each.count() == 0; });
}

/// The change is the sum of the orders of the last few seconds, so it is met as far as it still can be.
void changeQueue(Village& me, const ReqCreateWeapon& request) {
    Stored::Building& building = buildingOf(me, request.obj_id());
    const int trainer = unitOf(me, request.weapon_id()).isSpell ? kSpellForge : kBarrack;
    require(building.type() == trainer, Result::NotAllowed, "the building does not make these");
    if (!isBuilt(building))
        completeIfNearlyDone(me, building);

    // An amount of zero also goes to `dequeue`, where it refunds nothing. The amount is widened
    // before its sign is turned, since the lowest `int` has no positive counterpart.
    if (request.amount() > 0)
        enqueue(me, building, request.weapon_id(), request.amount());
    else
        dequeue(me, building, request.weapon_id(), -std::int64_t{request.amount()});
}

void research(Village& me, const ReqResearch& request) {
    const UnitRow& row = unitOf(me, request.weapon_id());
    Stored::Building& laboratory = idleBuildingOf(me, found(me.firstOfType(kLaboratory), "no laboratory").id());
    // A research that the client may already see as finished is completed first. The level below
    // must be read after that, as the finished research may have been for the same unit.
    if (laboratory.has_research_unit()) {
        require(laboratory.research_seconds_left() <= kSlack, Result::Busy, "the laboratory is busy");
        me.completeResearch(laboratory);
    }

    const int level = me.unitLevel(request.weapon_id());
    require(level + 1 < row.levels, Result::NotAllowed, "the unit is at its last level");
    me.pay(row.researchResource, row.researchCost[level]);
    laboratory.set_research_unit(request.weapon_id());
    laboratory.set_research_seconds_left(row.researchSeconds[level]);
}

}  // namespace

void routeArmyRequests(Router& router) {
    router.on(FrameType::CreateWeapon, changeQueue);
    router.on(FrameType::Research, research);
}

}  // namespace kro::Server
