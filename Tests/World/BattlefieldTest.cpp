/*
 * Checks how the battlefield picks targets for troops, defences and healers, how it finds and
 * shares paths, and which replayed packets are accepted. A test fills the fixture's village with
 * the buildings it needs, calls field() for a battlefield over it, and then adds enemies or asks
 * for routes. Removals act on that battlefield and leave the village whole, so the next call to
 * field() starts anew. Two further tests need no village: one measures how far a search for
 * buildings goes, the other damages packets.
 */
#include <cmath>
#include <limits>
#include <map>

#include <gtest/gtest.h>

#include "Engine/Base/Text.h"
#include "KroFramework/Core/Entity.h"
#include "KroFramework/Fptree/FptNode.h"
#include "Protocols/battle.pb.h"
#include "Scene/Battle/BattleNames.h"
#include "Scene/Battle/Computer/Battlefield.h"
#include "Scene/Battle/ReplayedCommand.h"
#include "Tests/Support/Trees.h"

namespace kro::Game::Battle {
namespace {

using Model::BuildingClass;
using Model::CharacterType;
using Model::EntityType;

constexpr MapGeometry kMap{{32, 24}, {200, 200}, {0, 0}};

// Makes an attack description that has only a range, by way of a small JSON tree; reach(60) means
// 0.6 of a tile.
Model::AttackDetial reach(int hundredthsOfATile) {
    const auto tree = Testing::treeFromJson(R"({"range": )" + std::to_string(hundredthsOfATile) + "}");
    return {*tree, {{Model::AttackDetial::AttackType::AttackRange, "range"}}};
}

class BattlefieldTest : public testing::Test {
protected:
    // Places a building in both the list and the grid, which must agree on its id. Ids run from 1
    // in the order of adding, so a building stands at index id - 1, which destination() relies on,
    // and idOf() can use 0 for no building.
    int add(BuildingClass buildingClass, Cell corner, int size = 3) {
        const int id = static_cast<int>(_village.buildings.size()) + 1;
        // The body is one less than the size, so 3 gives 2, but a wall of size 1 keeps a body of 1
        // and not 0.
        const int body = std::max(1, size - 1);
        const auto footprint = Map::Footprint::at(locationOf(corner), {size, size}, {body, body});
        for (const Location location : footprint.used)
            _village.grid.set(cellOf(location), id);
        const engine::Point center =
            engine::midpoint(kMap.centerOf(footprint.used.front()), kMap.centerOf(footprint.used.back()));
        _village.buildings.push_back(
            {{},
             {id, buildingClass, Model::BuildingStatus::Normal, footprint.used, footprint.stroke},
             footprint.renderLocation,
             center});
        return id;
    }

    // Rings the hall with a closed square of walls, 11 to a side and 40 in all, so that no gap
    // leads in on foot. The hall is added first and has the lowest id of the group.
    int addWalledHall() {
        const int hall = add(BuildingClass::TownHall, {51, 51});
        for (int x = 45; x <= 55; ++x)
            for (int y = 45; y <= 55; ++y)
                if (x == 45 || x == 55 || y == 45 || y == 55)
                    add(BuildingClass::Wall, {x, y}, 1);
        return hall;
    }

    Troop troop(CharacterType type, Cell cell, BuildingClass preferred = BuildingClass::None) {
        return {{}, ++_lastTroop, type, kMap.centerOf(locationOf(cell)), reach(60), preferred};
    }

    Troop troopAt(CharacterType type, engine::Point center, bool flying) {
        Troop placed = troop(type, Cell{});
        placed.center = center;
        placed.flying = flying;
        return placed;
    }

