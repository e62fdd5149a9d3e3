/*
 * Plays the game against a local server through its battle, log and mailbox screens, tapping
 * buttons and moving time forward by set amounts, then compares what the screens show with the
 * client's model and the server's books. A typical scenario starts a player with an army, tells
 * the server whom the next search finds, opens the battle dialog, waits for the village, lands
 * units, and goes home by way of the result. The scene and the battle manager are reached through
 * static accessors, so the helpers work only after the game has been started. An opponent has to
 * be chosen before the search that is meant to find it. Helpers that miss their screen or button
 * throw, which ends the test where it went wrong.
 */
#include <cstdlib>

#include "Engine/Base/Random.h"
#include "Engine/Graphics/SpriteFrameCache.h"
#include "Engine/Nodes/Sprite.h"
#include "Engine/Nodes/TextHolder.h"
#include "KroFramework/Utilities/Texts.h"
#include "Model/Battle/BattleIds.h"
#include "Model/Battle/BattleRecord.h"
#include "Model/Config/ServerTypes.h"
#include "Model/ModelNames.h"
#include "Scene/Battle/BattleManager.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UI/Battle/BattleUILayer.h"
#include "Scene/Game/UI/Battle/PlaybackUILayer.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Dialogs/Battle/CCBattleDlg.h"
#include "Scene/Game/UI/Dialogs/Battle/CCBattleResultDlg.h"
#include "Scene/Game/UI/Dialogs/Battle/CCLocalMap.h"
#include "Scene/Game/UI/Dialogs/Battle/CCLogDlg.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/GuideSteps.h"
#include "Tests/Support/ProtocolClient.h"

namespace kro::Testing {
namespace {

using namespace std::chrono_literals;
using namespace Game;
using Model::ResourceType;

constexpr int kGoldType = 1;

// A map, so loops over it land the kinds in order of name: 8 Archers, 10 Barbarians, 6 Giants,
// then 3 Wall Breakers. The number of kinds, four, is also what the player's list of characters is
// checked against.
const std::map<std::string, int> kArmy{{"Barbarian", 10}, {"Archer", 8}, {"Giant", 6}, {"Wall Breaker", 3}};

/// A player with an army, who searches, fights and comes home through the battle screens alone.
class BattleScreens : public Scenario {
protected:
    // The language goes into the options here because the tests start the game later, in their own
    // bodies.
    BattleScreens() {
        // Screenshots in another language: KRO_LANGUAGE=CN or RU.
        if (const char* language = std::getenv("KRO_LANGUAGE"))
            game.options.java.language = language;
    }

    // Dereferenced unchecked, so a scene must be current. Fetch it afresh after each journey
    // rather than keep the reference.
    static GameScene& scene() { return *GameScene::currentScene(); }
    static Battle::BattleManager& battle() { return *Battle::BattleManager::sharedInstance(); }
    const Model::BattleData& accounts() const { return *game.model().localUser()->battleData(); }
    // Looked up for the player's present town hall level, so the expected sums follow the level
    // that the test player was given.
    int attackCost() const {
        return game.model().townhallLevels().townhallData(game.model().localUser()->townHallLevel(), "AttackCost");
    }

    // Runs `more` after the defaults, so that a test can replace them: one sets the gold to 250 in
    // place of 20000.
    void startWithArmy(const Server::LocalServer::Setup& more = {}) {
        game.start([&](Server::PlayerEditor& player) {
            player.develop(4).gold(20000).elixir(20000).name("Bramble");
            for (const auto& [name, count] : kArmy)
                player.troops(name, count);
            // The default argument is an empty setup, which must not be called.
            if (more)
                more(player);
        });
        // Seeded after the start, so that numbers drawn while the game was loading do not shift
        // those drawn in the battle.
        engine::Random::shared().seed(1);
    }

    /// Behind the clouds to the next village, and until its screen is up.
    void travel() { game.frames(5).waitForVillage().advance(0.5s); }

    // Throws because the ASSERT macros need a function that returns void. The reference belongs to
    // the screen now up; another search brings a screen of its own, so ask again after travelling.
    UI::BattleUILayer& battleScreen() {
        auto* screen = game.find<UI::BattleUILayer>();
        if (!screen)
            throw std::runtime_error("no battle screen");
        return *screen;
    }

    // Expects the player at home and ends on the battle screen while he still scouts. The first
    // bot is always the one found, which keeps the village the same from run to run.
    void search() {
        game.server.setNextOpponent(game.server.bots().front());
        UI::openDialog(UI::kBattleDialog);
        game.advance(0.5s).tapButton("OnBtnSearch");
        travel();
    }

