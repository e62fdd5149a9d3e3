/*
 * Plays scenarios on the home screen against a local server: the player is set up there, the game
 * starts, buttons and cells are tapped, game time is moved on, and the screen is compared with the
 * player model. HomeScenario holds the shared steps, chiefly reading the bar of actions and
 * matching the labels at the top with the model. Amounts and the bar take time to settle, so the
 * helpers let time pass before they read or tap. Several scenarios end with a restart and repeat
 * their checks, so a result has to outlive the running game and not just its screen.
 */
#include <cstdlib>

#include "Around/AppGlobal.h"
#include "Components/Common/GameComponent.h"
#include "Components/ComponentNames.h"
#include "KroFramework/Core/Entity.h"
#include "KroFramework/Utilities/Texts.h"
#include "Model/Net/FrameType.h"
#include "Model/Snapshots/PlayerData.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/Layers/CloudsLayer.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UI/Dialogs/Army/CCBarrackDlg.h"
#include "Scene/Game/UI/Dialogs/Battle/CCLogDlg.h"
#include "Scene/Game/UI/Dialogs/Building/CCBuildingInfoDlg.h"
#include "Scene/Game/UI/Dialogs/Generic/CCUseGemsDlg.h"
#include "Scene/Game/UI/Dialogs/Progress/Account/CCSettingDlg.h"
#include "Scene/Game/UI/Home/CCPopDefenseLogDlg.h"
#include "Scene/Game/UI/Home/CCWarningAttackDlg.h"
#include "Scene/Game/UI/Home/SelfUILayer.h"
#include "Scene/Game/UIBridge/UINames.h"
#include "Tests/Support/GameDriver.h"

namespace kro::Testing {
namespace {

using namespace Game;
using namespace Game::Components;
using namespace std::chrono_literals;
using Model::BuildingStatus;
using Model::ResourceType;
using testing::ElementsAre;
using Utilities::strSpaceNum;

/// The longest count of an amount, and the late set of gold after it.
constexpr auto kCountSettles = 1.5s;
// A frame length for advance where a result must not depend on the number of frames: half a second
// is 15 of these.
constexpr GameDriver::Seconds kSlowFrame{1.0 / 30};

// The helpers look into the running game, so a scenario calls start before it uses them.
class HomeScenario : public Scenario {
protected:
    // The fixture is built before the test body runs, so the language is in the options by the
    // time start launches the game. Without KRO_LANG the options stay as they are.
    HomeScenario() {
        // For looking at the screen in another language.
        if (const char* language = std::getenv("KRO_LANG"))
            game.options.java.language = language;
    }

    // Obstacles are removed before the scenario's own setup runs, so one that the setup adds
    // itself stays, like the rock to be cleared further down. The setup is captured by value, so
    // the lambda does not depend on the caller's object.
    void start(const Server::LocalServer::Setup& setup) {
        game.start([setup](Server::PlayerEditor& player) { setup(player.removeObstacles()); });
    }

    // Throws instead of returning null, so a missing screen ends the test with a message and not
    // with a crash. The reference is to the screen that is up now; coming back from a visit brings
    // a new one.
    UI::SelfUILayer& hud() const {
        auto* hud = game.find<UI::SelfUILayer>();
        if (!hud)
            throw std::runtime_error("the home screen is not up");
        return *hud;
    }

    // Gives the point that tap and drag take for a cell, so scenarios can name places by the same
    // cells they build on.
    engine::Point at(Cell cell) const { return game.positionOfCell(cell.toPoint()); }

    // Compares whole texts: "360" is not found in "1360". It says nothing about where the text
    // stands, so a scenario should pick amounts that are unlikely to appear elsewhere.
    bool showsExactly(const std::string& text) const { return std::ranges::count(game.texts(), text) > 0; }

