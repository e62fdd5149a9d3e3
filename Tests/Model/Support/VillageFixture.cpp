/*
 * Sets up a single village on small tables, under a frozen clock, and gives tests the means to
 * fill it, let time pass and hear its events. The fixture is the village's listener and host at
 * once, so events land in its own list in the order they are raised, until a test takes them. Time
 * moves only through `pass`, which drives the clock, the timers and the village together. Clock,
 * random numbers and timers are shared by the whole process, so the fixture sets or releases them
 * itself.
 */
#include "Tests/Model/Support/VillageFixture.h"

#include "Engine/Base/Clock.h"
#include "Engine/Base/Random.h"
#include "Model/Village/ServerTime.h"

namespace kro::Game::Model::Data {

namespace {

// The numbers are chosen for easy sums. A mine with 3600 an hour makes 1 gold a second and reaches
// its limit of 50 after 50 seconds; with 7200 it makes 2. An upgrade time of 0.125 hours is 450
// seconds. Tests rely on these values, so a change here shifts their expected results.
const Testing::SmallTables::Files kFiles{
    {"buildings.json", R"({
        "Town Hall": {"BuildResource": "Gold", "MaxStoredGold": 1000, "MaxStoredElixir": 1000},
        "Worker Building": {"BuildResource": "Diamonds"},
        "Gold Storage": {"BuildResource": "Elixir", "BuildCost": 100, "BuildTimeM": 1, "MaxStoredGold": [500, 800]},
        "Gold Mine": {"BuildResource": "Elixir", "BuildCost": [100, 200], "BuildTimeM": [1, 2], "BoostCost": 5,
                      "ProducesResource": "Gold", "ResourcePerHour": [3600, 7200], "ResourceMax": [50, 5000]},
        "Elixir Pump": {"BuildResource": "Gold", "BuildCost": 10, "ProducesResource": "Elixir",
                        "ResourcePerHour": [40, 0], "ResourceMax": 500},
        "Cannon": {"BuildResource": "Gold", "BuildCost": [100, 300, 2000], "BuildTimeM": [1, 60, 90], "RegenTime": 4},
        "Bow": {"AmmoCount": 100, "AmmoCost": 250, "AmmoResource": "Elixir"},
        "Wall": {"BuildResource": "Gold", "BuildCost": [10, 400], "BuildTimeM": 0},
        "Troop Housing": {"HousingSpace": 7},
        "Barrack": {"UnitProduction": 20, "BoostCost": 10},
        "Spell Forge": {"UnitProduction": 2, "HousingSpace": 2},
        "Laboratory": {"BuildResource": "Gold", "BuildTimeM": 1}})"},
    {"traps.json", R"({"Mine": {"BuildResource": "Gold", "RearmCost": 30}})"},
    {"obstacles.json", R"({"stone_3_01": {"ClearTimeSeconds": 3, "ClearCost": 50, "ClearResource": "Gold"}})"},
    {"characters.json", R"({
        "Archer": {"HousingSpace": 1, "TrainingTime": 4, "TrainingCost": [15, 20], "TrainingResource": "Elixir",
                   "UpgradeCost": 500, "UpgradeResource": "Elixir", "UpgradeTimeH": 0.125},
        "Giant": {"HousingSpace": 5, "TrainingTime": 10, "TrainingCost": 100, "TrainingResource": "Elixir"}})"},
    {"spells.json", R"({
        "LighningStorm": {"HousingSpace": 1, "TrainingTime": 5, "TrainingCost": 200, "TrainingResource": "Gold"}})"},
    {"globals.json", R"({
        "WORKER_COST_2ND": {"NumberValue": 60},
        "BUILD_CANCEL_MULTIPLIER": {"NumberValue": 50},
        "TRAIN_CANCEL_MULTIPLIER": {"NumberValue": 50},
        "SPELL_CANCEL_MULTIPLIER": {"NumberValue": 100},
        "RESOURCE_PRODUCTION_BOOST_MINS": {"NumberValue": 1},
        "RESOURCE_PRODUCTION_BOOST_MULTIPLIER": {"NumberValue": 2},
        "BARRACKS_BOOST_MINS": {"NumberValue": 1},
        "BARRACKS_BOOST_MULTIPLIER": {"NumberValue": 4}})"},
    {"experience_levels.json", R"({"1": {"ExpPoints": 30}})"},
    {"townhall_levels.json", R"({
        "1": {"Cannon": 1, "Wall": 5, "Worker Building": 5, "Gold Storage": 1, "Gold Mine": 1, "Elixir Pump": 1}})"},
    {"exp_buildings.json", R"({"Cannon": {"ExpPoints": [7, 60]}})"},
};

}  // namespace