    /// Picks the kind in the troop bar and lands one of it on the grass at the left of the village.
    void deploy(const std::string& kind, int count = 1) {
        // Selects the kind by tapping its button in the bar, then taps the map once for each unit.
        // The first unit landed turns scouting into a live battle, which several tests rely on.
        UI::BattleUILayer& screen = battleScreen();
        const auto& buttons = screen.troopButtons();
        const auto found = std::ranges::find(buttons, kind, &UI::BattleUILayer::TroopButton::type);
        if (found == buttons.end())
            throw std::runtime_error("no " + kind + " in the troop bar");
        game.tap(*found->item);
        const PlaygroundLayer& map = *scene().playground();
        // The landing cell is worked out again for each unit, since it depends on where the map
        // accepts a character at that moment.
        for (int i = 0; i < count; ++i)
            game.tap(map.convertToWorldSpace(map.blockPositon(locationOf(landing()))));
    }

    // Walks diagonally from (32, 68) towards the village, x + y staying 100, and looks two steps
    // ahead. If (34, 66) takes a character the walk moves on to (33, 67); if (35, 65) is then
    // refused, it stops there, two cells short of the refused ground. Should nothing be refused,
    // it ends at (50, 50).
    static Cell landing() {
        const PlaygroundLayer& map = *scene().playground();
        Cell cell{32, 68};
        while (cell.x < 50 && map.canPlaceCharacterOnPosition(
                                  map.convertToWorldSpace(map.blockPositon(locationOf(cell + Cell{2, -2})))))
            cell += {1, -1};
        return cell;
    }

    // Being in the game is not enough: a battle, a replay and a visit run in it too, under other
    // scene modes.
    bool isHome() const { return game.isInGame() && game.model().sceneMode() == Model::SceneMode::Home; }
    void comeHome() {
        // Waits for the battle screen to go as well as for the home mode, so that a later look for
        // a battle screen does not find the old one.
        game.runUntil([this] { return isHome() && !game.find<UI::BattleUILayer>(); }, 30s).advance(0.5s);
    }

    // Read from the server's books, not from the client's model, so that the two can be held
    // against each other.
    int serverGold() { return game.server.resource(game.uid(), kGoldType); }

    /// A leader whose mailbox holds 500 gold to claim and Thistle's request to join the union.
    void startWithMailAndApplicant() {
        startWithArmy([](Server::PlayerEditor& player) {
            player.mail("The old badger sends you a sack of gold.", {{Server::Award::kResource, kGoldType, 500}});
            player.joinUnion(Server::kApprovalUnion, /*asLeader=*/true);
        });
        // The applicant is a second player on the same server, speaking the protocol without a
        // game of his own. The leader has to be in the union before the request to join it is
        // made.
        ProtocolClient applicant(game.server.webUrl());
        applicant.logIn("applicant");
        // The name is set before the request, since the mailbox is later expected to show
        // "Thistle".
        kro::ReqUserSetName name;
        name.set_user_name("Thistle");
        applicant.ask(FrameType::UserSetName, name);
        kro::ReqJoinUnion join;
        join.set_id(Server::kApprovalUnion);
        applicant.ask(FrameType::JoinUnion, join);
        // Started again after the request, so that the game loads a mailbox that already holds
        // both mails.
        game.restart();
    }

    /// The shown button with that text in the player's language.
    engine::MenuItem& buttonSaying(std::string_view tid) {
        // Looked up by text id, so the search also works when KRO_LANGUAGE changes the language.
        const std::string words = Utilities::getStringByTID(tid);
        game.advance(0.3s);
        engine::MenuItem* found = game.findButton(words);
        if (!found)
            throw std::runtime_error("no button says " + words);
        // The button belongs to the dialog that shows it, so use the reference before that dialog
        // is gone.
        return *found;
    }

    /// What the badge on the home screen's log button reads; empty while it is hidden.
    std::string logBadge() const { return game.badgeOn("showLogDlg"); }

    /// Taps the log dialog's tab of that page.
    void tapTab(int page) {
        // Tabs share one handler name and differ by tag. Hidden ones are passed over, and the loop
        // is left right after the tap, which may change the very items it was walking through.
        for (engine::MenuItem* tab : game.findAll<engine::MenuItem>())
            if (tab->isShown() && tab->getHandlerName() == "OnTabClick" && tab->getTag() == page) {
                game.tap(*tab).advance(1s);
                return;
            }
        throw std::runtime_error("no tab of page " + std::to_string(page));
    }

