/*
 * These tests feed small JSON texts to the configuration tables and check how raw values become
 * game values: levels, times, ranges, speeds and prices. A SmallTables object provides the tables
 * for as long as it lives, and the static queries of CDataConfig read from them during that time.
 * The price curves and the conversions of server types need no tables at all. Much of the checking
 * is at the edges, such as missing fields, levels past the end, duplicate names and unknown ids,
 * where each query has its own fallback.
 */
#include <gmock/gmock.h>

#include "Around/AppGlobal.h"
#include "Around/DyncConfigNames.h"
#include "KroFramework/Utilities/ProgressIndicator.h"
#include "Model/Config/CDataConfig.h"
#include "Tests/Model/Support/SmallTables.h"
#include "Tests/Support/FakeApp.h"

namespace kro::Game::Model {
namespace {

using Data::CDataConfig;
using testing::ElementsAre;
using Testing::SmallTables;
using Files = SmallTables::Files;
using Level = LevelSpecifiedDataType;

// The count may be larger than the number of levels in the table, which is how the tests look past
// the last level.
std::vector<int> levels(const ObjectConfigElement& element, Level type, int count) {
    std::vector<int> values;
    for (int level = 0; level < count; ++level)
        values.push_back(element.levelInt(type, level));
    return values;
}

TEST(ConfigElements, LevelsClampButEffectsDoNot) {
    // Cannon is listed twice on purpose. The first entry stays, so Damage is 9 and not 1.
    const SmallTables tables(Files{{"buildings.json", R"({
        "Cannon": {"ExportName": ["a", "b", "c"], "Hitpoints": [400, "many", 600], "Damage": 9,
                   "HitEffect": ["x", "y"], "AttackEffect": "z", "AirTargets": true, "BuildingClass": "Town Hall"},
        "Cannon": {"Damage": 1}})"}});
    const auto cannon = tables.buildingConfigOfName("Cannon");
    // Levels count from zero, so three export names give a highest level of 2.
    EXPECT_EQ(cannon->maxLevel(), 2);
    // A text in a number field reads as 0. Level 3 is past the end and gets the last value, 600.
    EXPECT_THAT(levels(*cannon, Level::Hitpoints, 4), ElementsAre(400, 0, 600, 600));
    // A negative level also gives the last value, not the first.
    EXPECT_EQ(cannon->levelInt(Level::Hitpoints, -1), 600);
    // A single value in place of a list holds for each level asked for.
    EXPECT_THAT(levels(*cannon, Level::Damage, 2), ElementsAre(9, 9));
    // A field that is not in the table gives an empty value rather than a zero, so callers have to
    // test for it before a cast.
    EXPECT_TRUE(cannon->levelSpecifiedData(Level::BuildCost, 0).empty());
    EXPECT_TRUE(cannon->levelSpecifiedData(Level::Radius, 0).empty());
    EXPECT_EQ(cannon->animationOfStatus(BuildingStatus::Normal, 7), "c");
    EXPECT_EQ(cannon->animationOfStatus(BuildingStatus::Destroyed, 0), "");
    // The list of hit effects ends at level 1, and level 2 gets nothing rather than the last
    // effect. A single value such as the attack effect still applies.
    EXPECT_EQ(cannon->effectOfLevel(EffectType::Hit, 2), "");
    EXPECT_EQ(cannon->effectOfLevel(EffectType::Attack, 2), "z");
    EXPECT_EQ(cannon->targetType(), kTargetsAir);
    EXPECT_EQ(cannon->buildingClass(), BuildingClass::TownHall);
}

TEST(ConfigElements, BuildTimesAreJoinedFromThreeUnitsAndATrapsStartAtZero) {
    const SmallTables tables(
        Files{{"buildings.json",
               R"({"Lab": {"BuildTimeD": [0, 0, 0, 1], "BuildTimeM": [1, 30, 0, 0], "BuildTimeH": [0, 0, 2, 0]},
                               "Wall": {"BuildTimeM": 0}, "Hut": {"model": "hut"}})"},
              {"traps.json", R"({"Mine": {"BuildTimeH": [0, 1, 4], "HitEffect": "hit", "DamageEffect": "damage",
                                    "HitDelayMS": 250}, "Wall": {"model": "shadowed"}})"}});
    // Days, hours and minutes are added up in seconds for each level: 1 minute is 60, 30 minutes
    // are 1800, 2 hours are 7200 and 1 day is 86400.
    EXPECT_THAT(levels(*tables.buildingConfigOfName("Lab"), Level::BuildTime, 4), ElementsAre(60, 1800, 7200, 86400));
    const auto mine = tables.buildingConfigOfName("Mine");
    EXPECT_THAT(levels(*mine, Level::BuildTime, 3), ElementsAre(0, 3600, 14400));
    // For a trap the hit effect is read from DamageEffect, even though the entry has a HitEffect
    // too.
    EXPECT_EQ(mine->effectOfLevel(EffectType::Hit, 0), "damage");
    // The delay is given in milliseconds and returned in seconds: 250 becomes 0.25, which a float
    // holds exactly, so no tolerance is needed.
    EXPECT_EQ(mine->attackDetial()->waitForTime(), 0.25f);
    // When both files have the same name, the building hides the trap. Its model is empty, and the
    // trap's value must not fill the gap.
    EXPECT_EQ(tables.buildingConfigOfName("Wall")->model(), "");

    // The start value of -1 shows that a failed query leaves the output alone. A missing building
    // and a missing build resource both fail, whereas a missing build time for a known building
    // succeeds with 0.
    int value = -1;
    EXPECT_FALSE(CDataConfig::Building_BuildTime("Nothing", 0, value) ||
                 CDataConfig::Building_BuildResource("Hut", 0, value));
    EXPECT_EQ(value, -1);
    EXPECT_TRUE(CDataConfig::Building_BuildTime("Hut", 0, value));
    EXPECT_EQ(value, 0);
}

TEST(ConfigElements, RangesAreEllipsesWithABlindSpot) {
    const SmallTables tables(Files{{"buildings.json", R"({"Mortar": {"AttackRange": 750, "MinAttackRange": 100},
                                                          "Cannon": {"AttackRange": 100}, "Hut": {"model": "hut"}})"}});
    const auto& mortar = *tables.buildingConfigOfName("Mortar")->attackDetial();
    EXPECT_NEAR(mortar.realAttackRange(), 7.4999, 1e-4);
    // The blind spot reaches to 1 here. A target 40 to the side is about 0.97 away and so too
    // close, while 40 up or down counts as farther and is reached.
    EXPECT_NEAR(mortar.getMinTransformDis({}, {40, 0}), 0.97, 0.005);
    // The outer edge lies between 304 and 305 to the side, but already short of 226 up or down, so
    // the area is wider than it is high.
    const std::pair<engine::Point, bool> cases[]{
        {{40, 0}, false}, {{0, 40}, true}, {{304, 0}, true}, {{305, 0}, false}, {{0, -226}, false}};
    for (const auto& [target, reached] : cases)
        EXPECT_EQ(mortar.isPosAvaliable({}, target), reached) << target.x << "," << target.y;
    // Without a minimum range there is no blind spot, and even the own position can be hit.
    // Without any range nothing can be, not even that.
    EXPECT_TRUE(tables.buildingConfigOfName("Cannon")->attackDetial()->isPosAvaliable({}, {}));
    EXPECT_FALSE(tables.buildingConfigOfName("Hut")->attackDetial()->isPosAvaliable({}, {}));
    EXPECT_TRUE(AttackDetial::isPosUnderAttack({}, {40, 0}, 1));
    // A radius of 0 covers nothing, so the centre itself is not under attack.
    EXPECT_FALSE(AttackDetial::isPosUnderAttack({}, {}, 0));
}

TEST(ConfigElements, SpeedsAndTimesAreConverted) {
    const SmallTables tables(
        Files{{"characters.json", R"({"Archer": {"Speed": 300, "UpgradeTimeH": [0.5, 2], "TrainingTime": 25,
                                           "Animation": ["a", "b"], "PreferedTargetBuildingClass": "TownHall"}})"},
              {"spells.json", R"({"Haste": {"IconExportName": ["a", "b", "c"], "Radius": [1]}})"},
              {"projectiles.json", R"({"Arrow": {"Speed": 300}})"}});
    const auto& archer = *tables.characterConfigOfName("Archer");
    // A walking speed is scaled by 0.328, so 300 becomes 98.4. Projectiles use another scale: the
    // same 300 gives 134 below.
    EXPECT_FLOAT_EQ(archer.realSpeed(), 98.4f);
    EXPECT_THAT(levels(archer, Level::UpgradeTimeH, 2), ElementsAre(1800, 7200));
    // The training time answers the query for the build time, and it is stored as a float. The
    // cast needs exactly that type and would throw for an int.
    EXPECT_EQ(boost::any_cast<float>(archer.levelSpecifiedData(Level::BuildTime, 1)), 25);
    EXPECT_EQ(archer.maxLevel(), 1);
    EXPECT_EQ(archer.preferedTargetBuildingClass(), BuildingClass::TownHall);
    // The three icon names set the highest level; the single radius does not lower it.
    EXPECT_EQ(tables.spellsConfigOfName("Haste")->maxLevel(), 2);
    EXPECT_EQ(tables.projectileConfigOfName("Arrow")->flySpeed(), 134);
    // An unknown character gives -1, which cannot be mistaken for level 0.
    EXPECT_EQ(CDataConfig::Character_BarrackLevel("Dragon"), -1);
}

TEST(ConfigTables, LoadingEndsAtEightNinthsEvenWithTablesMissingAndQueriesOutliveThem) {
    const auto progress = std::make_shared<Utilities::ProgressIndicator>();
    {
        // Most tables are missing here, and two of the spells are plain numbers instead of
        // objects. Neither may stop the loading or its progress short of the final value.
        const SmallTables tables(
            Files{{"spells.json", R"({"a": {"HousingSpace": 2}, "b": 1, "c": 1})"}, {"traps.json", "{}"}}, progress);
        EXPECT_EQ(CDataConfig::Spells_HousingSpace("a"), 2);
    }
    EXPECT_NEAR(progress->progress(), 8.0 / 9, 1e-5);
    // The tables went away with the inner scope, so the same query must now fall back to 0.
    EXPECT_EQ(CDataConfig::Spells_HousingSpace("a"), 0);
}

TEST(ConfigTables, TheWebLoginOverridesBoosts) {
    const SmallTables tables(
        Files{{"buildings.json", R"({"Gold Mine": {"TID": "TID_BUILDING_GOLD_MINE", "BoostCost": [4, 5]},
                               "Barrack": {"TID": "TID_BUILDING_BARRACK", "BoostCost": 10}})"},
              {"globals.json",
               R"({"BARRACKS_BOOST_MINS": {"NumberValue": 60}, "SPELL_FACTORY_BOOST_MINS": {"NumberValue": 30}})"},
              {"experience_levels.json", "{}"}});
    Testing::FakeApp fake;
    AppGlobal app(fake);
    // The overrides arrive after the tables were built, so they have to take effect when a value
    // is read and not when it is loaded.
    app.AddDyncConfig(Data::DYNC_CFG_RESOURCE_PRODUCT_BOOST_COST, 1);
    app.AddDyncConfig(Data::DYNC_CFG_BARRACKS_BOOST_MINS, 2);
    // The override replaces the costs 4 and 5 at both levels, while the Barrack keeps the 10 from
    // its table.
    EXPECT_THAT(levels(*tables.buildingConfigOfName("Gold Mine"), Level::BoostCost, 2), ElementsAre(1, 1));
    EXPECT_THAT(levels(*tables.buildingConfigOfName("Barrack"), Level::BoostCost, 1), ElementsAre(10));
    // The override of 2 minutes wins over the 60 in the table and gives 120 seconds. The spell
    // factory has no override, so its 30 minutes become 1800.
    EXPECT_EQ(CDataConfig::GC_BarracksBoostDuration(), 120);
    EXPECT_EQ(CDataConfig::GC_SpellFactoryBoostDuration(), 1800);
}