    /// What the top of the screen says is what the model holds.
    void expectLabelsMatchTheModel() {
        // Amounts count towards their new value in steps, so labels read at once could show a
        // number in between.
        game.advance(kCountSettles);
        const Model::UserData& player = *game.model().localUser();
        EXPECT_TRUE(showsExactly(strSpaceNum(player.resources()->gold()))) << player.resources()->gold();
        EXPECT_TRUE(showsExactly(strSpaceNum(player.resources()->elixir()))) << player.resources()->elixir();
        EXPECT_TRUE(showsExactly(strSpaceNum(player.resources()->gems()))) << player.resources()->gems();
        int idle = 0;
        // The call returns the total and writes the idle workers into its argument, so it has to
        // come before the text is built. With two workers, both busy, the label reads "0/2".
        const int total = player.workerBuildingNum(idle);
        EXPECT_TRUE(showsExactly(std::to_string(idle) + '/' + std::to_string(total)));
        EXPECT_TRUE(showsExactly(std::to_string(player.trophies())));
        EXPECT_TRUE(showsExactly(player.userName()));
    }

    /// The buttons of the bar of actions that stand on the screen, left to right, once they have come to rest.
    std::vector<std::string> shownActions() {
        game.advance(0.5s);
        // The x coordinate comes first in the pair, so sorting the pairs orders the buttons from
        // left to right.
        std::vector<std::pair<float, std::string>> shown;
        for (const engine::MenuItem* button : game.findAll<engine::MenuItem>()) {
            const engine::Point corner = button->convertToWorldSpace({});
            // Three conditions pick the buttons: visible, with the lower corner above the bottom
            // edge of the screen, and in the same menu as the information button. Without the last
            // one, buttons of other menus would slip into the list.
            if (button->isShown() && corner.y > 0 && button->getParent() == actionMenu())
                shown.emplace_back(corner.x, button->getHandlerName());
        }
        std::ranges::sort(shown);
        std::vector<std::string> names;
        for (const auto& [x, name] : shown)
            names.push_back(name);
        return names;
    }

    // Finds the bar through its information button, whether or not that button is visible. This
    // matters for selections that do not offer information, such as a rock with OnBtnCleaning
    // alone. Without such a button the result is null, and shownActions comes out empty for
    // buttons that have a parent.
    engine::Node* actionMenu() const {
        for (const engine::MenuItem* button : game.findAll<engine::MenuItem>()) {
            if (button->getHandlerName() == "OnBtnInfo")
                return button->getParent();
        }
        return nullptr;
    }

    /// Taps a button of the bar once the bar has come to rest: while it moves, taps do nothing.
    GameDriver& press(std::string_view action) { return game.advance(0.5s).tapButton(action); }

