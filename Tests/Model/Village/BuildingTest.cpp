/*
 * Covers the life of buildings and obstacles: construction, upgrades, cancelling, clearing,
 * production, boosts, repair, and the loading of the JSON text stored with a building. Tests
 * either order work through the village or use add to place a building with a given level, status
 * and extra data, then move time with pass. Results are read from the counters and from the
 * notifications, whose order is part of what is checked. Costs accumulate within a test, so a
 * later expected balance includes the earlier steps. The four suite names are aliases of one
 * fixture and differ only in how the tests are grouped.
 */
#include "Tests/Model/Support/VillageFixture.h"

namespace kro::Game::Model::Data {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

using Construction = VillageFixture;
using Production = VillageFixture;
using Upkeep = VillageFixture;
using ExtraData = VillageFixture;

TEST_F(Construction, BuildsAndUpgradesOnTimeForCostAndExperience) {
    const int id = village.NewBuildingID();
    ASSERT_TRUE(village.CreateBuilding(BuildingTypeId::Cannon, 40, 41, id));
    EXPECT_EQ(gold(), 900);
    EXPECT_THAT(take(NOTIFY_BUILDING_UPGRADE_START, PARAMETER_MODELSTATUS),
                ElementsAre(Model::BuildingStatus::Constructing));
    EXPECT_EQ(take(NOTIFY_BUILDINGINFO, PARAMETER_POSITION).at(0).y(), 41);
    // Building takes 60 seconds, so one second before the end the cannon must still be under
    // construction.
    pass(59);
    EXPECT_TRUE(building(id).isConstructing());
    // There is one report more than there were seconds.
    EXPECT_THAT(take(NOTIFY_BUILDING_UPGRADING), SizeIs(60));
    pass(1);
    EXPECT_THAT(take(NOTIFY_BUILDING_UPGRADE_COMPLETED, PARAMETER_LEVEL), ElementsAre(0));

    ASSERT_TRUE(village.Upgrade(id));
    EXPECT_EQ(gold(), 600);
    // The upgrade takes 3600 seconds, none of which have passed, and that full wait is priced at
    // 20 gems.
    EXPECT_EQ(village.FinishNowTimeToPrice(id), 20);
    ASSERT_TRUE(village.FinishNow(id));
    EXPECT_EQ(gems(), 80);
    EXPECT_EQ(building(id).level(), 1);
    // The amounts are running totals: 7 after the construction, then 60 more for the upgrade.
    // Paying gems to finish does not forfeit the experience.
    EXPECT_THAT(take(NOTIFY_EXPERIENCE_CHANGED, PARAMETER_EXPERIENCE_AMOUNT), ElementsAre(7, 67));
}

TEST_F(Construction, RefusalsChangeNothing) {
    const int cannon = add(BuildingTypeId::Cannon, "", 1);
    const int wall = add(BuildingTypeId::Wall);
    expectRefused([&] { return village.CreateBuilding(BuildingTypeId::Cannon, 0, 0, 9); }, "the town hall's limit");
    expectRefused([&] { return village.CreateBuilding(BuildingTypeId::Wall, 0, 0, wall); }, "the id is taken");
    expectRefused([&] { return village.Upgrade(cannon); }, "too dear");
    expectRefused([&] { return village.Cancel(cannon); }, "nothing to cancel");
    expectRefused([&] { return village.FinishNow(cannon); }, "nothing to finish");
    expectRefused([&] { return village.Boost(cannon); }, "no boost");
    expectRefused([&] { return village.Move(99, 1, 1); }, "no such building");

    // These refusals come last because they need every worker busy. Employing one earlier would
    // give the calls above a second reason to fail and hide the one under test.
    ASSERT_EQ(village.EmployWorker(77), kWorkerId);
    expectRefused([&] { return village.Upgrade(wall); }, "no worker");
    expectRefused([&] { return village.CreateBuilding(BuildingTypeId::Wall, 0, 0, 9); }, "no worker");
    const int stone = addObstacle(0);
    expectRefused([&] { return village.Remove(stone); }, "no worker");
}

TEST_F(Construction, AWorkerBuildingNeedsNoWorkerAndCostsByTheirNumber) {
    ASSERT_EQ(village.EmployWorker(77), kWorkerId);
    ASSERT_TRUE(village.CreateBuilding(BuildingTypeId::WorkerBuilding, 0, 0, 3));
    // The price is 60 gems with one worker building already standing, and no gold is involved.
    EXPECT_EQ(gems(), 40);
    EXPECT_EQ(village.EmployWorker(77), 0) << "that job has its worker";
    EXPECT_THAT(village.WorkingWorkerBuildings(), ElementsAre(kWorkerId));
    EXPECT_EQ(village.DismissWorker(77), kWorkerId);
    EXPECT_EQ(village.DismissWorker(77), 0);
    // Idle workers go from 0 after the hiring to 1 when the new building adds its own, then to 2
    // on dismissal. The refused hiring and the second dismissal report nothing.
    EXPECT_THAT(take(NOTIFY_WORKER_CHANGED, PARAMETER_WORKER_IDLE), ElementsAre(0, 1, 2));
}

TEST_F(Construction, AListIsUpgradedWholeOrNotAtAll) {
    const std::vector walls{add(BuildingTypeId::Wall), add(BuildingTypeId::Wall), add(BuildingTypeId::Wall)};
    // A wall upgrade costs 400, so three need 1200 of the 1000 gold. The list has to be checked as
    // a whole before the first wall is paid for, or a refusal would leave part of it upgraded.
    expectRefused([&] { return village.Upgrade(walls); }, "only two are affordable");
    expectRefused([&] { return village.Upgrade({walls[0], walls[0]}); }, "one wall twice");
    expectRefused([&] { return village.Upgrade({walls[0], 99}); }, "an unknown id");

    ASSERT_TRUE(village.Upgrade({walls[0], walls[1]}));
    EXPECT_EQ(gold(), 200);
    // Wall upgrades take no time, yet each still reports its start before its completion.
    EXPECT_THAT(take(NOTIFY_BUILDING_UPGRADE_START, PARAMETER_REMAINTIME), ElementsAre(0, 0));
    EXPECT_THAT(take(NOTIFY_BUILDING_UPGRADE_COMPLETED, PARAMETER_LEVEL), ElementsAre(1, 1));
}

TEST_F(Construction, CancellingRefundsHalfAndRemovesOnlyWhatWasNeverBuilt) {
    ASSERT_TRUE(village.CreateBuilding(BuildingTypeId::Cannon, 0, 0, 3));
    ASSERT_TRUE(village.Cancel(3));
    // Half of the 100 gold comes back, and the cannon disappears because it never reached its
    // first level.
    EXPECT_EQ(gold(), 950);
    EXPECT_EQ(village.GetBuilding(3), nullptr);

    const int cannon = add(BuildingTypeId::Cannon);
    ASSERT_TRUE(village.Upgrade(cannon) && village.Cancel(cannon));
    // Longer than the 3600 seconds of the upgrade, so a timer that survived the cancelling would
    // raise the level here.
    pass(4000);
    // 950 - 300 for the upgrade + 150 returned.
    EXPECT_EQ(gold(), 800);
    EXPECT_EQ(building(cannon).level(), 0);
    // The status reported is the one the building had before it was cancelled.
    EXPECT_THAT(take(NOTIFY_BUILDING_CANCELED, PARAMETER_STATUS),
                ElementsAre(BuildingStatus_Constructing, BuildingStatus_Upgrading));
}

TEST_F(Construction, ObstaclesAreClearedByTimeOrGemsAndPayTheirLootOnce) {
    const int first = addObstacle(6);
    const int second = addObstacle(0);
    // The upgrade is due in 3 seconds, exactly as long as clearing an obstacle takes, which sets
    // up the tie below.
    const int cannon =
        add(BuildingTypeId::Cannon, R"({"upgradeCompleteTime":)" + at(3) + "}", 0, BuildingStatus_Upgrading);
    expectRefused([&] { return village.FinishNow(first); }, "not being cleared");
    ASSERT_TRUE(village.Remove(first));
    int price = 0;
    EXPECT_EQ(village.FinishNowBuildingFastest(price), cannon) << "a building wins a tie";
    EXPECT_EQ(price, 1);
    pass(10);
    EXPECT_THAT(take(NOTIFY_OBSTACLE_CLEARING, PARAMETER_REMAINTIME), ElementsAre(3, 2, 1));
    // The first obstacle's loot of 6 gems arrives when its time is up.
    EXPECT_EQ(gems(), 106);

    ASSERT_TRUE(village.Remove(second));
    EXPECT_EQ(village.FinishNowBuildingFastest(price), second);
    ASSERT_TRUE(village.FinishNow(second));
    // Waiting beyond the clearing time shows that finishing early also ended the timer; otherwise
    // the second obstacle would complete twice.
    pass(10);
    EXPECT_THAT(take(NOTIFY_OBSTACLE_CLEAR_COMPLETED, PARAMETER_ID), ElementsAre(first, second));
    // One gem paid for finishing at once, and the second obstacle holds no loot. The 900 gold
    // below are 1000 less 50 for each removal.
    EXPECT_EQ(gems(), 105);
    EXPECT_EQ(gold(), 900);
    EXPECT_THAT(village.obstacles(), IsEmpty());
}

TEST_F(Production, FillsUpRemindsAndIsCollectedAsFarAsThereIsRoom) {
    const int mine = add(BuildingTypeId::GoldMine);
    // The mine yields one gold a second and holds 50. The first 49 units are reported as
    // production, the 50th as full, and two reminders follow in the 22 seconds after that.
    pass(50 + 22);
    EXPECT_THAT(take(NOTIFY_BUILDING_RESOURCE_PRODUCE), SizeIs(49));
    EXPECT_THAT(take(NOTIFY_BUILDING_RESOURCE_FULL, PARAMETER_RESOURCE_FULL), ElementsAre(true, true, true));

    village.ChangeResource(kGold, -20);
    int collected = 0;
    ASSERT_TRUE(village.Collect(mine, collected));
    // Only 20 gold fit below the limit of 1000, so the other 30 stay in the mine.
    EXPECT_EQ(collected, 20);
    EXPECT_EQ(village.ResourceCurrent(mine, kGold), 30);

    village.ChangeResource(kGold, -10);
    ASSERT_TRUE(village.Upgrade(mine));
    // Upgrading first collects what fits, which turns 990 into 1000. Its own price is not taken
    // from gold.
    EXPECT_EQ(gold(), 1000);
    pass(119);
    EXPECT_EQ(village.ResourceCurrent(mine, kGold), 0)
        << "an upgrade discards the rest, and nothing is produced during it";
    // The upgrade ends after 120 seconds, and the remaining 10 yield two gold each at level 1.
    pass(11);
    EXPECT_NEAR(village.ResourceCurrent(mine, kGold), 20, 1);
}

TEST_F(Production, CreditsTheTimeAwayAndKeepsTheNextUnitOnTime) {
    const int pump = add(BuildingTypeId::ElixirPump, R"({"storage":3,"lastCollect":)" + at(-1000) + "}");
    // A unit takes 90 seconds, so 1000 seconds away give 11 units and leave 10 seconds over. Those
    // 10 count towards the next unit, which is therefore due after 80 seconds and not 90.
    EXPECT_EQ(village.ResourceCurrent(pump, kElixir), 3 + 11);
    pass(79);
    EXPECT_EQ(village.ResourceCurrent(pump, kElixir), 14);
    pass(1);
    EXPECT_EQ(village.ResourceCurrent(pump, kElixir), 15);
}

TEST_F(Production, NothingComesOfAnInstantBuildOrARateOfZero) {
    ASSERT_TRUE(village.CreateBuilding(BuildingTypeId::ElixirPump, 0, 0, 3));
    const int idle = add(BuildingTypeId::ElixirPump, R"({"lastCollect":0})", 1);
    // Checked before any time passes: the new pump must not be credited for a period in which it
    // did not exist.
    EXPECT_EQ(village.ResourceCurrent(3, kElixir), 0);
    pass(200);
    EXPECT_EQ(village.ResourceCurrent(idle, kElixir), 0);
}

TEST_F(Production, ABoostSpeedsItUpForItsDurationAndOutlastsAnUpgrade) {
    const int mine = add(BuildingTypeId::GoldMine);
    ASSERT_TRUE(village.Boost(mine));
    expectRefused([&] { return village.Boost(mine); }, "already boosted");
    ASSERT_TRUE(village.Upgrade(mine) && village.FinishNow(mine));
    pass(60);
    const int boosted = village.ResourceCurrent(mine, kGold);
    // Level 1 yields two gold a second and the boost doubles it: 60 * 2 * 2 = 240. The boost was
    // bought at level 0 but applies to the rate after the upgrade.
    EXPECT_NEAR(boosted, 240, 1);
    EXPECT_THAT(take(NOTIFY_BOOST_COMPLETED), SizeIs(1));
    pass(10);
    EXPECT_NEAR(village.ResourceCurrent(mine, kGold) - boosted, 20, 1);
}

TEST_F(Upkeep, BuildingsRecoverAfterEveryLoadButTrapsDoNot) {
    // The second round shows that ClearData also resets the recovery, so the next load starts it
    // again.
    for (int load = 0; load < 2; ++load) {
        const int cannon = add(BuildingTypeId::Cannon, R"({"hp":30})");
        add(BuildingTypeId::Mine, R"({"hp":0})");
        village.OnDataReady();
        pass(10);
        EXPECT_THAT(take(NOTIFY_BUILDING_INITIAL_HP, PARAMETER_ID), ElementsAre(cannon));
        // Recovery adds 25 points a second, and the last step is cut from 105 to the maximum of
        // 100.
        EXPECT_THAT(take(NOTIFY_BUILDING_RECOVER_HP, PARAMETER_CURRENT_HP), ElementsAre(55, 80, 100));
        EXPECT_THAT(take(NOTIFY_BUILDING_RECOVER_HP_COMPLETED), SizeIs(1));
        village.ClearData();
    }
}

TEST_F(Upkeep, TrapsAndAmmunitionArePaidForByWhatIsMissing) {
    expectRefused([&] { return village.RepairTraps(); }, "no traps");
    const int spent = add(BuildingTypeId::Mine, R"({"hp":0})");
    add(BuildingTypeId::Mine);
    ASSERT_TRUE(village.RepairTraps());
    // Just the spent trap is charged, at 30 gold; the intact one costs nothing and is not
    // reported.
    EXPECT_EQ(gold(), 970);
    EXPECT_THAT(take(NOTIFY_TRAP_REPAIR_COMPLETED, PARAMETER_ID), ElementsAre(spent));

    const int bow = add(BuildingTypeId::Bow, R"({"ammo":60})");
    // The second call succeeds with nothing to load. It neither charges nor notifies, so one
    // payment of 2 elixir for each of the 40 missing rounds remains.
    ASSERT_TRUE(village.ReloadAmmo(bow) && village.ReloadAmmo(bow));
    EXPECT_EQ(elixir(), 1000 - 2 * 40);
    EXPECT_THAT(take(NOTIFY_RELOAD_AMMO, PARAMETER_AMOUNT), ElementsAre(100));
    EXPECT_EQ(village.ReloadAmmoCost(kTownHallId), 0);
}

TEST_F(ExtraData, IsMovedToTheLocalClock) {
    kro::Building record;
    record.set_id(3);
    record.set_building_type_id(BuildingTypeId::Barrack);
    record.set_status(BuildingStatus_Upgrading);
    // Times are on the server's clock and become distances from serverTime: 5090 is 90 seconds
    // ahead, and 4997 means that training began 3 seconds ago.
    record.set_extra(R"({"upgradeCompleteTime":5090, "boostExpire":5020, "armyRefresh":4997,
        "buildQueue":[[4,2,0],[2,1,0]], "addon":[{"type":1,"id":2,"level":3}], "unionInfo":{"id":"u7","flag":4}})");
    village.AddBuilding(record, /*serverTime=*/5000);