TEST(Globals, GemPricesFollowTheirCurves) {
    // Nothing costs nothing, and the smallest amount already costs one gem. The curve ends at
    // 10,000,000 for 3000 gems; a single unit more gives the fixed price of 9999.
    const std::pair<int, int> resources[]{{0, 0},    {1, 1},     {101, 1},           {500, 2},
                                          {1000, 5}, {5000, 13}, {10'000'000, 3000}, {10'000'001, 9999}};
    for (const auto& [amount, price] : resources)
        EXPECT_EQ(GlobalsConfig::ResourceToPrice(amount), price) << amount;
    // The curve for time ends at two weeks, 1,209,600 seconds for 1860 gems, and one second more
    // gives 9999 again.
    const std::pair<int, int> times[]{{0, 0},          {60, 1},           {3600, 20},       {86'400, 260},
                                      {604'800, 1000}, {1'209'600, 1860}, {1'209'601, 9999}};
    for (const auto& [seconds, price] : times)
        EXPECT_EQ(GlobalsConfig::TimeToPrice(seconds), price) << seconds;
    EXPECT_EQ(GlobalsConfig::DarkResourceToPrice(2'000'000'000), 9999);
}

TEST(Globals, WorkersExperienceAndTownHallLevels) {
    // Level 4 is left out of the experience table on purpose, so that the entry for 5 stands
    // behind a gap.
    const SmallTables tables(
        Files{{"globals.json", R"({"WORKER_COST_2ND": {"NumberValue": 250}})"},
              {"experience_levels.json",
               R"({"1": {"ExpPoints": 30}, "2": {"ExpPoints": 50}, "3": {"ExpPoints": 70}, "5": {"ExpPoints": 1}})"},
              {"townhall_levels.json", R"({"1": {"Cannon": 1, "Gold Mine": 1, "AttackCost": 10},
                                     "2": {"Cannon": 3, "Wall": 25, "AttackCost": 50}})"}});
    const auto& globals = tables.globals();
    // The second worker has its price from the table, the fifth falls back to a built-in 2000, and
    // a sixth gets 9999.
    EXPECT_THAT((std::vector{globals.WorkerCost(0), globals.WorkerCost(1), globals.WorkerCost(2), globals.WorkerCost(5),
                             globals.WorkerCost(6)}),
                ElementsAre(0, 0, 250, 2000, 9999));
    const auto levelOf = [&](int exp) {
        int within = -1;
        int size = -1;
        const int level = globals.ExperienceToLevel(exp, within, size);
        return std::tuple(level, within, size);
    };
    EXPECT_EQ(levelOf(0), std::tuple(0, 0, 30));
    EXPECT_EQ(levelOf(30), std::tuple(1, 0, 50));
    // Of 100 points, 30 and 50 are used up by the first two levels. That leaves 20 of the 70
    // needed for the next.
    EXPECT_EQ(levelOf(100), std::tuple(2, 20, 70));
    // 30 + 50 + 70 uses up all 150 points. The next entry is missing, so level 3 counts as the
    // last and both outputs read -1; the entry behind the gap is not reached.
    EXPECT_EQ(levelOf(150), std::tuple(3, -1, -1));

    using Counts = TownhallLevelsConfig::Counts;
    const auto& townHall = tables.townhallLevels();
    // Index 1 stands for the key "2". The Gold Mine is not listed there and keeps its count from
    // the level before.
    EXPECT_EQ(townHall.buildings(1), (Counts{{"AttackCost", 50}, {"Cannon", 3}, {"Gold Mine", 1}, {"Wall", 25}}));
    // Only what has grown is listed: Cannon goes from 1 to 3 and gives 2, and the unchanged Gold
    // Mine is left out. AttackCost rises as well but is no building, so it does not appear.
    EXPECT_EQ(townHall.newBuildings(1), (Counts{{"Cannon", 2}, {"Wall", 25}}));
    // A level past the end gives 0 here and is not clamped to the last one.
    EXPECT_EQ(townHall.townhallData(2, "Cannon"), 0);
}

TEST(MagicStones, TheFirstDeliveryOfAColourStays) {
    MagicStoneConfig stones;
    // Broken JSON is refused, and so is valid JSON without the stone information.
    EXPECT_FALSE(stones.initialize(std::string("{")) || stones.initialize(std::string(R"({"code": 0})")));
    ASSERT_TRUE(stones.initialize(std::string(R"({"magicstone_info": {"RED": [
        {"price": {"type": 2, "amount": 100}, "attack_speedup": 0.25, "add_health": 5}, {"add_health": 7}]}})")));
    // The empty list for RED must not remove the stones already held, while BLUE is new and is
    // added.
    ASSERT_TRUE(stones.initialize(std::string(R"({"magicstone_info": {"RED": [], "BLUE": [{}]}})")));

    const auto& first = *stones.Get("RED", 0);
    EXPECT_EQ(std::tuple(first.priceResource, first.priceAmount), std::tuple(ResourceType::Elixir, 100));
    // The first stone has both a speed-up and health, but a stone has one effect, and the speed-up
    // comes first.
    EXPECT_EQ(std::tuple(first.effectKind, first.effectValue),
              std::tuple(MagicStoneConfigElement::Effect::AttackSpeed, 0.25f));
    EXPECT_EQ(stones.Get(kMagicStoneRed, 1)->effectValue, 7);
    EXPECT_EQ(stones.Get(MagicStoneTypeToInt("BLUE")).size(), 1u);
    // An index past the end, a negative index and a colour in lower case all give null.
    EXPECT_FALSE(stones.Get("RED", 2) || stones.Get("RED", -1) || stones.Get(MagicStoneTypeToInt("red"), 0));
}

TEST(ServerTypes, ConvertBothWaysAndGiveNothingForTheUnknown) {
    using namespace Data;
    EXPECT_EQ(gGetBuildingType(29), "Hero Altar Archer Queen");
    EXPECT_EQ(gGetBuildingType("npc_Town Hall"), 101);
    EXPECT_EQ(gGetBuildingType(30), "");
    // Names are matched with their case, so "wall" is unknown and gives 0.
    EXPECT_EQ(gGetBuildingType("wall"), 0);
    EXPECT_EQ(gGetTroopTypeID("Jump"), 19);
    // The server and the client number the troops differently: 19 on the server is 12 in the
    // client's enumeration, so a plain cast between the two would pick the wrong troop.
    EXPECT_EQ(static_cast<int>(gGetTroopType(19)), 12);
    EXPECT_EQ(gGetTroopType(CharacterType::Archer), 2);
    EXPECT_EQ(gGetTroopName(11), "");
    // A status that the server does not know becomes Invalid instead of the nearest match.
    EXPECT_EQ(gBuildingStatus(Model::BuildingStatus::UnableAttack), BuildingStatus_Invalid);
    EXPECT_EQ(gGetModelResourceType(5), Model::ResourceType::None);
}

}  // namespace
}  // namespace kro::Game::Model