    Destination destination(int id) const { return {{EntityType::Building, id}, _village.buildings[id - 1].center}; }
    Battlefield field() const { return {_village, 1}; }
    static int idOf(const Structure* building) { return building ? building->shape.id : 0; }

private:
    Battlefield::Village _village{kMap, {}, {}, false};
    int _lastTroop = 0;
};

TEST_F(BattlefieldTest, TroopsTakeThePreferredClassWhileItStandsAndNeverWalls) {
    const int mine = add(BuildingClass::Resource, {40, 50});
    const int cannon = add(BuildingClass::Defense, {60, 50});
    add(BuildingClass::Wall, {36, 50}, 1);

    // By their corners the wall is nearest at 3 cells, then the mine at 7 and the cannon at 27, so
    // the cannon wins by class alone. With both gone the wall still stands, and the answer is
    // none.
    for (const bool flying : {false, true}) {
        Battlefield battle = field();
        Troop giant = troop(CharacterType::Giant, {33, 50}, BuildingClass::Defense);
        giant.flying = flying;
        EXPECT_EQ(idOf(battle.findFavouriteBuilding(giant)), cannon);
        battle.removeBuilding(cannon);
        EXPECT_EQ(idOf(battle.findFavouriteBuilding(giant)), mine);
        battle.removeBuilding(mine);
        EXPECT_EQ(battle.findFavouriteBuilding(giant), nullptr);
    }
}

TEST_F(BattlefieldTest, AWallStopsAPathUntilItFallsButNotAFlightOrAJump) {
    const Destination hall = destination(addWalledHall());
    Battlefield battle = field();
    const Troop walker = troop(CharacterType::Barbarian, {35, 50});

    const Battlefield::Route blocked = battle.makePath(walker, hall);
    ASSERT_NE(blocked.wall, nullptr);
    EXPECT_EQ(blocked.wall->shape.buildingClass, BuildingClass::Wall);
    EXPECT_LT(engine::distance(blocked.points.back(), blocked.wall->center), 100);
    EXPECT_EQ(battle.makePath(troop(CharacterType::Barbarian, {35, 50}), hall).pathId, blocked.pathId);

    // The types differ from the walker's: paths are shared within a type, and another Barbarian
    // might be handed the blocked one.
    Troop jumper = troop(CharacterType::Goblin, {35, 50});
    jumper.jumping = true;
    EXPECT_EQ(battle.makePath(jumper, hall).wall, nullptr);
    Troop flyer = troop(CharacterType::Balloon, {35, 50});
    flyer.flying = true;
    const Battlefield::Route flight = battle.makePath(flyer, hall);
    EXPECT_EQ(flight.wall, nullptr);
    ASSERT_FALSE(flight.points.empty());
    EXPECT_LT(engine::distance(flight.points.back(), hall.center), 100);

    // The path led to this wall, so its fall makes the old id invalid and the walker has to ask
    // for a route again.
    battle.removeBuilding(idOf(blocked.wall));
    EXPECT_FALSE(battle.isPathValid(blocked.pathId));
    const Battlefield::Route open = battle.makePath(walker, hall);
    EXPECT_EQ(open.wall, nullptr);
    EXPECT_TRUE(battle.isPathValid(open.pathId));
    EXPECT_LT(engine::distance(open.points.back(), hall.center), 100);
}

TEST_F(BattlefieldTest, APathIsSharedFromBesideTheStartByOneTypeAndOnlyKnownIdsAreValid) {
    const Destination hall = destination(add(BuildingClass::TownHall, {51, 51}));
    Battlefield battle = field();
    const Troop first = troop(CharacterType::Barbarian, {35, 50});
    const int shared = battle.makePath(first, hall).pathId;
    ASSERT_GE(shared, 0);

    // One step aside on both axes is near enough to share the path. The Giant stands on the very
    // start and still gets its own, as type counts too.
    Troop beside = troop(CharacterType::Barbarian, {35, 50});
    beside.center = kMap.centerOf(locationOf({35, 50}) + Location{1, 1});
    EXPECT_EQ(battle.makePath(beside, hall).pathId, shared);
    const int own = battle.makePath(troop(CharacterType::Giant, {35, 50}), hall).pathId;
    EXPECT_NE(own, shared);

    EXPECT_TRUE(battle.isPathValid(Battlefield::kAlwaysValidPath));
    EXPECT_FALSE(battle.isPathValid(-1));
    EXPECT_FALSE(battle.isPathValid(own + 1));
}

TEST_F(BattlefieldTest, AWallBreakerPassesOverAStrayWallForOneThatGuardsABuilding) {
    // At 3 cells the stray wall is much nearer than the ring, whose closest side is 12 cells off,
    // so distance alone would choose it.
    const int stray = add(BuildingClass::Wall, {33, 53}, 1);
    addWalledHall();
    Battlefield battle = field();

    const Structure* wall =
        battle.findFavouriteBuilding(troop(CharacterType::WallBreaker, {33, 50}, BuildingClass::Wall));
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->shape.buildingClass, BuildingClass::Wall);
    EXPECT_NE(idOf(wall), stray);
}

TEST_F(BattlefieldTest, ADefenceSeesPastFlyersAndIsServedOncePerAcknowledgement) {
    Battlefield battle = field();
    // The flyer is nearer, 1 cell against 3, but the defender names no targets of its own and by
    // default passes over flyers.
    Troop flyer = troop(CharacterType::None, {50, 49});
    flyer.flying = true;
    const Troop walker = troop(CharacterType::None, {50, 47});
    battle.addEnemy(flyer);
    battle.addEnemy(walker);
    const Defender cannon{{}, {EntityType::Building, 1}, kMap.centerOf(locationOf({50, 50})), reach(900)};

    const Troop* target = battle.findFavouriteCharacter(cannon);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->id, walker.id);