    /// Taps the confirming button of the use-gems dialog on top.
    void payGems() { game.tapButton("OnBtnFinishNow").advance(1s); }
};

TEST_F(HomeScenario, TheTopOfTheScreenFollowsTheModelThroughACollectionAndABoost) {
    start([](auto& player) {
        player.name("Hazel").trophies(321).gold(1000).level("Gold Mine", 4).produced("Gold Mine", 700);
    });
    expectLabelsMatchTheModel();
    game.screenshot("home");

    // The first tap collects what is stored, and the second selects the mine.
    game.tapBuilding("Gold Mine").advance(1s).tapBuilding("Gold Mine");
    EXPECT_THAT(shownActions(), ElementsAre("OnBtnInfo", "OnBtnBoost", "OnBtnCollect")) << "it is at its highest level";
    game.screenshot("home-gold-mine");
    // Taken after the first collection, so the comparison below sees just what the mine makes in
    // the next minute, played in frames of one second.
    const int gold = game.model().localUser()->resources()->gold();
    game.advance(1min, 1s).tapButton("OnBtnCollect");
    EXPECT_GT(game.model().localUser()->resources()->gold(), gold);
    expectLabelsMatchTheModel();

    // The id is kept in a variable because the same mine is asked for its boost again after the
    // restart.
    const int mine = game.building("Gold Mine").id();
    const int gems = game.model().localUser()->resources()->gems();
    press("OnBtnBoost");
    EXPECT_GT(game.model().localUser()->boostRemainTime(mine), 0) << "a few gems are paid without asking";
    EXPECT_LT(game.model().localUser()->resources()->gems(), gems);
    expectLabelsMatchTheModel();

    // The boost and the amounts have to come back with the player, not merely stay in the memory
    // of the running game.
    game.restart();
    expectLabelsMatchTheModel();
    EXPECT_GT(game.model().localUser()->boostRemainTime(mine), 0);
}

TEST_F(HomeScenario, CountsRunOnTheClockAndEndOnTheNewestAmount) {
    start([](auto& player) { player.gold(1000).elixir(1000); });
    game.advance(kCountSettles);
    // The amounts below are handed straight to the screen and not earned, so the checks compare
    // with these numbers and not with the model.
    UI::SelfUILayer& screen = hud();

    // 100 steps of 2, whatever the length of the frames.
    screen.DrawUserCurRes(ResourceType::Gold, 1250);
    game.advance(0.5s, kSlowFrame);
    EXPECT_FALSE(showsExactly(strSpaceNum(1250)));
    // Now 1.05 s have passed and the count is over. A hundred steps of 2 lead from 1000 to 1200
    // only, so this also checks that the end sets the exact 1250.
    game.advance(0.55s, kSlowFrame);
    EXPECT_TRUE(showsExactly(strSpaceNum(1250)));

    // A second change while the first counts: the first count's end already shows the newest amount.
    screen.DrawUserCurRes(ResourceType::Gold, 2000);
    game.advance(0.5s);
    screen.DrawUserCurRes(ResourceType::Gold, 1100);
    // The first count is now 1.05 s old and has ended, while the second is 0.55 s old and still
    // under way. Had the first ended on its own target, 2000 would be on the screen.
    game.advance(0.55s);
    EXPECT_TRUE(showsExactly(strSpaceNum(1100)));
    screen.DrawUserCurRes(ResourceType::Elixir, 1500);
    game.advance(0.2s);
    // The new target comes 0.2 s into the count to 1500 and lies below it, so the older count must
    // not leave its 1500 behind.
    screen.DrawUserCurRes(ResourceType::Elixir, 1490);
    game.advance(kCountSettles);
    EXPECT_TRUE(showsExactly(strSpaceNum(1490))) << "two counts of elixir run at once and end on the newest";
    EXPECT_TRUE(showsExactly(strSpaceNum(1100)));
}

TEST_F(HomeScenario, TheBarAndTheMenusOpenTheirDialogsAndTheBarComesBackAfterwards) {
    // The setup counts levels from 0, so the 2 given here is the level 3 named in the message
    // below.
    start([](auto& player) { player.develop(3).level("Barrack", 2).fillStores(); });
    game.tapBuilding("Barrack");
    const std::vector<std::string> barrack{"OnBtnInfo", "OnBtnUpgrade", "OnBtnTraining"};
    // An assertion that stops the test, because each later check compares the bar with this same
    // list.
    ASSERT_EQ(shownActions(), barrack) << "a barrack at level 3 has no boost yet";

    // Closes the dialog on top and checks that the barrack's buttons are back, which means that it
    // is still selected. The argument is only the text that tells which dialog a failure belongs
    // to.
    const auto closeAndExpectTheBar = [&](const char* what) {
        game.tapButton("OnBtnClose").advance(1s);
        EXPECT_EQ(shownActions(), barrack) << what;
    };
    press("OnBtnInfo");
    EXPECT_NE(game.find<UI::CCBuildingInfoDlg>(), nullptr);
    closeAndExpectTheBar("after the information");
    press("OnBtnTraining");
    EXPECT_NE(game.find<UI::CCBarrackDlg>(), nullptr);
    game.screenshot("home-barrack");
    closeAndExpectTheBar("after the training");
    game.tapButton("showSettingDlg");
    EXPECT_NE(game.find<UI::CCSettingDlg>(), nullptr);
    closeAndExpectTheBar("after the settings");

    // Without troops a notice appears and there is no dialog to close, so the bar is checked
    // directly.
    game.tapButton("showBattleDlg").advance(0.5s);
    // The notice is looked up by its text id, so the check also holds when KRO_LANG changes the
    // language.
    EXPECT_TRUE(game.showsText(Utilities::getStringByTID("TID_NO_TROOPS"))) << "there is nobody to send";
    EXPECT_EQ(shownActions(), barrack);

    game.tapButton("showLogDlg");
    EXPECT_NE(game.find<UI::CCLogDlg>(), nullptr);
    closeAndExpectTheBar("after the log");
}

TEST_F(HomeScenario, AWallRowShortOfGoldAndOfWorkersIsOfferedBothAndGoesUp) {
    start([](auto& player) {
        // Two upgrades of an hour occupy both workers, and 50 gold is less than the 360 the row
        // costs, so the two shortages can be met one after the other.
        player.level("Town Hall", 2).gold(50).gems(500).upgrading("Gold Mine", 1h).upgrading("Elixir Pump", 1h);
        for (const int x : {40, 41, 42})
            player.addBuilding("Wall", 0, x, 41);
        // Its next level needs a higher town hall, so the row's price leaves it out.
        player.addBuilding("Wall", 2, 43, 41);
    });
    EXPECT_TRUE(showsExactly("0/2"));
    game.tap(at({40, 41}));
    EXPECT_THAT(shownActions(), ElementsAre("OnBtnInfo", "OnBtnSelectWall", "OnBtnUpgrade"));
    press("OnBtnSelectWall");
    // The selection takes in all four walls, although the price below counts just the three that
    // can go up.
    EXPECT_EQ(currentPlayground()->selectedBuildings().size(), 4u);
    EXPECT_THAT(shownActions(), ElementsAre("OnBtnRotation", "OnBtnUpgrade"));
    EXPECT_TRUE(showsExactly("360")) << "three walls at 120 gold each";
    game.screenshot("home-wall-row");

    press("OnBtnUpgrade");
    ASSERT_NE(game.find<UI::CCUseGemsDlg>(), nullptr);
    game.screenshot("home-missing-gold");
    payGems();
    // The gems buy exactly what is missing: 310 gold on top of the 50. Nothing has been spent on
    // the walls yet.
    EXPECT_EQ(game.model().localUser()->resources()->gold(), 360);
    EXPECT_THAT(shownActions(), ElementsAre("OnBtnRotation", "OnBtnUpgrade")) << "the upgrade waits for the next tap";

    // The gold is enough now, so this tap gets as far as the missing worker and brings up the
    // second offer.
    press("OnBtnUpgrade");
    ASSERT_NE(game.find<UI::CCUseGemsDlg>(), nullptr);
    game.screenshot("home-no-worker");
    payGems();
    expectLabelsMatchTheModel();
    // Looks the wall up in the current playground at each call, so it can be used again after the
    // restart. The cell must hold a building, as the result is used without a check.
    const auto levelAt = [](Cell cell) {
        return currentPlayground()
            ->getBuildingEntityInBlock(cell, BuildingModel::Buildings)
            ->entity()
            ->property(ENTITY_PROPERTY_LEVEL);
    };
    for (const int x : {40, 41, 42})
        EXPECT_EQ(levelAt({x, 41}), 1) << x;
    // The fourth wall was selected with the others but keeps its level, as it was not part of the
    // price.
    EXPECT_EQ(levelAt({43, 41}), 2);

    game.restart();
    for (const int x : {40, 41, 42})
        EXPECT_EQ(levelAt({x, 41}), 1) << x;
    expectLabelsMatchTheModel();
}

TEST_F(HomeScenario, WorkIsCancelledAndFinishedATrapRearmedABowReloadedAndARockCleared) {
    start([](auto& player) {
        player.fillStores().gems(1000).level("Town Hall", 4);
        player.addBuilding("Cannon", 0, 44, 44);
        player.addBuilding("Bow", 0, 44, 40);
        player.addBuilding("Mine", 0, 40, 40);
        player.addObstacle("stone_3_01", 40, 44);
        // These calls refer to buildings by name, so they come after the cannon, the bow and the
        // mine have been added.
        player.upgrading("Cannon", 1h).upgrading("Gold Mine", 1h).ammunition("Bow", 0).health("Mine", 0);
    });
    // Used up to the restart only; after it the player is fetched from the model again.
    const Model::UserData& me = *game.model().localUser();

    game.tapBuilding("Cannon");
    EXPECT_THAT(shownActions(), ElementsAre("OnBtnInfo", "OnBtnCancel", "OnBtnImmediately"));
    // Cancelling asks first, so the upgrade stops only once OnBtnOK is tapped.
    press("OnBtnCancel").screenshot("home-cancel").tapButton("OnBtnOK").advance(1s);
    EXPECT_EQ(game.entity("Cannon").property(ENTITY_PROPERTY_BUILDING_STATUS), BuildingStatus::Normal);
    EXPECT_THAT(shownActions(), ElementsAre("OnBtnInfo", "OnBtnEmbedStone", "OnBtnUpgrade"));

    game.tapBuilding("Gold Mine");
    press("OnBtnImmediately").screenshot("home-finish-now");
    payGems();
    EXPECT_EQ(game.entity("Gold Mine").property(ENTITY_PROPERTY_BUILDING_STATUS), BuildingStatus::Normal);
    expectLabelsMatchTheModel();

    ResourceType rearm = ResourceType::None;
    // The call also writes the kind of resource into its argument, but only the cost matters here.
    // It has to be above zero first, or the zero after the repair would prove nothing.
    ASSERT_GT(me.repairTrapsCost(rearm), 0);
    game.tapBuilding("Mine");
    EXPECT_THAT(shownActions(), ElementsAre("OnBtnInfo", "OnBtnRepair")) << "a spent trap cannot go up a level";
    press("OnBtnRepair").advance(1s);
    EXPECT_EQ(me.repairTrapsCost(rearm), 0);

    game.tapBuilding("Bow");
    EXPECT_THAT(shownActions(), ElementsAre("OnBtnInfo", "OnBtnRepairBow", "OnBtnEmbedStone", "OnBtnUpgrade"));
    game.screenshot("home-bow");
    press("OnBtnRepairBow").advance(1s);
    // The setup left the bow with 0, so the 300 come from the reload.
    EXPECT_EQ(game.entity("Bow").property(ENTITY_PROPERTY_BOW_BULLET), 300);

    // The rock is an obstacle and not a building, so it is tapped by the cell it was put on.
    game.tap(at({40, 44}));
    EXPECT_THAT(shownActions(), ElementsAre("OnBtnCleaning"));
    press("OnBtnCleaning").advance(1s);
    EXPECT_THAT(shownActions(), testing::IsEmpty());
    int idle = 0;
    EXPECT_EQ(me.workerBuildingNum(idle) - idle, 1) << "a worker clears the rock";
    expectLabelsMatchTheModel();

    // Restarts while the rock is still being cleared, so the last check also shows that the work
    // goes on across a restart.
    game.restart();
    expectLabelsMatchTheModel();
    EXPECT_EQ(game.entity("Cannon").property(ENTITY_PROPERTY_BUILDING_STATUS), BuildingStatus::Normal);
    EXPECT_EQ(game.model().localUser()->repairTrapsCost(rearm), 0);
    EXPECT_EQ(game.entity("Bow").property(ENTITY_PROPERTY_BOW_BULLET), 300);
    game.advance(30s, 1s);
    EXPECT_THAT(game.model().localUser()->obstacles(), testing::IsEmpty()) << "the rock has been cleared";
}

TEST_F(HomeScenario, APlacementShortOfGoldAndOfWorkersIsOfferedBothAndIsFinishedWithGems) {
    start([](auto& player) {
        player.level("Town Hall", 2).gold(0).gems(500).upgrading("Gold Mine", 1h).upgrading("Elixir Pump", 1h);
    });
    // Orders a cannon as the shop would, drags it from the cell where it appears to the wanted one
    // and confirms the place. The drag has to start at the new building's own cell, which is read
    // from the selection.
    const auto order = [this] {
        GameScene::currentScene()->sendMessage(UI::MESSAGE_DIALOG_SHOPDLG_ITEM,
                                               {{UI::PARAMETER_SHOPITEMNAME, "Cannon"}});
        game.drag(at(currentPlayground()->selectedBuildings().at(0)->cell()), at({44, 44}));
        // The button is reached through the parent of a doAction button and picked there by its
        // tag, 0, rather than by its handler name.
        game.tap(*game.findButton("doAction")->getParent()->getChildByTag(0));
    };
    order();
    ASSERT_NE(game.find<UI::CCUseGemsDlg>(), nullptr) << "the gold comes first";
    game.screenshot("home-placement-gold");
    payGems();
    // The order is not repeated in between: paying for the gold leads straight to the offer for
    // the worker.
    ASSERT_NE(game.find<UI::CCUseGemsDlg>(), nullptr) << "then the worker, at the same place without asking again";
    payGems();
    ASSERT_EQ(game.model().localUser()->BuildingsNum("Cannon"), 1);
    EXPECT_EQ(game.building("Cannon").info().position().x(), 44);

    // Tapping another cell first drops the selection left from the placement, so the tap on the
    // cannon selects it afresh.
    game.advance(1s).tap(at({36, 36})).advance(1s).tapBuilding("Cannon").screenshot("home-placed");
    // A building still under construction offers neither information nor an upgrade, just the two
    // ways to end the work.
    EXPECT_THAT(shownActions(), ElementsAre("OnBtnCancel", "OnBtnImmediately"));
    press("OnBtnImmediately");
    payGems();
    EXPECT_EQ(game.entity("Cannon").property(ENTITY_PROPERTY_BUILDING_STATUS), BuildingStatus::Normal);
    expectLabelsMatchTheModel();

    game.restart();
    EXPECT_EQ(game.entity("Cannon").property(ENTITY_PROPERTY_BUILDING_STATUS), BuildingStatus::Normal);
    expectLabelsMatchTheModel();
}

TEST_F(HomeScenario, ALoginDuringARaidCountsDownAndTheRaidPopsUpOnce) {
    start([](auto&) {});
    const std::string raider = game.server.bots().front();
    game.server.letBotAttack(game.uid());
    game.server.refuse(FrameType::UserLogin, 31);

    game.settle();
    AppGlobal::s_inst->ReloadGameScene();
    game.runUntil([this] { return game.find<UI::CCWarningAttackDlg>() != nullptr; }, 30s);
    game.advance(0.3s).screenshot("home-under-attack").advance(0.7s);
    // The two waits add up to one second since the warning was found, and the countdown then
    // stands at 209 seconds.
    EXPECT_TRUE(showsExactly(Utilities::getTime2BySec(209)));
    // Nothing is tapped here: the game has to keep trying to log in by itself until the server
    // lets it in.
    game.runUntil([this] { return game.isInGame(); }, 60s, 100ms).waitForVillage();

    game.runUntil([this] { return game.find<UI::CCPopDefenseLogDlg>() != nullptr; }, 10s);
    game.screenshot("home-defence-popup");
    EXPECT_TRUE(showsExactly(game.model().localUser()->BattleLog().front().opponentName));
    game.tapButton("OnBtnClose").advance(1s);
    EXPECT_EQ(game.find<UI::CCPopDefenseLogDlg>(), nullptr);

    // A second login with the same raid in the log must not bring the popup back; the two seconds
    // give it time to appear if it would.
    game.restart().advance(2s);
    EXPECT_EQ(game.find<UI::CCPopDefenseLogDlg>(), nullptr) << "a raid pops up once";
    EXPECT_TRUE(showsExactly("1")) << "the log's badge still counts it";
    (void)raider;
}

TEST_F(HomeScenario, ARaidThatOutlastsTheCountdownIsWarnedOfAgain) {
    start([](auto&) {});
    // Ten seconds apart, this many refusals go on after the first warning has counted down.
    constexpr int kRefusals = 24;
    // From the first refusal to the last there are 23 gaps of ten seconds, 230 in all, which is
    // longer than the 211 seconds allowed below for the first warning to go.
    game.server.refuse(FrameType::UserLogin, 31, kRefusals);
    // Long frames keep minutes of waiting short: 211 seconds take 844 of them.
    constexpr GameDriver::Seconds kLongFrame{0.25};

    game.settle();
    AppGlobal::s_inst->ReloadGameScene();
    game.runUntil([this] { return game.find<UI::CCWarningAttackDlg>() != nullptr; }, 30s);
    // A weak reference becomes empty when the dialog is destroyed, so the wait below can test it;
    // a plain pointer would be left dangling.
    const engine::WeakRef<UI::CCWarningAttackDlg> first = game.find<UI::CCWarningAttackDlg>();
    game.runUntil([&] { return !first; }, 211s, kLongFrame);
    EXPECT_FALSE(game.isInGame());
    // The next refusal warns again, with one warning at a time.
    game.runUntil([this] { return game.find<UI::CCWarningAttackDlg>() != nullptr; }, 20s, kLongFrame);
    EXPECT_EQ(game.findAll<UI::CCWarningAttackDlg>().size(), 1U);

    game.runUntil([this] { return game.isInGame(); }, 60s, kLongFrame).waitForVillage();
    // One login at the start, 24 refused and one accepted make 26. Any extra attempt would break
    // the count.
    EXPECT_EQ(game.server.requests(FrameType::UserLogin).size(), 1U + kRefusals + 1U);
}

TEST_F(HomeScenario, AVisitShowsTheOwnPurseOverTheOtherVillageAndTheWayHome) {
    start([](auto& player) { player.gold(1234); });
    const std::string neighbour = game.server.bots().front();
    GameScene::currentScene()->sendMessage(UI::MESSAGE_UI_VISIT, {{Model::Data::PARAMETER_USERID, neighbour}});
    // The clouds cover the journey, so the other village is there once they are gone. The extra
    // time lets the amounts finish counting.
    game.runUntil([] { return !GameScene::currentScene()->clouds()->isVisible(); }, 60s, 200ms).advance(kCountSettles);
    ASSERT_EQ(game.model().sceneMode(), Model::SceneMode::Visit);
    game.screenshot("home-visit");
    EXPECT_TRUE(showsExactly(strSpaceNum(1234)));
    EXPECT_TRUE(showsExactly(game.model().localUser()->userName())) << "whose village it is";
    EXPECT_EQ(game.findButton("showShopDlg_main"), nullptr);
    EXPECT_EQ(game.findButton("showBattleDlg"), nullptr);
    EXPECT_EQ(game.findButton("showmatchdlg"), nullptr);

    // The current playground is the neighbour's by now, so the town hall is searched for among the
    // buildings of that village.
    for (const auto& building : currentPlayground()->buildings()) {
        if (building->entity()->property(ENTITY_PROPERTY_NAME) == "Town Hall")
            game.tap(*building->entity());
    }
    EXPECT_THAT(shownActions(), ElementsAre("OnBtnInfo")) << "nothing but information in another village";
    game.tapButton("OnBtnGoHome");
    // Waits for the home mode and for the game to be running, and then for the village, before
    // buttons of the home screen are looked up.
    game.runUntil([this] { return game.model().sceneMode() == Model::SceneMode::Home && game.isInGame(); }, 60s, 200ms)
        .waitForVillage();
    EXPECT_NE(game.findButton("showShopDlg_main"), nullptr);
}

TEST_F(HomeScenario, TheWheelComesWithTheHomeScreenThatFollowsTheTownHallReachingItsLevel) {
    // The upgrade has 30 seconds left, so the minute played below is enough to finish it.
    start([](auto& player) { player.level("Town Hall", 1).upgrading("Town Hall", 30s); });
    const auto wheelShown = [this] { return game.findButton("OnBtnRoulette") != nullptr; };
    EXPECT_FALSE(wheelShown()) << "the wheel waits for the next level of the town hall";

    game.advance(1min, 1s).settle();
    // The level must have been reached for certain, or the missing wheel in the next check would
    // say nothing.
    ASSERT_EQ(game.model().localUser()->townHallLevel(), 2);
    EXPECT_FALSE(wheelShown()) << "the home screen sets the wheel as it comes up, and it has been up all along";

    // Any way back home brings a new home screen: here the way back from a visit.
    GameScene::currentScene()->sendMessage(UI::MESSAGE_UI_VISIT,
                                           {{Model::Data::PARAMETER_USERID, game.server.bots().front()}});
    game.runUntil([] { return !GameScene::currentScene()->clouds()->isVisible(); }, 60s, 200ms);
    ASSERT_EQ(game.model().sceneMode(), Model::SceneMode::Visit);
    EXPECT_FALSE(wheelShown()) << "not in another village";
    game.tapButton("OnBtnGoHome");
    game.runUntil([this] { return game.model().sceneMode() == Model::SceneMode::Home && game.isInGame(); }, 60s, 200ms)
        .waitForVillage();
    EXPECT_TRUE(wheelShown());
    game.screenshot("home-wheel");
}

}  // namespace
}  // namespace kro::Testing