    /// The see-through area on the left of a log row.
    engine::MenuItem& rowPopup() {
        // The area carries no text to search for, so it is known by an image of opacity 0. With
        // several rows the first one found is taken, so use it where the log holds a single row.
        for (engine::MenuItem* item : game.findAll<engine::MenuItem>())
            if (item->isShown() && item->getNormalImage() && item->getNormalImage()->getOpacity() == 0)
                return *item;
        throw std::runtime_error("no log row");
    }

    // Waits up to `limit` for the screen, then looks once more and throws with `what` in the
    // message if it is not there.
    template <class Screen>
    void waitFor(const char* what, std::chrono::seconds limit = 60s) {
        game.runUntil([this] { return game.find<Screen>() != nullptr; }, limit);
        if (!game.find<Screen>())
            throw std::runtime_error(std::string("no ") + what);
    }

    // Lands the whole army and fights until the first star, then for `atLeast` longer. Ends with
    // the result dialog up, which the caller has to leave.
    void raid(std::chrono::seconds atLeast = 0s) {
        search();
        for (const auto& [kind, count] : kArmy)
            deploy(kind, count);
        game.runUntil([this] { return accounts().resultStars >= 1; }, 90s).advance(atLeast);
        // The battle may have ended by itself during the extra time. Giving up is only possible,
        // and only needed, while no result is shown.
        if (!game.find<UI::CCBattleResultDlg>())
            game.tapButton("onBack").tapButton("OnBtnOK");
        waitFor<UI::CCBattleResultDlg>("result");
    }
    int serverTrophies() { return game.server.userData(game.uid()).user_info().trophy(); }
};

TEST_F(BattleScreens, ARaidWinsLootAndTrophiesThatTheServerKeeps) {
    startWithArmy();
    UI::openDialog(UI::kBattleDialog);
    game.advance(1s).screenshot("battle-dialog");
    // Taken before either search, as both are paid for: the expected purse is this sum less twice
    // the attack cost, plus the loot.
    const int goldBefore = game.model().localUser()->resources()->gold();

    game.server.setNextOpponent(game.server.bots().back());
    game.tapButton("OnBtnSearch");
    travel();
    ASSERT_TRUE(game.find<UI::BattleUILayer>());
    const int countdown = battleScreen().countdown();
    EXPECT_GT(countdown, 27);
    game.advance(2s).screenshot("battle-scouting");
    // Two seconds of play must take exactly two from the countdown.
    EXPECT_EQ(battleScreen().countdown(), countdown - 2);

    // Chosen again before the second search, so that the raid meets the first bot instead of the
    // last.
    game.server.setNextOpponent(game.server.bots().front());
    game.tapButton("onFindNext");
    travel();
    ASSERT_TRUE(game.find<UI::BattleUILayer>());
    // Scouting is not yet a battle; the first unit landed makes it one.
    EXPECT_FALSE(battle().isLive());
    const int trophiesBefore = serverTrophies();

    for (const auto& [kind, count] : kArmy)
        deploy(kind, count);
    ASSERT_TRUE(battle().isLive());
    game.runUntil([this] { return accounts().resultStars >= 1; }, 90s).advance(2s).screenshot("battle-fight");

    game.tapButton("onBack").screenshot("battle-end-confirm").tapButton("OnBtnOK");
    game.runUntil([this] { return game.find<UI::CCBattleResultDlg>() != nullptr; }).advance(3s);
    game.screenshot("battle-result");
    // Loot and trophies are copied while the result is up, then checked against the server once
    // the player is home.
    const int loot = accounts().resultGold;
    // The purse on the battle screen has counted up to the gold that the raid brought, however fast it came.
    EXPECT_TRUE(game.showsText(Utilities::strSpaceNum(goldBefore - 2 * attackCost() + loot)));
    const int trophies = accounts().resultTrophies;
    EXPECT_GT(loot, 0);
    EXPECT_GT(trophies, 0);

    game.tapButton("OnBtnBack");
    comeHome();
    // The server's figures are compared only after the game has settled, and must then agree with
    // both the result and the client's purse.
    game.settle();
    EXPECT_EQ(serverTrophies(), trophiesBefore + trophies);
    EXPECT_EQ(serverGold(), goldBefore - 2 * attackCost() + loot);
    EXPECT_EQ(game.model().localUser()->resources()->gold(), serverGold());
}

// The 250 gold has to pay for the first search but not for a second. At a cost of 200, for
// example, 50 would be left and 150 missing, and that missing part is what the dialog offers for
// gems.
TEST_F(BattleScreens, TheNextOpponentWithoutTheGoldIsOfferedForGemsAndACancelScoutsOn) {
    startWithArmy([](Server::PlayerEditor& player) { player.gold(250); });
    search();
    const int gold = game.model().localUser()->resources()->gold();
    const int missing = attackCost() - gold;
    ASSERT_GT(missing, 0);

    game.tapButton("onFindNext").advance(0.5s);
    EXPECT_TRUE(game.showsText(
        UI::filledText("TID_BUY_MISSING_RESOURCES_TEXT",
                       {{"<count>", std::to_string(missing)}, {"<resource>", Utilities::getStringByTID("TID_GOLD")}})));
    EXPECT_TRUE(game.showsText(std::to_string(Model::GlobalsConfig::ResourceToPrice(missing))));
    // While the offer is open no unit may land; the battle begun after the cancel shows that this
    // is lifted again.
    EXPECT_FALSE(battle().isPlacementEnabled());
    const int countdown = battleScreen().countdown();
    game.tapButton("OnBtnClose").advance(1s);
    // The cancel must leave scouting running, not frozen, and must take no gold.
    EXPECT_LT(battleScreen().countdown(), countdown);
    EXPECT_EQ(game.model().localUser()->resources()->gold(), gold);

    // The cancel gives the troops back their ground.
    deploy("Barbarian");
    EXPECT_TRUE(battle().isLive());
    game.tapButton("onBack").tapButton("OnBtnOK");
    waitFor<UI::CCBattleResultDlg>("result");
    game.tapButton("OnBtnBack");
    comeHome();
}

// The screen's own timers are checked from both sides of their due time: the search at about 2 s,
// the placing at about 3 s.
TEST_F(BattleScreens, LeftAloneTheScreenSearchesOnAndPlacesEndsAndLeavesByItself) {
    startWithArmy();
    search();
    const int gold = game.model().localUser()->resources()->gold();
    battleScreen().AutoSearchNext();
    game.advance(1.8s);
    // At 1.8 s nothing has been paid; by 2.2 s the search has gone out. The gold shows which,
    // since a search costs the attack cost.
    EXPECT_EQ(game.model().localUser()->resources()->gold(), gold);
    game.advance(0.4s);
    travel();
    EXPECT_EQ(game.model().localUser()->resources()->gold(), gold - attackCost());

    // The first button in the bar of the new screen, held by reference so that its count can be
    // watched as it falls.
    const auto& barbarian = battleScreen().troopButtons().front();
    const int remaining = barbarian.remaining;
    battleScreen().SimulatePlaceCharacter();
    game.advance(2.8s);
    // Nothing has landed at 2.8 s, one unit has by 3.2 s, and two seconds later the battle is over
    // without a tap.
    EXPECT_EQ(barbarian.remaining, remaining);
    game.advance(0.4s);
    EXPECT_EQ(barbarian.remaining, remaining - 1);
    EXPECT_TRUE(battle().isLive());
    game.advance(2s);
    EXPECT_FALSE(battle().isLive());
    // The battle ends first and the way home follows later, again with no button tapped.
    EXPECT_FALSE(isHome());
    game.advance(3s);
    comeHome();
}

TEST_F(BattleScreens, TheScreensOwnTimersNeitherSearchInABattleNorPlaceAfterItNorFollowThePlayerHome) {
    startWithArmy();
    // Counts the searches that reached the server, so a stray one shows even if the screen does
    // not change.
    const auto searches = [this] { return game.server.requests(FrameType::SearchOpponent).size(); };
    const auto unitsLeft = [this] {
        const auto* screen = game.find<UI::BattleUILayer>();
        // Gives -1 when there is no battle screen, to tell that apart from a bar with no units
        // left, which gives 0.
        int units = screen ? 0 : -1;
        for (const auto& button : screen ? screen->troopButtons() : std::vector<UI::BattleUILayer::TroopButton>())
            units += button.remaining;
        return units;
    };
    const auto gold = [this] { return game.model().localUser()->resources()->gold(); };

    // A search once the battle has begun would leave that battle unfinished and unaccounted.
    search();
    const std::size_t searched = searches();
    battleScreen().AutoSearchNext();
    deploy("Barbarian");
    ASSERT_TRUE(battle().isLive());
    // Four seconds is well past the two at which the search would have been due.
    game.advance(4s);
    EXPECT_TRUE(battle().isLive());
    EXPECT_EQ(searches(), searched);

    // A unit placed after the end would begin another battle.
    battleScreen().SimulatePlaceCharacter();
    game.tapButton("onBack").tapButton("OnBtnOK");
    waitFor<UI::CCBattleResultDlg>("result");
    // Counted once the result is up; a placing that still came would lower it or make the battle
    // live again.
    const int units = unitsLeft();
    game.advance(4s);
    EXPECT_FALSE(battle().isLive());
    ASSERT_TRUE(game.find<UI::CCBattleResultDlg>());
    EXPECT_EQ(unitsLeft(), units);
    game.tapButton("OnBtnBack");
    comeHome();

    // Nor do they follow the player who leaves while scouting, just before they are due.
    search();
    const int goldAtTheSearch = gold();
    battleScreen().SimulatePlaceCharacter();
    game.advance(1s);
    battleScreen().AutoSearchNext();
    // Both timers are now 0.2 s short: the placing has run 2.8 of its 3 s, the search 1.8 of its 2
    // s. The half second after the tap carries them past their due time while the player is
    // leaving.
    game.advance(1.8s).tapButton("onBack");
    game.advance(0.5s);
    EXPECT_EQ(gold(), goldAtTheSearch);
    comeHome();
    // Covers a timer that outlived the screen: at home it would cost gold or wake the battle
    // manager from idle.
    game.advance(5s);
    EXPECT_TRUE(isHome());
    EXPECT_EQ(battle().status(), Battle::BattleStatus::Idle);
    EXPECT_EQ(gold(), goldAtTheSearch);
}

TEST_F(BattleScreens, SurrenderRunningOutOfTimeAndLeavingWhileScoutingEachLeadHome) {
    startWithArmy();

    search();
    game.tapButton("onBack");
    comeHome();
    EXPECT_FALSE(game.find<UI::CCBattleResultDlg>());
    // Left running behind the clouds, the scouting countdown would begin a battle at home.
    game.advance(35s, 0.5s);
    EXPECT_EQ(battle().status(), Battle::BattleStatus::Idle);

    // A surrender in the two seconds between the end of time and the end of the battle ends it once: the result
    // stays until the player leaves it.
    search();
    deploy("Barbarian");
    // Steps of 0.25 s are short enough to stop within the countdown's last second, before the
    // battle ends by itself.
    game.runUntil([this] { return battleScreen().countdown() < 1; }, 200s, 0.25s);
    game.tapButton("onBack").screenshot("battle-surrender").tapButton("OnBtnOK");
    waitFor<UI::CCBattleResultDlg>("result");
    // Four seconds outlasts the two after which the time limit would end the battle too, so a
    // second ending would show here.
    game.advance(4s).screenshot("battle-defeat");
    EXPECT_TRUE(game.find<UI::CCBattleResultDlg>());
    EXPECT_FALSE(isHome());
    EXPECT_EQ(accounts().resultStars, 0);
    game.tapButton("OnBtnBack");
    comeHome();

    // Nobody lands a unit or taps a button this time: the clock alone must bring the player home,
    // and without a result.
    search();
    game.runUntil([this] { return isHome(); }, 250s, 0.25s);
    EXPECT_TRUE(isHome());
    EXPECT_FALSE(game.find<UI::CCBattleResultDlg>());
    // One of the ten Barbarians was landed, so all four kinds must still be in the army.
    EXPECT_EQ(game.model().localUser()->characters().size(), kArmy.size());
}

TEST_F(BattleScreens, AWonMissionShowsItsStarsAndOpensTheNext) {
    startWithArmy();
    UI::openDialog(UI::kBattleDialog);
    game.advance(1s);
    const auto* map = game.find<UI::CCLocalMap>();
    ASSERT_TRUE(map);
    EXPECT_TRUE(UI::CCLocalMap::isUnlock(game.model().GetNpcMission("NPC1")));
    EXPECT_FALSE(UI::CCLocalMap::isUnlock(game.model().GetNpcMission("NPC2")));
    // Kept for comparison: after the win the map must have selected another mission's button.
    const engine::MenuItem* first = map->selectedButton();

    game.tapButton("OnBtnBattle");
    travel();
    EXPECT_EQ(game.model().sceneMode(), Model::SceneMode::LocalBattle);
    // A mission has a fixed village, so there is no next opponent to look for.
    EXPECT_FALSE(game.findButton("onFindNext"));
    for (const auto& [kind, count] : kArmy)
        deploy(kind, count);
    game.advance(5s).screenshot("mission-fight");
    // Nobody gives up here; the fight runs to its own end, hence the longer limit.
    waitFor<UI::CCBattleResultDlg>("result", 240s);
    const int stars = accounts().resultStars;
    EXPECT_GE(stars, 1);
    game.advance(2s).screenshot("mission-result").tapButton("OnBtnBack");
    comeHome();
    game.settle();
    EXPECT_EQ(game.model().GetNpcMission("NPC1")->stars(), stars);

    UI::openDialog(UI::kBattleDialog);
    game.advance(1s).screenshot("mission-map-next");
    EXPECT_TRUE(UI::CCLocalMap::isUnlock(game.model().GetNpcMission("NPC2")));
    EXPECT_NE(game.find<UI::CCLocalMap>()->selectedButton(), first);
}

TEST_F(BattleScreens, AReplayFromTheAttackLogEndsAsTheRaidDid) {
    startWithArmy();
    raid(35s);
    // Copied, because the replay writes its outcome to the same fields, which are then compared
    // with this.
    const auto fought = std::tuple(accounts().resultStars, accounts().resultDestroyed);
    game.tapButton("OnBtnBack");
    comeHome();
    game.settle();

    UI::openDialog(UI::kAttackLogDialog);
    game.advance(1s).screenshot("log-attack");
    game.tap(buttonSaying("TID_BUTTON_REPLAY"));
    travel();
    ASSERT_TRUE(game.find<UI::PlaybackUILayer>());
    game.advance(3s).screenshot("replay");
    waitFor<UI::CCBattleResultDlg>("result", 120s);
    EXPECT_EQ(std::tuple(accounts().resultStars, accounts().resultDestroyed), fought);
    game.advance(1s).screenshot("replay-result").tapButton("OnBtnBack");
    comeHome();

    // Left at once, the replay's countdown does not follow the player home with its result.
    UI::openDialog(UI::kAttackLogDialog);
    game.advance(1s).tap(buttonSaying("TID_BUTTON_REPLAY"));
    travel();
    game.tapButton("onBack");
    comeHome();
    game.advance(60s, 0.5s);
    EXPECT_TRUE(isHome());
    EXPECT_FALSE(game.find<UI::CCBattleResultDlg>());
}

TEST_F(BattleScreens, AnAttackerIsAvengedAndVisitedFromTheDefenceLog) {
    startWithArmy();
    game.server.letBotAttack(game.uid());
    // Started again so that the game loads the log with the attack, which the server made up
    // behind its back.
    game.restart();

    UI::openDialog(UI::kDefenseLogDialog);
    game.advance(1s).screenshot("log-defense");
    game.tap(buttonSaying("TID_REVENGE"));
    // The question comes only in some cases, so it is confirmed if it is there.
    if (game.findButton("OnBtnOK"))
        game.screenshot("log-shield").tapButton("OnBtnOK");
    travel();
    ASSERT_TRUE(game.find<UI::BattleUILayer>());
    // A revenge goes for a battle from the log, so its id lies in the range of logged battles, and
    // the opponent cannot be skipped.
    EXPECT_GE(game.model().currentBattleId(), Model::kFirstLoggedBattleId);
    EXPECT_FALSE(game.findButton("onFindNext"));
    game.tapButton("onBack");
    comeHome();

    UI::openDialog(UI::kDefenseLogDialog);
    game.advance(1s).tap(rowPopup()).advance(0.5s).screenshot("log-popup");
    game.tap(buttonSaying("TID_VISIT_BUTTON"));
    travel();
    EXPECT_EQ(game.model().sceneMode(), Model::SceneMode::Visit);
    game.screenshot("log-visit");
}

TEST_F(BattleScreens, ALogRowActsOnItsOwnRecordAndAForgedRankOrLengthCannotHangIt) {
    // The attacker's recording ends later than any countdown can count.
    Battle::CommandSequence endless;
    Battle::CommandPacket& end = *endless.add_commands();
    end.set_command(Battle::Command_End);
    // 3e9 seconds is more than a 32-bit signed integer holds, 2147483647, so the countdown must be
    // limited before it becomes a whole number.
    end.set_time(3e9f);
    startWithArmy();
    game.server.letBotAttack(game.uid(), {.recording = Model::makeRecordChunk(endless.SerializeAsString(), 0)});
    game.restart();
    // A copy, not a reference: the log below gains records and is sorted again, which may move
    // what its front refers to.
    const Model::Data::BattleLog drawn = game.model().localUser()->BattleLog().front();

    // Another player's record claims a troop of a level that no table has.
    kro::BattleLog forged;
    forged.set_battle_id(drawn.battleId + 1);
    // A minute older than the real attack, so sorting by time does not put the two level.
    forged.set_battle_time(drawn.battleTime - 60);
    forged.set_type(Model::Data::BattleLog::kAttack);
    forged.set_user_id(drawn.opponentId);
    forged.set_user_name("Forger");
    forged.set_user_exp(0);
    forged.set_user_trophy(0);
    kro::BattleResult& result = *forged.mutable_result();
    result.set_damage(10);
    result.set_stars(0);
    result.set_trophy(0);
    kro::Troop& troop = *result.add_used_troops();
    troop.set_weapon_id(Model::Data::gGetTroopTypeID("Barbarian"));
    // Fits the field, but drawing one mark for each level would mean two billion sprites.
    troop.set_weapon_level(2'000'000'000);
    troop.set_amount(3);
    game.village().AddBattleLog(forged, /*sort=*/true);
    UI::openDialog(UI::kAttackLogDialog);
    game.advance(1s).screenshot("log-forged");
    // Counts the sprites on screen that use the level mark's frame. They must stay within the
    // Barbarian's highest level plus one, whatever level the record claims.
    int marks = 0;
    for (const engine::Sprite* sprite : game.findAll<engine::Sprite>())
        marks += sprite->getDisplayFrame() == engine::SpriteFrameCache::shared().get("ui/ui_3/025");
    EXPECT_LE(marks, game.model().characterConfigOfName("Barbarian")->maxLevel() + 1);
    game.tap(buttonSaying("TID_DEFENSE_LOG")).advance(1s);

    // A newer record arrives under the open page; the row's revenge still goes for the record that it shows.
    kro::BattleLog newer = forged;
    // An id of its own and a time a minute later than the real attack, so the newer record takes
    // the place ahead of it. A row that found its record by position would now act on the wrong
    // one.
    newer.set_battle_id(drawn.battleId + 2);
    newer.set_battle_time(drawn.battleTime + 60);
    newer.set_type(Model::Data::BattleLog::kDefense);
    newer.set_revenge_id(0);
    game.village().AddBattleLog(newer, /*sort=*/true);
    game.tap(buttonSaying("TID_REVENGE"));
    if (game.findButton("OnBtnOK"))
        game.tapButton("OnBtnOK");
    // Read from the request the server received, as the screen alone would not show which battle
    // the revenge named.
    const auto searches = game.server.requests(FrameType::SearchOpponent);
    ASSERT_FALSE(searches.empty());
    kro::ReqSearchOpponent asked;
    ASSERT_TRUE(asked.ParseFromString(searches.back().body));
    EXPECT_EQ(asked.battle_id(), drawn.battleId);
    travel();
    game.tapButton("onBack");
    comeHome();

    // Its replay counts down no longer than a battle lasts, and does not end at once.
    UI::openDialog(UI::kDefenseLogDialog);
    game.advance(1s).tap(buttonSaying("TID_BUTTON_REPLAY"));
    travel();
    game.advance(5s);
    ASSERT_TRUE(game.find<UI::PlaybackUILayer>());
    // Five seconds in, the countdown must lie near a full battle: neither the recording's huge
    // length nor a value that ends the replay at once.
    EXPECT_THAT(game.find<UI::PlaybackUILayer>()->countdown(),
                testing::AllOf(testing::Le(UI::kBattleSeconds + 1), testing::Gt(UI::kBattleSeconds - 10)));
    EXPECT_FALSE(game.find<UI::CCBattleResultDlg>());
    game.tapButton("onBack");
    comeHome();
}

TEST_F(BattleScreens, AJoinRequestThatCannotBeAnsweredStaysInTheMailbox) {
    startWithArmy();
    kro::InboxItem request;
    // Type 4 is the join request, the same type that must be gone from the inbox once one has been
    // answered.
    request.set_msg_type(4);
    request.set_msg_time(1);
    request.set_msg_from("");
    request.set_msg_subject("");
    request.set_msg_content("Thistle asks to join your union.");
    request.set_msg_attr("100099");
    // Put straight into the client's inbox, so the server knows nothing of it.
    game.model().inbox().push_back(request);

    UI::openDialog(UI::kMailboxDialog);
    game.tap(buttonSaying("TID_AGREE")).advance(1s);
    EXPECT_TRUE(game.find<UI::CCLogDlg>());
    // Mailbox and mail both stay and no request goes out, so the player does not lose a request
    // that was never answered.
    EXPECT_EQ(game.model().inbox().size(), 1U);
    EXPECT_FALSE(game.showsText(Utilities::getStringByTID("TID_ADDED_0925_31")));
    EXPECT_TRUE(game.server.requests(FrameType::ApproveJoinRequest).empty());
}

TEST_F(BattleScreens, AMailsAwardIsClaimedAndAJoinRequestAnswered) {
    startWithMailAndApplicant();
    ASSERT_EQ(UI::CCLogDlg::numOfInBox(), 2);

    UI::openDialog(UI::kMailboxDialog);
    game.advance(1s).screenshot("mailbox");
    EXPECT_TRUE(game.showsText("Thistle"));
    // This counts mails not yet seen: two before the mailbox was opened, none after, though
    // neither mail has been dealt with.
    EXPECT_EQ(UI::CCLogDlg::numOfInBox(), 0);
    const int gold = serverGold();
    game.tap(buttonSaying("TID_CLAIM")).roundTrip().advance(0.5s);
    EXPECT_TRUE(game.showsText(Utilities::getStringByTID("TID_ADDED_0925_30")));
    EXPECT_EQ(serverGold(), gold + 500);

    // Opened again, since the claim closed the mailbox.
    UI::openDialog(UI::kMailboxDialog);
    game.tap(buttonSaying("TID_AGREE")).roundTrip().advance(0.5s);
    EXPECT_EQ(game.server.requests(FrameType::ApproveJoinRequest).size(), 1U);
    EXPECT_TRUE(std::ranges::none_of(game.model().inbox(), [](const auto& mail) { return mail.msg_type() == 4; }));
}

TEST_F(BattleScreens, TheLogsBadgeCountsTheMailsNotSeenYetAndNotTheMailsLeftToClaim) {
    const std::vector<Server::Award> sack{{Server::Award::kResource, kGoldType, 500}};
    startWithArmy([&](Server::PlayerEditor& player) {
        player.mail("A sack of gold.", sack).mail("Another sack of gold.", sack).giftMail("A parcel.", "ACORN", sack);
    });
    EXPECT_EQ(logBadge(), "3");

    // Looking at the mailbox sees all three; a parcel that comes meanwhile is not listed, and so not seen.
    game.tapButton("showLogDlg").advance(1s);
    tapTab(UI::CCLogDlg::kMailboxPage);
    game.advance(5s);
    game.server.edit(game.uid(),
                     [&](Server::PlayerEditor& player) { player.giftMail("A late parcel.", "ACORN", sack); });
    game.advance(1s).settle();
    // Three from the start and the late parcel.
    EXPECT_EQ(game.model().inbox().size(), 4U);

    game.tap(buttonSaying("TID_CLAIM")).roundTrip().advance(0.5s).settle();
    // One of four claimed leaves three: two that were seen, which the badge ignores, and the late
    // parcel, which makes it 1.
    ASSERT_EQ(game.model().inbox().size(), 3U);
    EXPECT_EQ(logBadge(), "1") << "two mails wait to be claimed, but only the late parcel is new";
    game.screenshot("home-log-badge");
    // What has been seen must outlast a restart; otherwise the badge would read 3 again.
    game.restart();
    EXPECT_EQ(logBadge(), "1");
}

TEST_F(BattleScreens, AMailTappedAgainAsTheMailboxGoesIsAnsweredOnce) {
    startWithMailAndApplicant();
    const int gold = serverGold();

    // Each answer closes the mailbox; a second tap on the same row falls on it on its way out.
    for (const char* answer : {"TID_CLAIM", "TID_AGREE"}) {
        UI::openDialog(UI::kMailboxDialog);
        game.advance(1s);
        const engine::MenuItem& button = buttonSaying(answer);
        // No time passes between the taps by the test's own doing, so the second falls on the same
        // button before the mailbox has gone.
        game.tap(button).tap(button).advance(0.5s).settle();
        EXPECT_FALSE(game.find<UI::CCLogDlg>()) << answer;
    }
    EXPECT_EQ(game.server.requests(FrameType::ReceiveAwards).size(), 1U);
    EXPECT_EQ(game.server.requests(FrameType::ApproveJoinRequest).size(), 1U);
    EXPECT_EQ(game.nativeDialog(), "") << "the server has refused no second answer";
    // Added once: a claim answered twice would show as 1000, and a client that counted it twice
    // would differ from the server.
    EXPECT_EQ(serverGold(), gold + 500);
    EXPECT_EQ(game.model().localUser()->resources()->gold(), serverGold());
}

TEST_F(BattleScreens, ANewcomerFollowsTheGuideToTheRaidAndHome) {
    // Starts without the army and the seed of the other tests; everything the raid needs comes
    // from following the guide.
    game.startAsNewcomer();
    GuideSteps(game).followThrough("Bramble");
}

}  // namespace
}  // namespace kro::Testing