    // Having been given a target, the defence is left out until acknowledge() is called with its
    // key; without that call it would not be served again.
    EXPECT_EQ(battle.assignTargets({cannon}).size(), 1U);
    EXPECT_EQ(battle.assignTargets({cannon}).size(), 0U);
    battle.acknowledge(cannon.key);
    EXPECT_EQ(battle.assignTargets({cannon}).size(), 1U);
}

TEST_F(BattlefieldTest, ADefenceKeepsToItsPreferredTypeWhileOneIsLeftEvenOutOfRange) {
    const engine::Point center = kMap.centerOf(locationOf({50, 50}));
    const Model::AttackDetial attack = reach(900);
    // getTransformDis grows with the square of the distance and reaches 1 at the edge of the
    // range. If one point to the side gives 0.0001, the edge is 1 / sqrt(0.0001) = 100 points
    // away.
    const float edge = 1 / std::sqrt(attack.getTransformDis(center + engine::Point{1, 0}, center));
    const Troop balloon = troopAt(CharacterType::Balloon, center + engine::Point{2 * edge, 0}, true);
    const Troop barbarian = troopAt(CharacterType::Barbarian, center + engine::Point{0.2f * edge, 0}, false);
    Battlefield battle = field();
    battle.addEnemy(balloon);
    battle.addEnemy(barbarian);

    const Defender airMinded{{},     {EntityType::Building, 1}, center,
                             attack, CharacterType::Balloon,    Model::kTargetsGround};
    // The Barbarian is well within range at 0.2, but while a Balloon is on the field the defence
    // waits for it, even at twice the range. Its removal opens the choice to other types.
    EXPECT_EQ(battle.findFavouriteCharacter(airMinded), nullptr);
    battle.removeEnemy(CharacterType::Balloon, balloon.id);
    const Troop* fallBack = battle.findFavouriteCharacter(airMinded);
    ASSERT_NE(fallBack, nullptr);
    EXPECT_EQ(fallBack->id, barbarian.id);
}