VillageFixture::VillageFixture() : tables(kFiles) {
    // The clock has to stand still before the first building is added, since `add` reads it.
    engine::Clock::freeze();
    engine::Random::shared().seed(1);
    village.SetEventListener(this);
    village.setHost(this);
    village.setOwnVillage(true);
    village.setResource(kGold, 1000);
    village.setResource(kElixir, 1000);
    village.setResource(kGems, 100);
    // The order fixes the ids: the town hall must be added first and the worker second to match
    // `kTownHallId` and `kWorkerId`.
    add(BuildingTypeId::TownHall);
    add(BuildingTypeId::WorkerBuilding);
    // Comes after the town hall, whose limits of 1000 the gold and elixir fill exactly.
    village.StoreResource();
    village.OnDataReady();
    // The listener has been in place since the start, so events from the setup are dropped here
    // and tests begin with an empty list.
    events.clear();
}

VillageFixture::~VillageFixture() {
    EXPECT_THAT(log.takeWarnings(), testing::IsEmpty());
    // The timer manager outlives the fixture. Its timers are released here, while the village
    // still exists.
    DataTimerManager::sharedInstance()->ReleaseAll();
    engine::Clock::unfreeze();
}

int VillageFixture::add(int typeId, const std::string& extra, int level, Data::BuildingStatus status) {
    kro::Building record;
    record.set_id(village.NewBuildingID());
    record.set_building_type_id(typeId);
    record.set_level(level);
    record.set_status(status);
    record.set_extra(extra);
    // Passing the local time as the server's makes the two clocks agree, so times written with
    // `at` need no shift.
    village.AddBuilding(record, localNow());
    return record.id();
}

int VillageFixture::addObstacle(int lootGems) {
    kro::Obstacle record;
    // Numbers obstacles by how many there are: the first gets the base plus 1, the second the base
    // plus 2.
    record.set_id(kObstacleIdBase + 1 + static_cast<int>(village.obstacles().size()));
    record.set_obstacle_id(gGetObstacleType("stone_3_01"));
    record.set_loot_amount(lootGems);
    village.AddObstacle(record);
    return record.id();
}

void VillageFixture::pass(int seconds) {
    for (int i = 0; i < seconds; ++i) {
        // The clock moves first, so that timers and village see the new time. Going second by
        // second gives each of them every step, as in play, instead of one leap.
        engine::Clock::advance(std::chrono::seconds(1));
        DataTimerManager::sharedInstance()->OnInterval(1);
        village.OnSeconds();
    }
}

std::string VillageFixture::at(int seconds) {
    return std::to_string(localNow() + seconds);
}

std::vector<CDataEvent> VillageFixture::take(Name name) {
    // Moves the wanted events to the back and keeps the order within both groups. From A1, B1, A2,
    // taking A leaves B1 and returns A1, A2.
    const auto named =
        std::stable_partition(events.begin(), events.end(), [&](const auto& event) { return event.name() != name; });
    std::vector<CDataEvent> taken(named, events.end());
    events.erase(named, events.end());
    return taken;
}

void VillageFixture::expectRefused(const std::function<bool()>& action, const char* why) {
    // Events heard before the action would count against it, so they are dropped, and a test must
    // take those it needs beforehand.
    events.clear();
    EXPECT_FALSE(action()) << why;
    // The message is built only when the check fails, and then there is a first event to name.
    EXPECT_TRUE(events.empty()) << why << ": " << events.front().name().text();
}

int VillageFixture::OnDataEvent(CDataEvent* event) {
    // Keeps a copy, so the list does not depend on how long the sender's event lives.
    events.push_back(*event);
    return 0;
}

}  // namespace kro::Game::Model::Data
