/*
 * Brings a village from its last settled time up to the present. The span is cut at the moments
 * when a boost ends, work finishes or a unit is due, and in each step every building runs first
 * and due work is completed after. Production, training, healing and research thus advance at a
 * speed that holds for the whole step. The queue totals at the end only read the record.
 */
#include <cmath>

#include "LocalServer/Rules/Village.h"

namespace kro::Server {

namespace {
constexpr int kDefaultHealSeconds = 20;
}

// No client reports a completion, so time is run here: from event to event, between which all speeds are constant.
void Village::settle() {
    for (Time time = player.settled_time(); time < world.now;) {
        const Time next = nextEvent(time);
        for (Building& building : buildings())
            run(building, time, next);
        // Only now, so that a camp which has just grown takes no unit ahead of time.
        for (Building& building : buildings()) {
            if (isUnderWork(building) && building.finish_time() <= next)
                completeWork(building);
        }
        time = next;
    }
    // Storing the time keeps the same seconds from being run again by the next Village made for
    // this player.
    player.set_settled_time(world.now);
}

Time Village::nextEvent(Time time) const {
    Time next = world.now;
    // An event lies at least one second ahead, or the loop in settle would stand still. At time
    // 100, work that was due at 90 counts as 101.
    const auto consider = [&](Time event) { next = std::min(next, std::max(event, time + 1)); };
    for (const Building& building : player.buildings()) {
        if (building.boost_end() > time)
            consider(building.boost_end());
        if (isUnderWork(building)) {
            consider(building.finish_time());
        } else if (!building.queue().empty()) {
            const UnitRow& unit = world.tables.units.at(building.queue(0).unit());
            // Time left is divided by speed and rounded up to whole seconds: 30 seconds at speed 4
            // take 7.5, so the event is 8 ahead. The surplus goes to the next unit in train.
            const double left = (unit.trainingSeconds - building.trained_seconds()) / speed(building, time);
            // A finished unit that finds no room would be due again every second and slow the loop
            // to single steps. A camp's completion is an event of its own.
            if (hasRoomFor(unit))
                consider(time + static_cast<Time>(std::ceil(left)));
        }
    }
    return next;
}

void Village::run(Building& building, Time from, Time to) {
    const BuildingRow& table = row(building);
    const int level = building.level();
    const auto seconds = static_cast<double>(to - from);

    if (building.has_damage_percent() && !table.isTrap) {
        // Healing is a share of a full repair: 60 seconds of 200 take 30 points off, so 50 percent
        // becomes 20.
        const int healSeconds = table.healSeconds[level] > 0 ? table.healSeconds[level] : kDefaultHealSeconds;
        building.set_damage_percent(building.damage_percent() - seconds * 100 / healSeconds);
        if (building.damage_percent() <= 0)
            building.clear_damage_percent();
    }

    // Healing goes on during work, but production, training and research wait until it is done.
    if (isUnderWork(building))
        return;
    if (table.product) {
        // The rate is per hour, so 200 an hour over 1800 seconds at speed 2 makes 200. Stock above
        // the producer's own room is lost.
        const double made = seconds * speed(building, from) * table.perHour[level] / kHour;
        building.set_produced(std::min<double>(building.produced() + made, table.productRoom[level]));
    } else if (!building.queue().empty()) {
        train(building, seconds * speed(building, from));
    } else if (building.has_research_unit()) {
        // Research counts plain seconds and ignores any boost.
        if (building.research_seconds_left() <= to - from)
            completeResearch(building);
        else
            building.set_research_seconds_left(building.research_seconds_left() - static_cast<int>(to - from));
    }
}

// Time carries over from unit to unit. With 15 seconds stored, 30 more and units of 20, two are
// trained and 5 seconds stay.
void Village::train(Building& building, double seconds) {
    auto& queue = *building.mutable_queue();
    seconds += building.trained_seconds();
    while (!queue.empty()) {
        Stored::Batch& head = queue[0];
        const UnitRow& unit = world.tables.units.at(head.unit());
        if (seconds < unit.trainingSeconds || !hasRoomFor(unit)) {
            // The cap stops a blocked queue from saving up time. Once room appears, only the
            // waiting unit is ready at once.
            building.set_trained_seconds(std::min<double>(seconds, unit.trainingSeconds));
            return;
        }
        seconds -= unit.trainingSeconds;
        changeArmy(head.unit(), 1);
        head.set_count(head.count() - 1);
        if (head.count() == 0)
            queue.erase(queue.begin());
    }
    building.clear_trained_seconds();
}

int Village::speed(const Building& building, Time time) const {
    return building.boost_end() > time ? world.tables.boost(building.type(), building.level()).multiplier : 1;
}

// Spells need no housing. Room can go below zero when the army exceeds the camps, and then no unit
// fits.
bool Village::hasRoomFor(const UnitRow& unit) const {
    if (unit.isSpell)
        return true;
    std::int64_t room = 0;
    for (const Building& building : player.buildings()) {
        if (building.type() == kTroopHousing && isBuilt(building))
            room += row(building).housing[building.level()];
    }
    for (const auto& [id, count] : player.army()) {
        if (const UnitRow& housed = world.tables.units.at(id); !housed.isSpell)
            room -= std::int64_t{count} * housed.housing;
    }
    return room >= unit.housing;
}

int Village::queuedHousing(const Building& building) const {
    int total = 0;
    for (const Stored::Batch& batch : building.queue())
        total += batch.count() * world.tables.units.at(batch.unit()).housing;
    return total;
}

// Progress on the first unit is taken off in whole seconds: three units of 20 with 15.9 trained
// leave 45. A boost is not counted.
Time Village::queuedSeconds(const Building& building) const {
    Time total = 0;
    for (const Stored::Batch& batch : building.queue())
        total += Time{batch.count()} * world.tables.units.at(batch.unit()).trainingSeconds;
    return total - static_cast<Time>(building.trained_seconds());
}

}  // namespace kro::Server