TEST_F(BattlefieldTest, AHealerTendsTheNearestWoundedWalkerOncePerAcknowledgement) {
    const engine::Point center = kMap.centerOf(locationOf({50, 50}));
    // Holds the entities for the length of the test: the troops only refer to them weakly, and
    // lock() would give null if nothing else owned them.
    std::vector<std::shared_ptr<Core::Entity>> entities;
    const auto at = [&](CharacterType type, float dx, bool flying) {
        Troop placed = troopAt(type, center + engine::Point{dx, 0}, flying);
        placed.entity = entities.emplace_back(Core::Entity::create());
        return placed;
    };
    const Troop healer = at(CharacterType::Healer, 0, false);
    const Troop woundedFlyer = at(CharacterType::Dragon, 10, true);
    const Troop healthy = at(CharacterType::Barbarian, 20, false);
    const Troop wounded = at(CharacterType::Giant, 300, false);
    const Troop farther = at(CharacterType::Archer, 400, false);
    Battlefield battle = field();
    for (const Troop& placed : {healer, woundedFlyer, healthy, wounded, farther})
        battle.addEnemy(placed);

    const auto state = [](const Troop& of, bool hurt, bool ready = false) {
        return TroopState{of.id, of.type, of.center, hurt, ready};
    };
    // Nearest first: the healer itself, unhurt; the flyer, hurt but in the air; the Barbarian,
    // unhurt; then the Giant at 300, the first that qualifies.
    battle.updateEnemies({state(healer, false, /*ready=*/false), state(woundedFlyer, true), state(healthy, false),
                          state(wounded, true), state(farther, true)});
    EXPECT_TRUE(battle.assignTargets({}).empty()) << "a busy healer is left alone";

    // Only the healer is reported here; the others keep the state of the update before, or there
    // would be no wounded to find.
    battle.updateEnemies({state(healer, false, /*ready=*/true)});
    const auto patientOf = [&] {
        const auto served = battle.assignTargets({});
        // An EXPECT and not an ASSERT, since an ASSERT returns without a value and this lambda
        // gives one back.
        EXPECT_EQ(served.size(), 1U);
        return served.empty() ? nullptr : served.front().target.lock();
    };
    EXPECT_EQ(patientOf(), wounded.entity.lock());
    EXPECT_TRUE(battle.assignTargets({}).empty());
    battle.acknowledge({EntityType::Character, healer.id});
    battle.updateEnemies({state(healer, true, /*ready=*/true)});
    EXPECT_EQ(patientOf(), healer.entity.lock()) << "a wounded healer may tend itself";
}

TEST_F(BattlefieldTest, EachDefencePicksLosesAndChangesItsTarget) {
    using enum Model::AttackDetial::AttackType;
    constexpr int kGround = Model::kTargetsGround;
    constexpr int kAir = Model::kTargetsAir;
    // Troops along a line from the defence, at these shares of its range; the last comes later, and is closest.
    struct Placed {
        char name;
        float share;
        bool flying;
    };
    constexpr Placed kNear{'a', 0.1f, false}, kFlyer{'b', 0.5f, true}, kFar{'c', 0.7f, false}, kOut{'d', 1.5f, false};
    const struct {
        const char* defence;
        int range, minRange, targets;
        Placed late;
        char first, afterLoss, afterNew;
    } rows[]{
        {"Cannon", 750, 0, kGround, {'e', 0.05f, false}, 'a', 'c', 'e'},
        {"Mortar", 1000, 300, kGround, {'e', 0.4f, false}, 'c', '-', 'e'},
        {"Archer Tower", 850, 0, kGround | kAir, {'e', 0.05f, true}, 'a', 'b', 'e'},
        {"Wizard Tower", 650, 0, kGround | kAir, {'e', 0.05f, false}, 'a', 'b', 'e'},
        {"Air Defense", 900, 0, kAir, {'e', 0.2f, true}, 'b', '-', 'e'},
        {"Bow", 1050, 0, kGround | kAir, {'e', 0.05f, true}, 'a', 'b', 'e'},
        {"Mine", 100, 0, kGround, {'e', 0.05f, false}, 'a', 'c', 'e'},
        {"Superbomb", 150, 0, kGround, {'e', 0.05f, false}, 'a', 'c', 'e'},
    };
    // Take the Mortar row: 300 of 1000 makes everything under 0.3 too close, so a at 0.1 is out, b
    // flies and d is beyond the range, leaving c. With c gone there is none, shown as '-', until e
    // arrives at 0.4.
    for (const auto& row : rows) {
        const auto tree =
            Testing::treeFromJson(engine::concat(R"({"range": )", row.range, R"(, "min": )", row.minRange, "}"));
        const Model::AttackDetial attack{*tree, {{AttackRange, "range"}, {MinAttackRange, "min"}}};
        const engine::Point center = kMap.centerOf(locationOf({50, 50}));
        // The range in points, found as in the test of the preferred type; a share of 0.5 then
        // stands halfway to the edge.
        const float reach = 1 / std::sqrt(attack.getTransformDis(center + engine::Point{1, 0}, center));
        const Defender defender{{}, {EntityType::Building, 1}, center, attack, CharacterType::None, row.targets};

        Battlefield battle = field();
        std::map<int, char> names;
        const auto add = [&](const Placed& placed) {
            // The this-> is needed, as the plain name already means the variable being declared.
            Troop troop = this->troop(CharacterType::None, {50, 50});
            troop.center = center + engine::Point{placed.share * reach, 0};
            troop.flying = placed.flying;
            names[troop.id] = placed.name;
            battle.addEnemy(troop);
        };
        const auto chosen = [&] {
            const Troop* target = battle.findFavouriteCharacter(defender);
            return target ? names.at(target->id) : '-';
        };
        for (const Placed& placed : {kNear, kFlyer, kFar, kOut})
            add(placed);

        const char first = chosen();
        EXPECT_EQ(first, row.first) << row.defence;
        for (const auto& [id, name] : names)
            if (name == first)
                battle.removeEnemy(CharacterType::None, id);
        EXPECT_EQ(chosen(), row.afterLoss) << row.defence;
        add(row.late);
        EXPECT_EQ(chosen(), row.afterNew) << row.defence;
    }
}

