/*
 * Checks how elapsed time turns into timer callbacks, first on a single DataTimer and then through
 * the scheduler and DataTimerManager with a populated village. RevisionTime hands over a span of
 * time at once, and the work due within it has to be caught up. A timer has to be started, and has
 * to join the manager on a tick, before such a span counts for it.
 */
#include "Tests/Model/Support/VillageFixture.h"
#include "Tests/Support/Stage.h"

namespace kro::Game::Model::Data {
namespace {

using testing::IsEmpty;

using DataTimers = VillageFixture;

TEST_F(DataTimers, FireOncePerWholeIntervalUntilTheyStopThemselves) {
    DataTimer timer;
    int calls = 0;
    timer.SetTimer(
        nullptr,
        [&](float) {
            if (++calls == 12)
                timer.StopTimer();
        },
        1);
    // Time handed over before StartTimer is ignored.
    timer.RevisionTime(5);
    EXPECT_EQ(calls, 0);

    timer.StartTimer();
    timer.RevisionTime(10.3f);
    EXPECT_EQ(calls, 10);
    // The 0.3 left from the previous call is kept: 10.3 + 0.71 passes 11.
    timer.RevisionTime(0.71f);
    EXPECT_EQ(calls, 11);
    // Stopping inside the callback takes effect at once, so the rest of the 100 seconds brings no
    // more calls.
    timer.RevisionTime(100);
    EXPECT_EQ(calls, 12);

    // An interval of zero must neither fire nor loop forever over the elapsed time.
    timer.SetTimerInterval(0);
    timer.StartTimer();
    timer.RevisionTime(100);
    EXPECT_EQ(calls, 12);
}

TEST_F(DataTimers, RunOnTheSchedulerEvenAfterTheDirectorWasReset) {
    add(BuildingTypeId::GoldMine);
    Testing::Stage stage;
    const int cannon = add(BuildingTypeId::Cannon);
    ASSERT_TRUE(village.Upgrade(cannon));
    // Five whole seconds count, and the remaining 0.2 does not shorten the 3600 yet.
    stage.advance(5.2);
    EXPECT_EQ(village.UpdateRemainTime(cannon), 3595);
}

TEST_F(DataTimers, TimeInTheBackgroundAdvancesEveryKindOfWork) {
    add(BuildingTypeId::TroopHousing);
    const int cannon = add(BuildingTypeId::Cannon);
    const int mine = add(BuildingTypeId::GoldMine);
    const int barrack = add(BuildingTypeId::Barrack);
    const int laboratory = add(BuildingTypeId::Laboratory);
    const int stone = addObstacle(0);
    ASSERT_TRUE(village.Upgrade(cannon) && village.CreateWeapon(barrack, kArcher, 3) && village.Boost(barrack) &&
                village.Research(laboratory, kArcher) && village.Remove(stone));

    auto* timers = DataTimerManager::sharedInstance();
    timers->RevisionTime(30);
    EXPECT_EQ(village.UpdateRemainTime(cannon), 3600) << "a timer joins at the first tick after its start";

    // A tick of zero length lets the new timers join without using up any time.
    timers->OnInterval(0);
    timers->RevisionTime(30);
    EXPECT_EQ(village.UpdateRemainTime(cannon), 3570);
    EXPECT_EQ(village.ResourceCurrent(mine, kGold), 30);
    // Three archers need 12 seconds, so all of them fit into this one span.
    EXPECT_EQ(village.UnitOfTroopHousing(), 3);
    EXPECT_EQ(village.BoostRemainTime(barrack), 30);
    EXPECT_EQ(building(laboratory).ResearchRemainTime(), 420);
    EXPECT_EQ(village.GetObstacle(stone), nullptr);
}

TEST_F(DataTimers, ClearingTheVillageEndsThemAllAndItsObstaclesToo) {
    add(BuildingTypeId::GoldMine);
    ASSERT_TRUE(village.Remove(addObstacle(5)));
    pass(1);
    village.ClearData();
    // Drops what was reported up to and including the clearing, so that only events from leftover
    // timers could show up below.
    events.clear();
    pass(10);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(village.obstacles(), IsEmpty());
    EXPECT_EQ(DataTimerManager::sharedInstance()->timerCount(), 0u);
}

}  // namespace
}  // namespace kro::Game::Model::Data
