/*
 * These tests fight whole battles against a local test server and then check both sides of the
 * result. A battle runs in a fixed order: a search or mission start through attack(), troops and
 * damage through place() and hit(), the recorded commands handed to accountBattle(), and finally
 * goHome(). The assertions compare the player's village with the requests that the server
 * received, and in one test with what the defender can read back. Replays, visits and missions use
 * the same scene changes but differ in what is charged and what is submitted.
 */
#include "Model/Battle/BattleRecord.h"
#include "Tests/Model/Battle/BattleFixture.h"
#include "Tests/Support/ProtocolClient.h"

namespace kro::Game::Model {
namespace {

using namespace Data;
using namespace std::chrono_literals;
using Testing::commands;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class Raid : public Testing::BattleFixture {
protected:
    // The shield is there so that an attack can be seen to end it, and the troop counts are the
    // baseline for the sums in the tests: 10 Archers, 2 Giants and 2 Haste before anything is
    // used.
    Raid() {
        logInWith([](auto& player) {
            player.develop(3).gold(kGold).elixir(0).trophies(100).shield(24h).troops("Archer", 10).troops("Giant", 2);
            player.troops("Haste", 2);
        });
    }

    // The account is created and furnished on the server only; a test still has to pass the
    // returned id to setNextOpponent() or visitUser(). Its stores are filled so that there is loot
    // to win.
    std::string rival() {
        const std::string id = server.account("rival");
        server.edit(id, [](auto& player) { player.skipGuide().name("Rival").develop(1).fillStores().trophies(100); });
        return id;
    }

    template <class Request>
    std::vector<Request> sent(FrameType type) {
        // The order of arrival is kept, so index 0 is the earliest request and back() the latest.
        std::vector<Request> requests;
        for (const auto& request : server.requests(type))
            requests.push_back(Net::parse<Request>(request.body).value());
        return requests;
    }

    static int gold() { return village().Resource(Model::ResourceType::Gold); }
    // Row 3 belongs to the town hall that develop(3) gives the player in the constructor, so the
    // two numbers have to change together.
    static int searchFee() { return CDataConfig::TownhallLevelData(3, TownhallLevelsConfig::kAttackCost); }

    static constexpr int kGold = 5000;
};

TEST_F(Raid, ThreePartsMakeOneLogEntryAndAReplayAndTheServerAgrees) {
    server.setNextOpponent(rival());
    ASSERT_EQ(attack(), 0);
    EXPECT_EQ(gold(), kGold - searchFee());
    EXPECT_EQ(village().shieldExpire(), 0);
    // This is a copy, because it must still hold the amounts from before the first hit when the
    // loot is compared below.
    const Resources onOffer = *defender().resources();

    place("Archer", 4);
    hit(0.5f);
    // The second argument is the part number, and 0 marks the last part. The parts continue each
    // other: commands 0 to 199, then 200 to 399, then 400 to 409.
    EXPECT_TRUE(model().accountBattle(commands(0, 200), 1));
    place("Archer", 2);
    place("Giant", 2);
    model().localUser()->removeSpells("Haste", 1);
    model().ammoShoot(3);
    model().ammoShoot(3);
    hit(1);
    // No reply is handled before the end, and these parts are long enough to travel compressed.
    EXPECT_TRUE(model().accountBattle(commands(200, 200), 2));
    EXPECT_TRUE(model().accountBattle(commands(400, 10), 0));
    // Part 0 has already closed the battle, so another closing call is refused and must not lead
    // to a fourth submission.
    EXPECT_FALSE(model().accountBattle("", 0));

    const BattleData result = accounts();
    EXPECT_EQ(result.resultStars, 3);
    EXPECT_EQ(result.resultGold, onOffer.gold());
    EXPECT_EQ(result.resultTrophies, result.winTrophies);
    // Copied before the scene changes, so that going home can be shown to add or remove nothing
    // more.
    const Resources before = *model().localUserReally()->resources();
    const int trophies = village().trophies();
    EXPECT_EQ(trophies, 100 + result.winTrophies);

    goHome();
    EXPECT_EQ(model().sceneMode(), SceneMode::Home);
    EXPECT_EQ(*model().localUser()->resources(), before);
    EXPECT_EQ(village().trophies(), trophies);
    // Of 10 Archers, 4 and then 2 were placed, which leaves 4. Both Giants are gone, and one of
    // the two Haste spells is left.
    EXPECT_EQ(count(model().localUser()->characters(), "Archer"), 4);
    EXPECT_EQ(count(model().localUser()->characters(), "Giant"), 0);
    EXPECT_EQ(count(model().localUser()->spells(), "Haste"), 1);
    const auto submits = sent<ReqSubmitBattle>(FrameType::SubmitBattle);
    ASSERT_THAT(submits, SizeIs(3));
    EXPECT_EQ(submits[0].battle_result().building_damages(0).percent(), 50);
    // Both shots were fired before part 2 was handed over, yet the last part still reports 2: the
    // count runs over the whole battle and does not start again with each part.
    EXPECT_EQ(submits[2].battle_result().building_ammo(0).ammo(), 2);

    ASSERT_THAT(village().battleLog(), SizeIs(1));
    const Data::BattleLog ours = village().battleLog()[0];
    // A second client logs in as the defender, so the log entry and the recording come from the
    // server and not from the model that wrote them.
    Testing::ProtocolClient victim(server.webUrl());
    victim.logIn("rival");
    const auto theirs = victim.ask(FrameType::BattleLog, victim.request<ReqBattleLog>()).as<ResBattleLog>();
    ASSERT_EQ(theirs.battle_logs_size(), 1);
    const auto logged = Data::BattleLog::fromRecord(theirs.battle_logs(0));
    EXPECT_EQ(ours.opponentName, "Rival");
    EXPECT_EQ(ours.battleId, logged.battleId);
    EXPECT_EQ(ours.stars, logged.stars);
    EXPECT_EQ(ours.loot, logged.loot);
    EXPECT_EQ(count(logged.troopsUsed, "Archer"), 6);

    ReqBattlePlayback request;
    request.set_battle_id(logged.battleId);
    const auto record = victim.ask(FrameType::BattlePlayback, request).as<ResBattlePlayback>().serials();
    const auto replayed = std::make_shared<Battle::CommandSequence>();
    EXPECT_TRUE(model().ParseBattleSerials(record, replayed));
    // The three parts of 200, 200 and 10 commands must come back as one unbroken sequence of 410.
    EXPECT_EQ(replayed->SerializeAsString(), commands(0, 410));
}

TEST_F(Raid, ADamagedRecordGivesWhatReadsAndOneWarning) {
    const auto replayed = std::make_shared<Battle::CommandSequence>();
    // The first chunk holds five good commands and the second holds bytes that do not parse. The
    // call reports failure but keeps what it had read by then, so a false result does not mean an
    // empty sequence.
    EXPECT_FALSE(
        model().ParseBattleSerials(makeRecordChunk(commands(0, 5), 1) + makeRecordChunk("\xFF\xFF", 2), replayed));
    EXPECT_EQ(replayed->SerializeAsString(), commands(0, 5));
    EXPECT_THAT(log.takeWarnings(), ElementsAre(HasSubstr("damaged after its first 5 commands")));
}

TEST_F(Raid, LeavingBeforeTheFirstTroopCostsOnlyTheFeeAndADefeatCostsTrophies) {
    ASSERT_EQ(attack(), 0);
    // No troop was placed, so closing the battle leaves no log entry and no loss of trophies. The
    // fee is still gone, because the search took it.
    EXPECT_TRUE(model().accountBattle("", 0));
    goHome();
    EXPECT_THAT(village().battleLog(), IsEmpty());
    EXPECT_EQ(village().trophies(), 100);
    EXPECT_EQ(gold(), kGold - searchFee());

    ASSERT_EQ(attack(), 0);
    // The loss is stored as a negative number, which is why it is added to the 100 trophies below.
    const int loss = accounts().loseTrophies;
    place("Archer", 1);
    model().accountBattle(commands(0, 1), 0);
    goHome();
    EXPECT_LT(loss, 0);
    EXPECT_EQ(village().trophies(), 100 + loss);
    EXPECT_THAT(village().battleLog(), SizeIs(1));
}

TEST_F(Raid, SearchesNameTheRecentOpponentsOldestFirstAndEachOnce) {
    const auto bots = server.bots();
    // Before the fourth search the opponents were 0, 1 and 0 again. A repeated opponent counts at
    // its latest place, so the request names 1 and then 0. The fourth opponent is missing because
    // it is the answer to that very request.
    for (const std::string& id : {bots[0], bots[1], bots[0], bots[2]}) {
        server.setNextOpponent(id);
        ASSERT_EQ(attack(), 0);
    }
    const auto last = sent<ReqSearchOpponent>(FrameType::SearchOpponent).back();
    EXPECT_FALSE(last.has_battle_id());
    EXPECT_THAT(last.prev_opid(), ElementsAre(bots[1], bots[0]));
}

TEST_F(Raid, ASearchNeedsItsFee) {
    // The change is relative: 5000 + (fee - 1 - 5000) leaves the player exactly one gold short.
    village().ChangeResource(Model::ResourceType::Gold, searchFee() - 1 - kGold);
    const auto neverCalled = [](int) { ADD_FAILURE(); };
    EXPECT_FALSE(model().searchBattlePrepare(0, neverCalled, /*revenge=*/false, ""));
    // Settling first gives a wrongly sent request the time to arrive, without which the check
    // below would prove little.
    settle();
    EXPECT_THAT(server.requests(FrameType::SearchOpponent), IsEmpty());
}

TEST_F(Raid, ARefusalGoesToTheCallbackWhichMaySearchAgain) {
    server.refuse(FrameType::SearchOpponent, 26);
    std::vector<int> results;
    // The second search starts inside the callback of the first, so the model must be ready for a
    // new search by the time it reports a refusal. The refusal applies once: the results are 26
    // and then 0.
    const auto retry = [&](int result) {
        results.push_back(result);
        const auto note = [&](int second) { results.push_back(second); };
        model().searchBattlePrepare(0, note, /*revenge=*/false, "");
    };
    model().searchBattlePrepare(0, retry, /*revenge=*/false, "");
    settle();
    EXPECT_THAT(results, ElementsAre(26, 0));
}

TEST_F(Raid, ASearchThatFailsBehindTheCloudsLeadsHome) {
    ASSERT_EQ(attack(), 0);
    switchScene([&](const auto& onReady) {
        model().searchBattle(onReady, 0);
        // An empty reply is pushed while the scene is changing, so the search fails when there is
        // no opponent to show. The player gets one prompt and lands in the home village.
        server.push(uid(), replyTo(FrameType::SearchOpponent), DetailInfo());
    });
    EXPECT_THAT(frontend.prompts, SizeIs(1));
    EXPECT_EQ(model().sceneMode(), SceneMode::Home);
    EXPECT_TRUE(defender().islocalPlayer());
}

TEST_F(Raid, ADefenceCanBeWatchedAndAvengedOnce) {
    const std::string recording = makeRecordChunk(commands(0, 9), 0);
    // The attack takes place on the server, and the login after it brings the player's village up
    // to date with it.
    const int battleId = server.letBotAttack(uid(), {.recording = recording});
    logIn();
    const std::string name = village().userName();
    const int goldAtHome = gold();

    EXPECT_EQ(watch(battleId), recording);
    EXPECT_EQ(model().sceneMode(), SceneMode::Replay);
    // In a replay the roles are turned round: the player's village is the defender, and the local
    // user is the attacker.
    EXPECT_EQ(defender().userName(), name);
    EXPECT_NE(model().localUser()->userName(), name);
    EXPECT_THAT(accounts().resultCharacters, testing::Not(IsEmpty()));
    const int onOffer = defender().resources()->gold();
    hit(1);
    // The result is worked out as in a real battle, but nothing is submitted and the player's gold
    // stays as it was.
    EXPECT_TRUE(model().accountBattle("", 0));
    EXPECT_EQ(accounts().resultGold, onOffer);
    EXPECT_EQ(accounts().resultTrophies, accounts().winTrophies);

    // The village is lent to the attacker, but requests are still the player's.
    model().updateByFlag(1);
    goHome();
    EXPECT_EQ(sent<ReqUserInbox>(FrameType::UserInbox).back().user_id(), uid());
    EXPECT_THAT(server.requests(FrameType::SubmitBattle), IsEmpty());
    EXPECT_EQ(village().userName(), name);
    EXPECT_EQ(gold(), goldAtHome);

    ASSERT_TRUE(village().battleLog().at(0).revengeOpen);
    ASSERT_EQ(attack(battleId, /*revenge=*/true), 0);
    // Revenge costs no search fee, unlike an ordinary attack.
    EXPECT_EQ(gold(), goldAtHome);
    place("Archer", 1);
    model().accountBattle(commands(0, 1), 0);
    goHome();
    // The check covers the whole log, so neither the avenged attack nor the entry of the revenge
    // itself may offer another one.
    EXPECT_THAT(village().battleLog(), testing::Each(testing::Field(&Data::BattleLog::revengeOpen, false)));
}

TEST_F(Raid, AReplayThatCannotBeReadIsReportedAndChangesNothing) {
    const auto buildings = village().buildings().size();
    // The reply carries no recording. It must be reported without touching the village that is on
    // screen.
    push(replyTo(FrameType::BattlePlayback), DetailInfo());
    EXPECT_THAT(takeDialogs(), ElementsAre(HasSubstr("Msg:129,Code:-1")));
    EXPECT_THAT(village().buildings(), SizeIs(buildings));
}

TEST_F(Raid, AVisitShowsAnotherVillageAndTheWayBackNeedsNoSubmit) {
    // Visiting one's own id counts as being at home, not as a visit.
    switchScene([&](const auto& onReady) { model().visitUser(uid(), onReady); });
    EXPECT_EQ(model().sceneMode(), SceneMode::Home);

    switchScene([&](const auto& onReady) { model().visitUser(rival(), onReady); });
    EXPECT_EQ(model().sceneMode(), SceneMode::Visit);
    EXPECT_EQ(defender().userName(), "Rival");
    // While defender() is the visited village, selfUser() still gives the player's own data.
    EXPECT_EQ(model().selfUser()->resources()->gold(), kGold);

    goHome();
    // Level 3 is the player's town hall; the rival's was built with develop(1), so a village left
    // over from the visit would show here.
    EXPECT_EQ(defender().townHallLevel(), 3);
}

TEST_F(Raid, AMissionIsSubmittedOnceAndKeepsItsStarsAndTheLootLeft) {
    // A copy, because the battle reduces the loot that the mission has left.
    const Npcs fresh = *model().GetNpcMission("NPC1");
    ASSERT_EQ(attack(fresh.mission_id()), 0);
    EXPECT_EQ(model().sceneMode(), SceneMode::LocalBattle);
    EXPECT_EQ(defender().resources()->gold(), fresh.gold());

    place("Archer", 3);
    hit(0.25f);
    // The result of find is used directly, so the mission must have a building of this type. Its
    // fall together with a quarter of the damage is worth one star.
    model().destroyBuilding(std::ranges::find(defender().buildings(), "Town Hall", &BuildingInfo::type)->id());
    // A mission takes no part before the end. The closing call therefore starts again at command 0
    // and hands over all 101 commands, not only the remainder.
    EXPECT_FALSE(model().accountBattle(commands(0, 100), 1));
    EXPECT_TRUE(model().accountBattle(commands(0, 101), 0));
    const int looted = accounts().resultGold;
    EXPECT_GT(looted, 0);
    goHome();

    // The first round checks the model right after the battle. The login at the end of that round
    // replaces its data, so the second round checks what the server stored.
    for (const char* when : {"at once", "after a fresh login"}) {
        SCOPED_TRACE(when);
        EXPECT_EQ(model().GetNpcMission("NPC1")->stars(), 1);
        EXPECT_EQ(model().GetNpcMission("NPC1")->gold(), fresh.gold() - looted);
        EXPECT_EQ(model().achievements().GetAchievement(AchievementId::NpcStars).currentCount(), 1);
        // The loot is added to the full starting amount, since a mission costs no fee.
        EXPECT_EQ(gold(), kGold + looted);
        EXPECT_EQ(count(model().localUser()->characters(), "Archer"), 7);
        logIn();
    }
}

TEST_F(Raid, ALocalBattleWithoutTroopsOrWithoutAMissionSendsNothing) {
    // Only 10 is a mission here. For 5 and 999 the battle still starts, but the defender stays the
    // player's own village. No troop is placed in any round, so there is nothing to submit.
    for (const int battleId : {10, 5, 999}) {
        ASSERT_EQ(attack(battleId), 0);
        EXPECT_EQ(defender().islocalPlayer(), battleId != 10);
        EXPECT_TRUE(model().accountBattle("", 0));
        goHome();
    }
    EXPECT_THAT(server.requests(FrameType::NpcSubmit), IsEmpty());
    EXPECT_EQ(gold(), kGold);
}

}  // namespace
}  // namespace kro::Game::Model