TEST(NearestBuilding, ManyAreSoughtNoFurtherThanTheLastRing) {
    CellGrid grid;
    grid.set({69, 69}, 1);
    // All places share one spot and the grid holds only id 1, so 1 is the answer whenever
    // something is found.
    BuildingPlaces places;
    for (int id = 1; id <= 75; ++id)
        places[id] = locationOf({69, 69});
    const auto nearestTo = [&](Cell cell) {
        return nearestBuilding(places, locationOf(cell), grid, RingCenter::OneCell);
    };

    // Up to 75 places the distance is no hindrance: one 20 cells off is found. With the 76th the
    // search has a limit, and 20 cells is beyond it while 19 is not.
    EXPECT_EQ(nearestTo({49, 49}), 1);
    places[76] = locationOf({69, 69});
    EXPECT_EQ(nearestTo({49, 49}), std::nullopt);
    EXPECT_EQ(nearestTo({50, 50}), 1);
}

TEST(ReplayedCommand, DamagedPacketsArePassedOver) {
    const auto move = [](float time, float x) {
        BeginMoveCommand command;
        command.set_sourceid(7);
        Point& point = *command.add_path();
        point.set_x(x);
        point.set_y(0);
        CommandPacket packet;
        packet.set_command(Command_BeginMove);
        packet.set_time(time);
        packet.set_parameter(command.SerializeAsString());
        return packet;
    };

    CommandPacket packet = move(1, 2);
    const Core::MessagePtr sound = replayedCommand(packet);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->get(PARAMETER_SOURCE_OBJECT_TYPE), EntityType::Character);

    // One byte short, the parameter no longer parses. The next two packets are whole, but a time
    // or a coordinate that is not finite is refused too.
    packet.mutable_parameter()->pop_back();
    EXPECT_EQ(replayedCommand(packet), nullptr);
    EXPECT_EQ(replayedCommand(move(std::numeric_limits<float>::quiet_NaN(), 2)), nullptr);
    EXPECT_EQ(replayedCommand(move(1, std::numeric_limits<float>::infinity())), nullptr);
}

}  // namespace
}  // namespace kro::Game::Battle
