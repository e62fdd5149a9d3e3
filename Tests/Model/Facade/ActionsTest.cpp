/*
 * These tests carry out the village's actions through the model and check that the local result
 * and the server's result are the same. A typical test logs in to a prepared village, performs
 * some actions, lets time pass with advance() and ends in expectServerAgrees(), which logs in
 * again and compares descriptions of the village. Actions change the local village first and are
 * sent as requests, so a wrong cost or duration shows up as a difference after the new login.
 * Other tests count the requests themselves, to show what is held back, combined or not sent at
 * all.
 */
#include "Engine/Base/Text.h"
#include "Tests/Model/Support/ModelFixture.h"

namespace kro::Testing {
namespace {

using namespace std::chrono_literals;
using namespace Game::Model::Data;
using Game::Model::CharacterType;
using Game::Model::ResourceType;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

// These are the ids that the training requests carry, so the tests can compare them directly with
// what the server received.
constexpr int kBarbarian = 1;
constexpr int kArcher = 2;
constexpr int kGiant = 4;

class Actions : public ModelFixture {
protected:
    /// A second-level town hall with one of each building that the actions need.
    void logInToVillage(const Server::LocalServer::Setup& more = [](auto&) {}) {
        logInWith([&](Server::PlayerEditor& player) {
            player.level("Town Hall", 1).level("Gold Storage", 2).level("Elixir Storage", 2);
            player.gold(9000).elixir(9000).gems(500).removeObstacles();
            // Wall is listed twice because the tests for joint moves and upgrades need two of
            // them.
            for (const char* name : {"Cannon", "Laboratory", "Mine", "Bow", "Spell Forge", "Wall", "Wall"})
                player.addBuilding(name);
            player.addBuilding("Barrack", 2);
            // The server's editor and the model number obstacles differently; with the base added,
            // the id can be passed to Remove().
            _obstacle = player.addObstacle("tree_2_01", 4, 4, /*gems=*/3) + kObstacleIdBase;
            // This runs last so that a test can override the amounts set above, as the one about
            // refusals does with its gold and elixir.
            more(player);
        });
    }

    static int idOf(const std::string& name) { return building(name).id(); }
    static int amountOf(ResourceType type) { return village().Resource(type); }

    static std::vector<int> walls() {
        std::vector<int> ids;
        for (const Building* wall : village().GetBuildings(BuildingTypeId::Wall))
            ids.push_back(wall->id());
        return ids;
    }

    /// All of the village but what runs with the clock.
    static std::string describe() {
        // The shield is written as its moment of expiry and the boost only as on or off, because a
        // remaining time would differ between two calls even if both sides agreed. The ids are
        // included, so a building that comes back under another id counts as a difference.
        std::string text = engine::concat("gold ", amountOf(ResourceType::Gold), " elixir ",
                                          amountOf(ResourceType::Elixir), " gems ", amountOf(ResourceType::Gems),
                                          " exp ", village().exp(), " shield ", village().shieldExpire());
        for (const auto& each : village().buildings())
            text +=
                engine::concat('\n', each->id(), ' ', each->typeName(), " level ", each->level(), " status ",
                               each->status(), " at ", each->info().position().x(), ',', each->info().position().y(),
                               " hp ", each->hp(), " ammo ", each->info().ammocur(), " queued ", each->UnitTraining(),
                               " researching ", each->ResearchID(), " boosted ", each->BoostRemainTime() > 0);
        for (const auto& obstacle : village().obstacles())
            text += engine::concat("\nobstacle ", obstacle->id());
        return text + engine::concat("\ntroops ", village().UnitOfTroopHousing(), " spells ", village().UnitOfSpells(),
                                     " archer level ", village().WeaponLevel(kArcher));
    }

    /// The server has taken every request, and a fresh login finds the village as it is here.
    void expectServerAgrees() {
        // Requests still under way must be answered first; otherwise the login could find a server
        // that has not seen the last action.
        settle();
        EXPECT_THAT(frontend.take(NETWORK_MESSAGE_ERROR), IsEmpty());
        EXPECT_EQ(model().localUser()->resources()->gold(), amountOf(ResourceType::Gold));
        EXPECT_THAT(model().localUser()->buildings(), SizeIs(village().buildings().size()));
        // The description has to be taken before the login, which replaces the local village with
        // the server's.
        const std::string before = describe();
        logIn();
        EXPECT_EQ(describe(), before);
    }

