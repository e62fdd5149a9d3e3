/*
 * Keeps the rules for changing one player's stored record, from resources and trophies to
 * buildings, army and stones. Changes go straight into the record the constructor is given. Sums
 * are held between bounds: gains stop at the room left or the int limit, losses at zero, and
 * several methods return the change really made so that callers can act on it. Finishing work on a
 * building passes through the same small methods to add experience and raise achievements.
 */
#include "LocalServer/Rules/Village.h"

#include <limits>

namespace kro::Server {

namespace {

constexpr int kLargestCount = std::numeric_limits<int>::max();

// The count is widened to 64 bits before the addition, so two ints cannot overflow ahead of the
// clamp. A count of 5 with a change of -8 gives 0.
int clampedSum(int count, std::int64_t change) {
    return static_cast<int>(std::clamp<std::int64_t>(count + change, 0, kLargestCount));
}

bool isStone(const Stored::Stone& stone, int colour, int level) {
    return stone.colour() == colour && stone.level() == level;
}

// Keyed by building type. A type that is not here raises no achievement when its level grows.
const std::map<int, int> kLevelAchievements{
    {kGoldStorage, kGoldStorageLevel},
    {kTownHall, kTownHallLevel},
    {kTroopHousing, kCampLevel},
    {kBarrack, kBarrackLevel},
};

}  // namespace

// Time does not run for a bot: its stock, queue and damage stay as they were stored.
Village::Village(World& world, Stored::Player& player) : world(world), player(player) {
    if (!player.bot())
        settle();
}

// A store being built holds nothing yet, while one being upgraded still counts with its present
// level. A resource other than gold, elixir and gems gets 0, so gain adds none of it.
int Village::capacity(int resource) const {
    if (resource == kGems)
        return kLargestCount;
    int total = 0;
    for (const Building& building : player.buildings()) {
        if (resource == kGold && isBuilt(building))
            total += row(building).goldRoom[building.level()];
        else if (resource == kElixir && isBuilt(building))
            total += row(building).elixirRoom[building.level()];
    }
    return total;
}

int Village::gain(int resource, std::int64_t gained) {
    // The amount may exceed the capacity, and the floor of 0 keeps the clamp's bounds in order.
    // With a capacity of 1000 and 900 held, a gain of 250 adds 100.
    const int room = std::max(0, capacity(resource) - amount(resource));
    const int added = static_cast<int>(std::clamp<std::int64_t>(gained, 0, room));
    // Skipping zero avoids an empty map entry, which the subscript would create.
    if (added > 0)
        (*player.mutable_resources())[resource] += added;
    // Mileage grows by the gems really added, not by those offered.
    if (resource == kGems)
        player.set_mileage(clampedSum(player.mileage(), added));
    return added;
}

// With 30 held, a loss of 50 takes and returns 30. A negative loss takes nothing.
int Village::lose(int resource, std::int64_t lost) {
    const int taken = static_cast<int>(std::clamp<std::int64_t>(lost, 0, amount(resource)));
    if (taken > 0)
        (*player.mutable_resources())[resource] -= taken;
    return taken;
}

void Village::pay(int resource, std::int64_t price) {
    // The check must come first, because lose would otherwise take whatever there is and let a
    // short payment pass.
    require(amount(resource) >= price, Result::TooPoor, "not enough resources");
    lose(resource, price);
}

// The amounts really added are not reported, so the part of a resource award that exceeds the room
// is dropped silently.
void Village::grant(const Award& award) {
    switch (award.kind) {
        case Award::kResource: gain(award.id, award.amount); break;
        case Award::kUnits: changeArmy(award.id, award.amount); break;
        case Award::kStone: changeStones(award.id, award.level, award.amount); break;
    }
}

void Village::gainExperience(int points) {
    player.set_experience(clampedSum(player.experience(), points));
}

// The result is measured after clamping: 10 trophies with a change of -30 leave 0 and return -10.
// The achievement for most trophies keeps its peak, since reach only raises.
int Village::changeTrophies(int change) {
    const int before = player.trophies();
    player.set_trophies(clampedSum(before, change));
    reach(kMostTrophies, player.trophies());
    return player.trophies() - before;
}

void Village::count(int achievement, int more) {
    reach(achievement, clampedSum(achieved(achievement), more));
}

// A stored count never falls here, so repeating a value or passing a lower one is harmless.
void Village::reach(int achievement, int value) {
    if (value > achieved(achievement))
        (*player.mutable_achievement_counts())[achievement] = value;
}

Stored::Building* Village::findBuilding(int id) {
    return findIn(buildings(), [&](const Building& building) { return building.id() == id; });
}

Stored::Building* Village::firstOfType(int type) {
    return findIn(buildings(), [&](const Building& building) { return building.type() == type; });
}

int Village::countOfType(int type) const {
    return static_cast<int>(std::count_if(player.buildings().begin(), player.buildings().end(),
                                          [&](const Building& building) { return building.type() == type; }));
}

// A result of 0 means either a town hall at level 0 or none at all.
int Village::townHallLevel() {
    const Building* townHall = firstOfType(kTownHall);
    return townHall ? townHall->level() : 0;
}

Stored::Building& Village::addBuilding(int id, int type, int level, int x, int y) {
    Building& building = *player.add_buildings();
    building.set_id(id);
    building.set_type(type);
    building.set_level(level);
    building.set_x(x);
    building.set_y(y);
    return building;
}

void Village::startWork(Building& building, Building::Status status) {
    building.set_status(status);
    // Levels index the table from 0. Construction takes the time of the building's own level, an
    // upgrade that of the level it leads to, so going from 2 to 3 reads entry 3.
    const int seconds = row(building).seconds[building.level() + (status == Building::UPGRADING ? 1 : 0)];
    building.set_finish_time(world.now + seconds);
    if (seconds < 1)
        completeWork(building);
}

void Village::completeWork(Building& building) {
    // The status decides whether the level rises, so it has to be read before it is cleared.
    if (building.status() == Building::UPGRADING)
        building.set_level(building.level() + 1);
    building.clear_status();
    building.clear_finish_time();
    // The level is already the new one here, so an upgrade from 2 to 3 earns the experience of
    // entry 3.
    gainExperience(row(building).experience[building.level()]);
    // Achievements count levels as the player sees them, from 1.
    if (const int* achievement = lookUp(kLevelAchievements, building.type()))
        reach(*achievement, building.level() + 1);
}

// Stock is fractional but only whole units move. From 12.7, room for 20 takes 12 and leaves 0.7,
// and room for 10 takes 10 and leaves 2.7.
int Village::collect(Building& producer) {
    const int collected = gain(row(producer).product, static_cast<std::int64_t>(producer.produced()));
    producer.set_produced(producer.produced() - collected);
    return collected;
}

int Village::changeArmy(int unit, int change) {
    // The housing count looks up a table row for every unit in the army, so a unit without one
    // must not get in.
    if (!world.tables.units.contains(unit))
        return 0;
    auto& army = *player.mutable_army();
    const int before = valueAt(army, unit);
    const int after = clampedSum(before, change);
    if (after > 0)
        army[unit] = after;
    else
        army.erase(unit);
    return after - before;
}

// A unit with no stored level starts from 0, so its first research brings it to 1. The unit must
// be read before the field is cleared.
void Village::completeResearch(Building& laboratory) {
    ++(*player.mutable_unit_levels())[laboratory.research_unit()];
    laboratory.clear_research_unit();
    laboratory.clear_research_seconds_left();
}

int Village::embeddedStones(int colour, int level) const {
    return static_cast<int>(
        std::count_if(player.buildings().begin(), player.buildings().end(),
                      [&](const Building& holder) { return isStone(holder.stone(), colour, level); }));
}

// A pile's total includes the stones set in buildings. With 5 in total and 2 embedded, 3 are
// spare.
int Village::spareStones(int colour, int level) const {
    const auto* pile = findIn(player.stones(), [&](const auto& each) { return isStone(each.stone(), colour, level); });
    return pile ? pile->total() - embeddedStones(colour, level) : 0;
}

// A missing pile is created first, so gains and losses share one path. Taking from a pile that
// does not exist clamps it to 0, and the sweep at the end removes it again.
void Village::changeStones(int colour, int level, int change) {
    auto& piles = *player.mutable_stones();
    auto* pile = findIn(piles, [&](const auto& each) { return isStone(each.stone(), colour, level); });
    if (!pile) {
        pile = piles.Add();
        pile->mutable_stone()->set_colour(colour);
        pile->mutable_stone()->set_level(level);
    }
    pile->set_total(clampedSum(pile->total(), change));
    eraseFrom(piles, [](const auto& each) { return each.total() == 0; });
}

}  // namespace kro::Server