    EXPECT_EQ(village.UpdateRemainTime(3), 90);
    EXPECT_THAT(take(NOTIFY_BOOST_START, PARAMETER_REMAINTIME), ElementsAre(20));
    EXPECT_THAT(take(NOTIFY_CHARACTER_TRAINING_START, PARAMETER_REMAINTIME), ElementsAre(7));
    // Two giants at 10 seconds and an archer at 4 make 24, less the 3 already spent. The first
    // giant alone has the 7 seconds reported above.
    EXPECT_EQ(village.TrainingRemainTime(3), 21);
    EXPECT_THAT(take(NOTIFY_MAGICSTONE_EMBED, PARAMETER_MAGICSTONE_LEVEL), ElementsAre(3));
    EXPECT_THAT(take(NOTIFY_UNION_DATA, PARAMETER_UNION_ID), ElementsAre("u7"));
}

TEST_F(ExtraData, BadOrAbsurdDataKeepsTheBuilding) {
    // The closing brace is missing, so no value is taken from the text, not even the hp that could
    // be read.
    const int broken = add(BuildingTypeId::Cannon, R"({"hp":3)");
    EXPECT_EQ(building(broken).hp(), 100);
    EXPECT_THAT(log.takeWarnings(), SizeIs(1));

    // The extreme numbers would turn negative if time and stock were added up without limits, and
    // addon is a number where a list is expected.
    const int mine = add(BuildingTypeId::GoldMine, R"({"lastCollect":-2147483648,"storage":2147483647,"addon":7})", 1);
    const int barrack = add(BuildingTypeId::Barrack, R"({"buildQueue":[[4,2000000000],[],[2,-5],9],"armyRefresh":0})");
    pass(2);
    EXPECT_GT(village.ResourceCurrent(mine, kGold), 0);
    // Just the first entry is usable: the others are empty, have a negative count or are no list.
    // Its two billion giants at 10 seconds each exceed a 32-bit int, hence the check for a
    // positive time.
    EXPECT_THAT(village.TrainingCharacters(barrack), SizeIs(1));
    EXPECT_GT(village.TrainingRemainTime(barrack), 0);
}

}  // namespace
}  // namespace kro::Game::Model::Data