    std::vector<std::pair<int, int>> trainingOrders() {
        // Settling first makes sure that an order just sent is in the list. Each pair is the
        // troop's id and its amount, in the order of sending.
        settle();
        std::vector<std::pair<int, int>> orders;
        for (const auto& seen : server.requests(FrameType::CreateWeapon)) {
            const auto request = Net::parse<ReqCreateWeapon>(seen.body).value();
            orders.emplace_back(request.weapon_id(), request.amount());
        }
        return orders;
    }

    // It stays 0 until logInToVillage() has placed the obstacle.
    int _obstacle = 0;
};

TEST_F(Actions, BuildingAndUpgradingTakeTheirTime) {
    logInToVillage();
    // The client chooses the id of a new building before the request is sent, and the same id
    // finds the building on both sides later.
    const int tower = model().NewBuildingID();
    ASSERT_TRUE(model().CreateBuilding("Archer Tower", 6, 30, tower));
    ASSERT_TRUE(model().Upgrade(idOf("Town Hall")));
    EXPECT_EQ(model().localUser()->findBuilding(tower)->status(), BuildingStatus_Constructing);
    EXPECT_LT(amountOf(ResourceType::Gold), 9000);
    // After five seconds both jobs are still running, so this first comparison checks that
    // unfinished work survives a login.
    advance(5s);
    expectServerAgrees();

    // Both jobs end within the next 70 seconds, yet only one more request for the current task is
    // expected, not one for each job.
    const std::size_t taskRequests = server.requests(FrameType::CurrentTask).size();
    advance(70s);
    EXPECT_EQ(model().localUser()->findBuilding(tower)->status(), BuildingStatus_Normal);
    EXPECT_EQ(model().localUser()->findBuilding(idOf("Town Hall"))->level(), 2);
    EXPECT_GT(model().localUser()->exp(), 0);
    EXPECT_THAT(server.requests(FrameType::CurrentTask), SizeIs(taskRequests + 1));
    expectServerAgrees();
}

TEST_F(Actions, WallsAndWorkersAreDoneAtOnce) {
    logInToVillage();
    // This form of Upgrade takes a list of ids and raises both walls with one call.
    ASSERT_TRUE(model().Upgrade(walls()));
    ASSERT_TRUE(model().CreateBuilding("Worker Building", 6, 30, model().NewBuildingID()));
    EXPECT_EQ(building("Wall").level(), 1);
    EXPECT_LT(amountOf(ResourceType::Gems), 500);
    expectServerAgrees();
}

TEST_F(Actions, WorkCanBeFinishedOrCancelled) {
    logInToVillage();
    const int tower = model().NewBuildingID();
    ASSERT_TRUE(model().CreateBuilding("Archer Tower", 6, 30, tower));
    ASSERT_TRUE(model().Upgrade(idOf("Cannon")));
    ASSERT_TRUE(model().Upgrade(idOf("Laboratory")));
    advance(3s);

    // Cancelling has two outcomes: a building that was still being built disappears, while an
    // upgrade falls back to the normal state at its old level.
    ASSERT_TRUE(model().Cancel(tower));
    ASSERT_TRUE(model().Cancel(idOf("Laboratory")));
    ASSERT_TRUE(model().FinishNow(idOf("Cannon")));
    EXPECT_EQ(model().localUser()->findBuilding(tower), nullptr);
    EXPECT_EQ(model().localUser()->findBuilding(idOf("Laboratory"))->status(), BuildingStatus_Normal);
    EXPECT_EQ(building("Cannon").level(), 1);
    // The wait gives a timer left over from the cancelled or finished work the chance to fire,
    // which would break the agreement checked next.
    advance(90s);
    expectServerAgrees();
}

TEST_F(Actions, BuildingsMoveAloneOrTogether) {
    logInToVillage();
    ASSERT_TRUE(model().Move(idOf("Cannon"), 30, 6));
    // The batch takes fractions, but a building stands on whole tiles: 12.9 is cut to 12, not
    // rounded to 13.
    ASSERT_TRUE(model().BatchMove({{walls()[0], {12.9F, 7.2F}}, {walls()[1], {14, 7}}}));
    EXPECT_EQ(building("Wall").info().position().x(), 12);
    expectServerAgrees();
}

TEST_F(Actions, ABoostedMineYieldsWhatTheServerCounts) {
    logInToVillage([](auto& player) { player.produced("Gold Mine", 400); });
    const int mine = idOf("Gold Mine");
    int collected = 0;
    ASSERT_TRUE(model().Collect(mine, collected));
    EXPECT_EQ(collected, 400);
    ASSERT_TRUE(model().Boost(mine));
    expectServerAgrees();

    // The client's timers may be half a second ahead.
    const int perSecond = building("Gold Mine").ResourcePerHour() * 2 / 3600;
    advance(60s);
    ASSERT_TRUE(model().Collect(mine, collected));
    settle();
    EXPECT_NEAR(collected, 60 * perSecond, perSecond);
    // The gold on both sides is compared directly instead of through descriptions, which would
    // fail on a difference of a single unit.
    EXPECT_NEAR(amountOf(ResourceType::Gold), server.resource(uid(), 1), perSecond);
}

TEST_F(Actions, TroopsSpellsAndResearchAreMade) {
    logInToVillage();
    ASSERT_TRUE(model().CreateWeapon(idOf("Barrack"), CharacterType::Archer, 6));
    ASSERT_TRUE(model().CreateWeapon(idOf("Barrack"), CharacterType::Giant, 2));
    // A negative count takes troops back out of the queue, so one of the two Giants remains.
    ASSERT_TRUE(model().CreateWeapon(idOf("Barrack"), CharacterType::Giant, -1));
    ASSERT_TRUE(model().CreateWeapon(idOf("Spell Forge"), CharacterType::LighningStorm, 1));
    ASSERT_TRUE(model().Research(idOf("Laboratory"), CharacterType::Archer));
    // The comparison falls in the middle of the training, so partly finished queues and the
    // running research have to survive the login too.
    advance(14s);
    expectServerAgrees();

    advance(100s);
    // Six Archers take one place each and the remaining Giant takes five, which makes 11.
    EXPECT_EQ(village().UnitOfTroopHousing(), 11);
    EXPECT_THAT(model().localUser()->spells(), SizeIs(1));
    EXPECT_EQ(model().localUser()->characters().at(0).level(), 1);
    expectServerAgrees();
}

TEST_F(Actions, OrdersForABusyBarrackAreNettedAndSentLater) {
    logInToVillage();
    const int barrack = idOf("Barrack");
    // The barrack is idle, so this order goes out on its own. The ones that follow meet a busy
    // barrack and are collected.
    model().CreateWeapon(barrack, kGiant, 3);
    // For each troop the collected orders are added up: Archer 3 - 3 = 0 and Barbarian 1 + 1 = 2.
    // After four seconds they are still held back, and after ten they have been sent, including
    // the Archer's 0.
    for (const auto& [type, count] : {std::pair{kArcher, 3}, {kBarbarian, 1}, {kArcher, -3}, {kBarbarian, 1}})
        ASSERT_TRUE(model().CreateWeapon(barrack, type, count));
    advance(4s);
    EXPECT_THAT(trainingOrders(), ElementsAre(Pair(kGiant, 3)));
    advance(6s);
    EXPECT_THAT(trainingOrders(), ElementsAre(Pair(kGiant, 3), Pair(kArcher, 0), Pair(kBarbarian, 2)));

    // This order is finished at once together with the rest, although it had no time to wait for
    // its turn. Three Giants at five places, two Barbarians and one Archer make 18.
    model().CreateWeapon(barrack, kArcher, 1);
    ASSERT_TRUE(model().FinishNow(barrack));
    EXPECT_EQ(village().UnitOfTroopHousing(), 18);
    expectServerAgrees();
}

TEST_F(Actions, AClearedObstacleGivesItsGems) {
    logInToVillage();
    ASSERT_TRUE(model().Remove(_obstacle));
    advance(30s);
    EXPECT_THAT(model().localUser()->obstacles(), IsEmpty());
    // The village starts with 500 gems, and this obstacle was placed with 3.
    EXPECT_EQ(amountOf(ResourceType::Gems), 503);
    expectServerAgrees();
}

TEST_F(Actions, GemsBuyResourcesAndShields) {
    logInToVillage();
    ASSERT_TRUE(model().ExchangeGold(1500));
    ASSERT_TRUE(model().ExchangeElixir(50));
    ASSERT_TRUE(model().BuyShield(1, 100));
    // 9000 gold and the 1500 bought make 10,500.
    EXPECT_EQ(amountOf(ResourceType::Gold), 10'500);
    advance(10s);
    // The shield lasts a day, 86,400 seconds, of which the ten seconds just passed are gone.
    EXPECT_EQ(model().localUser()->shieldTime(), 86'390);
    expectServerAgrees();
}

TEST_F(Actions, TrapsAreRearmedAndBowsReloaded) {
    // The trap and the bow have to be used up beforehand, since there would be nothing to repair
    // or reload in a fresh village.
    logInToVillage([](auto& player) { player.health("Mine", 0).ammunition("Bow", 100); });
    ASSERT_GT(model().ReloadAmmoCost(idOf("Bow")), 0);
    ASSERT_TRUE(model().RepairTraps());
    ASSERT_TRUE(model().ReloadAmmo(idOf("Bow")));
    EXPECT_EQ(building("Mine").hp(), 100);
    // A full bow costs nothing to reload.
    EXPECT_EQ(model().ReloadAmmoCost(idOf("Bow")), 0);
    expectServerAgrees();
}

TEST_F(Actions, WhatTheVillageRefusesChangesNothingAndIsNotSent) {
    // Each value prepares a refusal: little gold and elixir, no gems, an empty bow that is too
    // dear to load, and a Cannon whose upgrade cannot be paid off.
    logInToVillage(
        [](auto& player) { player.gold(150).elixir(10).gems(0).upgrading("Cannon", 1h).ammunition("Bow", 0); });
    // The description and the number of requests are taken together, because a refused action must
    // leave no trace on either side.
    const std::string before = describe();
    const std::size_t requests = server.requests().size();
    constexpr int kNobody = 999;
    int collected = 0;

    EXPECT_FALSE(model().CreateBuilding("Archer Tower", 6, 30, model().NewBuildingID()));
    EXPECT_FALSE(model().CreateBuilding("Castle in the Air", 6, 30, model().NewBuildingID()));
    EXPECT_FALSE(model().Upgrade(idOf("Town Hall")));
    // The upgrade of several walls is all or nothing: one affordable wall must not be raised
    // before the second one fails.
    EXPECT_FALSE(model().Upgrade(walls())) << "the gold is enough for only one";
    EXPECT_FALSE(model().FinishNow(idOf("Cannon")));
    EXPECT_FALSE(model().Cancel(idOf("Town Hall")));
    EXPECT_FALSE(model().Boost(idOf("Gold Mine")));
    EXPECT_FALSE(model().Move(kNobody, 1, 1));
    EXPECT_FALSE(model().BatchMove({{kNobody, {1, 1}}}));
    EXPECT_FALSE(model().Collect(kNobody, collected));
    EXPECT_FALSE(model().CreateWeapon(idOf("Barrack"), kArcher, 1));
    // Nothing is queued, so there is no Archer to take back.
    EXPECT_FALSE(model().CreateWeapon(idOf("Barrack"), kArcher, -1));
    EXPECT_FALSE(model().Research(idOf("Laboratory"), kArcher));
    EXPECT_FALSE(model().ExchangeGold(100));
    EXPECT_FALSE(model().BuyShield(1, 100));
    EXPECT_FALSE(model().ReloadAmmo(idOf("Bow")));
    // These calls occupy the workers directly, and even an unknown id takes one. The upgrade of a
    // single wall, for which the gold would do, is then refused for want of a worker, and so is
    // clearing the obstacle.
    village().EmployWorker(idOf("Cannon"));
    village().EmployWorker(kNobody);
    EXPECT_FALSE(model().Upgrade(walls()[0]));
    EXPECT_FALSE(model().Remove(_obstacle));

    // No order was accepted, so flushing the barrack must not send an empty one.
    model().FlushCreateWeapon(idOf("Barrack"));
    settle();
    EXPECT_EQ(describe(), before);
    EXPECT_THAT(server.requests(), SizeIs(requests));
}

TEST_F(Actions, SomeRefusalsByTheServerAreReportedOnlyWithAReason) {
    logInToVillage();
    // There are three kinds of request here. Upgrade is reported only when a reason comes with the
    // refusal, Cancel even without one, and Collect and TrapRearm not even with one.
    const struct {
        FrameType request;
        std::optional<std::string> reason;
        bool reported;
    } cases[]{
        {FrameType::Upgrade, std::nullopt, false}, {FrameType::Upgrade, "why", true},
        {FrameType::Cancel, std::nullopt, true},   {FrameType::CreateBuilding, "why", true},
        {FrameType::Collect, "why", false},        {FrameType::TrapRearm, "why", false},
    };
    for (const auto& [request, reason, reported] : cases) {
        SCOPED_TRACE(toNumber(request));
        // The flag is cleared in each round so that a dialog from one case cannot influence the
        // next.
        app->reloadDialogShown = false;
        model().SimulateMessage(replyTo(request), 3, reason);
        settle();
        // Without a reason the text still has the Detail label with nothing behind it. The closing
        // bar makes sure that nothing follows the reason.
        const std::string cause = engine::concat("Msg:", replyTo(request), ",Code:3,Detail:", reason.value_or(""), '|');
        if (reported)
            EXPECT_THAT(takeDialogs(), ElementsAre(HasSubstr(cause)));
        else
            EXPECT_THAT(takeDialogs(), IsEmpty());
    }

    // This refusal leads to a prompt for the player, which is counted separately from the error
    // dialogs taken above.
    model().SimulateMessage(replyTo(FrameType::ReceiveAwards), 48);
    settle();
    EXPECT_THAT(frontend.prompts, SizeIs(1));
}

TEST_F(Actions, TimeInTheBackgroundAdvancesEveryTimer) {
    logInToVillage();
    const int mine = idOf("Gold Mine");
    // Building, clearing, boosting, training and research are all running at the same time, so
    // that the jump below has to move each kind of timer.
    ASSERT_TRUE(model().Upgrade(idOf("Cannon")) && model().Remove(_obstacle) && model().Boost(mine));
    ASSERT_TRUE(model().CreateWeapon(idOf("Barrack"), kArcher, 5) && model().Research(idOf("Laboratory"), kArcher));
    advance(1s);
    // The starting values are read after one second of normal running and just before the jump, so
    // the differences below belong to the jump alone.
    const int boostLeft = village().BoostRemainTime(mine);
    const int produced = village().ResourceCurrent(mine, ResourceType::Gold);

    // The clock jumps without the timers running in between, as when the app is in the background.
    // The timer manager is then told the same 200 seconds; a different number would leave the
    // timers out of step with the clock.
    engine::Clock::advance(200s);
    DataTimerManager::sharedInstance()->RevisionTime(200);

    EXPECT_EQ(building("Cannon").level(), 1);
    EXPECT_THAT(village().obstacles(), IsEmpty());
    EXPECT_EQ(village().UnitOfTroopHousing(), 5);
    EXPECT_EQ(village().WeaponLevel(kArcher), 1);
    EXPECT_EQ(village().BoostRemainTime(mine), boostLeft - 200);
    // The boost lasts through the whole jump, so the output counts double for all 200 seconds. The
    // tolerance of 1 allows for rounding.
    EXPECT_NEAR(village().ResourceCurrent(mine, ResourceType::Gold) - produced,
                building("Gold Mine").ResourcePerHour() * 2 * 200 / 3600, 1);
    expectServerAgrees();
}

TEST_F(Actions, ASaleIsLeftToTheServerAndALogoutNamesTheAccountAndItsReason) {
    logInToVillage();
    // The servers refuse every sale, and a refused sale is not reported.
    const std::string before = describe();
    // The call succeeds because the request is sent, not because anything is sold. The local
    // village waits for the server's answer, so a refusal leaves nothing to undo.
    ASSERT_TRUE(model().Sell(idOf("Cannon")));
    settle();
    EXPECT_EQ(describe(), before);
    EXPECT_THAT(server.requests(FrameType::Sell), SizeIs(1));
    EXPECT_THAT(frontend.take(NETWORK_MESSAGE_ERROR), IsEmpty());
    EXPECT_THAT(takeDialogs(), IsEmpty());
    ASSERT_TRUE(model().Logout(4));
    settle();
    const auto seen = server.requests(FrameType::UserLogout);
    ASSERT_THAT(seen, SizeIs(1));
    const auto request = Net::parse<ReqUserLogout>(seen[0].body).value();
    EXPECT_EQ(request.user_id(), uid());
    EXPECT_EQ(request.reason(), 4);
    // Besides the request to the server, the logout is passed on as an event to the Java side.
    EXPECT_THAT(java.takeCalls("TCAgentEvent"), Contains(HasSubstr("G_Logout")));
}

}  // namespace
}  // namespace kro::Testing
