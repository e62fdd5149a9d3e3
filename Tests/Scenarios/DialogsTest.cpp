/*
 * Opens dialogs over a running village and checks how they stack, take taps, answer their
 * callbacks, dim what lies below and fit their panels. Most of the flow goes through the fixture:
 * a callback made by note writes a line into answers, and a test compares that list after tapping
 * and advancing time. The current dialog is the top one, and closing it hands control to the one
 * beneath. Waits after opening and closing matter, because the next tap or lookup depends on the
 * dialog being in place. One test also has a second player raid the first through the server.
 */
#include "Engine/Base/Clock.h"
#include "Engine/Nodes/MenuItem.h"
#include "Engine/Nodes/TextField.h"
#include "KroFramework/Utilities/Texts.h"
#include "LocalServer/Rules/Types.h"
#include "Model/Progress/Achievement.h"
#include "Model/Village/BattleLog.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UI/Common/Costs.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Dialogs/Generic/CCBuyGemsDlg.h"
#include "Scene/Game/UI/Dialogs/Generic/CCUseGemsDlg.h"
#include "Scene/Game/UI/Dialogs/Progress/Tasks/TaskDialogs.h"
#include "Scene/Game/UI/Home/CCPopDefenseLogDlg.h"
#include "Scene/Game/UI/UILayer.h"
#include "Scene/Game/UI/control/CCScrollView.h"
#include "Scene/Game/UI/control/CEditBoxX.h"
#include "Tests/Support/Frames.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/Members.h"
#include "Tests/Support/ProtocolClient.h"

namespace kro::Testing {
namespace {

using namespace std::chrono_literals;
using namespace Game::UI;
using Game::Model::ResourceType;
using testing::ElementsAre;
using testing::IsEmpty;

// A point near the corner of the screen, meant to miss the dialog panels so that a tap there
// counts as outside.
constexpr engine::Point kOutside{5, 5};
constexpr int kShopFirstRow = 300001;
constexpr int kShopInfoTag = 500;
constexpr int kShopBackTag = 600;

// The member is dereferenced unchecked, so this suits only dialogs whose layout has a dialogBG.
const engine::Node& backgroundOf(CCDialog& dialog) {
    return *memberOf(dialog, "dialogBG");
}

// Climbs the parents until it meets the ancestor or runs out of them. A node is not within itself,
// since the search starts at its parent.
bool isWithin(const engine::Node& node, const engine::Node& ancestor) {
    return node.getParent() && (node.getParent() == &ancestor || isWithin(*node.getParent(), ancestor));
}

class Dialogs : public Scenario {
protected:
    /// Notes the answer as "NAME TAG yes" or "NAME TAG no".
    DialogCallback note(const std::string& name) {
        // The name is copied because the answer may come long after note has returned. The fixture
        // is captured by pointer, so a callback must not run after the test object is gone.
        return [this, name](int tag, const Core::Parameters& result) {
            answers.push_back(name + " " + std::to_string(tag) + (isConfirmed(result) ? " yes" : " no"));
        };
    }

    // The name is both the title and the label in answers. Time is advanced here so that the
    // dialog is open before a test stacks another on it or taps.
    void ask(const std::string& name, int flags) {
        openDialog(kConfirmDialog,
                   {{PARAMETER_TITLE, name},
                    {PARAMETER_HINTTXT, "The badgers will keep watch until you are back."},
                    {PARAMETER_USEGEMS_TYPE, flags}},
                   note(name));
        game.advance(0.3s);
    }

    std::vector<std::string> answers;
};

TEST_F(Dialogs, TheyStackAndEachAnswersOnceHoweverItIsClosed) {
    game.start();
    ask("Back", kConfirmOkOnly);
    ask("Outside", kConfirmOkOnly);
    ask("Modal", kConfirmOkAndCancel | kConfirmStrictlyModal);
    // The top dialog is strictly modal, so the outside tap must neither close it nor reach the two
    // below.
    game.screenshot("dialog-confirm").tap(kOutside).advance(0.3s);
    EXPECT_THAT(answers, IsEmpty());

    // The reference keeps the button alive after its dialog closes, which lets the second tap, one
    // frame later, use it. That tap must not produce a second answer.
    const engine::Ref<engine::MenuItem> ok = game.findButton("OnBtnOK");
    game.stage.tap(*ok);
    game.frames(1).stage.tap(*ok);
    // Each remaining dialog goes its own way: the outside tap closes "Outside" and the back key
    // closes "Back". Both count as a refusal with tag 0.
    game.advance(0.3s).tap(kOutside).advance(0.3s).pressBack().advance(0.3s);
    EXPECT_THAT(answers, ElementsAre("Modal 0 yes", "Outside 0 no", "Back 0 no"));
    EXPECT_FALSE(currentUI()->getCurrentDialog());
}

TEST_F(Dialogs, TheyHearMessagesAfterTheScreenAndGoWithItUnanswered) {
    game.start();
    ask("Lower", kConfirmOkOnly);
    ask("Upper", kConfirmOkOnly);
    // The screen and its dialogs hear the UI's messages; a panel inside the screen is a part of it.
    std::vector<View*> views{game.find<UILayer>()->currentView()};
    for (CCDialog* dialog : game.findAll<CCDialog>())
        views.push_back(dialog);
    std::vector<View*> reached;
    // The view is captured by value because the loop variable changes, while reached is shared by
    // all the handlers.
    for (View* view : views)
        view->registerMessageHandler("ping", [&, view](auto&) { reached.push_back(view); });
    currentUI()->sendMessage("ping");
    // Comparing with the whole list also checks the order: the screen first, then the dialogs.
    // Three is the screen and its two dialogs.
    EXPECT_THAT(reached, testing::AllOf(testing::SizeIs(3), views));

    // Changing the screen removes both dialogs without calling their callbacks, so nobody may
    // count on an answer in that case.
    currentUI()->switchUI(kHomeLayout, nullptr);
    game.advance(0.3s);
    EXPECT_THAT(answers, IsEmpty());
    EXPECT_FALSE(game.find<CCDialog>());

    // A screen layout is not a dialog, so opening it as one gives null and a single warning that
    // names the layout.
    EXPECT_FALSE(openDialog(kHomeLayout));
    EXPECT_THAT(game.takeWarnings(), ElementsAre(testing::HasSubstr(kHomeLayout)));
}

TEST_F(Dialogs, ADialogOverAnotherDimsWhatItLeavesInSight) {
    game.start().tapButton("showSettingDlg").advance(0.5s);
    CCDialog* settings = game.find<CCDialog>();
    ASSERT_TRUE(settings);
    // The corners of the lower dialog's panel, and its buttons.
    const engine::Node& panel = backgroundOf(*settings);
    const engine::Size size = panel.getContentSize();
    std::vector<engine::Point> points;
    // The corners are pulled in by 30 to 40 units so that the samples fall on the panel and not on
    // its edge, then converted to world space for reading pixels.
    for (const engine::Point corner :
         {engine::Point{30, 40}, {size.width - 30, 40}, {30, size.height - 30}, {size.width - 30, size.height - 30}})
        points.push_back(panel.convertToWorldSpace(corner));
    for (const engine::MenuItem* button : game.findAll<engine::MenuItem>()) {
        // Buttons of the village are on the stage as well, so those outside the settings dialog
        // are left out.
        if (button->isShown() && isWithin(*button, *settings))
            points.push_back(button->convertToWorldSpace(button->getContentSize().center()));
    }
    // Filled in the order of points, because the later comparison pairs the two by index.
    std::vector<engine::Color4> before;
    for (const engine::Point point : points)
        before.push_back(game.stage.pixel(point));

    game.tapButton("OnBtnRussian").advance(0.5s).screenshot("dialog-over-dialog");
    CCDialog* confirm = game.find<CCDialog>();
    ASSERT_NE(confirm, settings);
    const engine::Node& upper = backgroundOf(*confirm);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // A point under the upper panel now shows that panel, which says nothing about dimming.
        if (upper.containsWorldPoint(points[i]))
            continue;
        const engine::Color4 now = game.stage.pixel(points[i]);
        // All three channels must drop strictly. A sample with a channel already at 0 could never
        // pass, so points have to lie on parts that have some of every colour.
        EXPECT_TRUE(now.r < before[i].r && now.g < before[i].g && now.b < before[i].b)
            << "at " << points[i].x << ", " << points[i].y;
    }
}

TEST_F(Dialogs, TheButtonListAnswersWithTheIndexOfAUsableButton) {
    game.start();
    // There are three buttons but two flags. "Promote" is switched off and its tap gives no
    // answer, while "Write" has no flag, counts as usable and answers with its index, 2.
    openDialog(kButtonDialog,
               {{PARAMETER_TITLE, "Old Badger"},
                {PARAMETER_DIALOG_POS, engine::Point{300, 400}},
                {PARAMETER_BUTTONDLG_BTNS, std::vector<std::string>{"Visit", "Promote", "Write"}},
                {PARAMETER_BUTTONDLG_BTN_CANUSE, std::vector{true, false}}},
               note("List"));
    game.screenshot("dialog-buttons").tapButton("Promote").tapButton("Write").advance(0.3s);
    EXPECT_THAT(answers, ElementsAre("List 2 yes"));
}

TEST_F(Dialogs, MissingGoldIsBoughtOnlyWithEnoughGems) {
    game.start([](auto& player) { player.develop(2).gold(100).gems(10); });
    // With 100 gold, 150 falls short by 50, so the check refuses and offers to buy the rest. The
    // callback runs when that offer is answered, and the same check then passes.
    EXPECT_FALSE(checkAmount(ResourceType::Gold, 150, note("Cheap")));
    game.advance(0.3s).screenshot("dialog-usegems").tapButton("OnBtnFinishNow").advance(0.3s);
    EXPECT_TRUE(checkAmount(ResourceType::Gold, 150, nullptr));
    const int gems = game.village().Resource(ResourceType::Gems);
    EXPECT_LT(gems, 10);

    // Asking for one gem more than the player has is the smallest shortage. The answer is no, the
    // gem shop opens instead, and the gems stay untouched.
    openDialog(kUseGemsDialog, {{PARAMETER_USEGEMS_TYPE, kGemsCheckUnseen}, {PARAMETER_USEGEMS_GEMS, gems + 1}},
               note("Dear"));
    game.advance(0.5s).screenshot("dialog-buygems");
    EXPECT_TRUE(dynamic_cast<CCBuyGemsDlg*>(currentUI()->getCurrentDialog()));
    EXPECT_THAT(answers, ElementsAre("Cheap 0 yes", "Dear 0 no"));
    EXPECT_EQ(game.village().Resource(ResourceType::Gems), gems);
}

TEST_F(Dialogs, AWorkerIsFreedByFinishingHisJob) {
    // The two running upgrades leave no builder idle. Finishing one with gems frees a builder, so
    // the second check passes and needs no callback.
    game.start([](auto& player) { player.gems(100).upgrading("Town Hall", 10min).upgrading("Gold Mine", 5min); });
    EXPECT_FALSE(checkIdleWorker(note("Worker")));
    game.tapButton("OnBtnFinishNow").advance(0.3s);
    EXPECT_THAT(answers, ElementsAre("Worker 0 yes"));
    EXPECT_TRUE(checkIdleWorker(nullptr));

    // An amount far beyond what the stores can hold is refused with a message on screen, not with
    // a question.
    EXPECT_FALSE(checkCapacity(ResourceType::Gold, 9'000'000));
    EXPECT_TRUE(game.frames(2).showsText("gold"));
}

// Each dialog that may be open when the raids pop up, with what of it a tap could work and whether it has.
struct Underneath {
    std::string name;
    std::function<void()> open;
    // A function and not a stored node, because the part exists only after its dialog has been
    // opened.
    std::function<const engine::Node*()> part;
    // Asked both while the raids cover the dialog and after they close, so it must tell from the
    // current state whether the tap had an effect.
    std::function<bool()> acted;
};

TEST_F(Dialogs, OnlyTheTopOfTwoTakesATapWhateverThePriorityOfTheOneBelow) {
    // The prepared achievement gives its dialog a button to claim, without which that case would
    // have no part to tap.
    const int storages = Game::Model::Data::Achievement::GetID("TID_ACHIEVEMENT_GOLDSTORAGE_TITLE");
    game.start([&](auto& player) { player.develop(3).achievement(storages, 4); });
    const auto claims = [this] { return game.server.requests(FrameType::AchievementReward).size(); };
    // The shop's first row of buildings, with the info button that turns it over to its back.
    const auto shopRow = [this]() -> engine::MenuItem& {
        for (engine::MenuItem* row : game.findAll<engine::MenuItem>())
            if (row->getTag() == kShopFirstRow && row->isShown())
                return *row;
        throw std::runtime_error("the shop shows no first row");
    };
    const std::vector<Underneath> dialogs{
        {"confirmation", [this] { ask("Leave", kConfirmOkAndCancel); }, [this] { return game.findButton("OnBtnOK"); },
         [this] { return std::ranges::count(answers, "Leave 0 yes") > 0; }},
        {"name-card", [this] { game.tapButton("OnBtnSetName").advance(0.5s); },
         [this] { return game.find<CEditBoxX>(); }, [] { return engine::TextField::focused() != nullptr; }},
        {"achievements", [this] { game.tapButton("showAchivementDlg").advance(0.5s); },
         [this] { return game.findButton(Utilities::getStringByTID("TID_ACHIEVEMENT_CLAIM_BUTTON")); },
         [&] {
             // The claim is seen by the request the server received, so the game has to settle
             // before they are counted.
             game.settle();
             return claims() > 0;
         }},
        {"shop", [this] { game.tapButton("showShopDlg_main").advance(1s); },
         [&] { return shopRow().getChildByTag(kShopInfoTag)->getChildren().at(0).get(); },
         [&] {
             const engine::Node* back = shopRow().getChildByTag(kShopBackTag);
             return back && back->isVisible();
         }},
    };
    const std::vector<Game::Model::Data::BattleLog> raids{
        {.opponentName = "Old Badger", .battleTime = static_cast<int>(engine::Clock::calendarSeconds()) - 40}};
    for (const Underneath& lower : dialogs) {
        lower.open();
        auto* below = dynamic_cast<CCDialog*>(currentUI()->getCurrentDialog());
        ASSERT_TRUE(below) << lower.name;
        // Holding a reference keeps the part alive while other dialogs open and close over it.
        const engine::Ref<const engine::Node> part = lower.part();
        ASSERT_TRUE(part) << lower.name;
        // Fixed before the raids open, so the same point is tapped while covered and again when
        // free.
        const engine::Point partAt = part->convertToWorldSpace(part->getContentSize().center());
        openDialog(kPopDefenseLogDialog, {{PARAMETER_DEFENSELOG, raids}}, note("Raids"));
        game.advance(0.5s).screenshot("dialog-raids-over-" + lower.name);
        const engine::Node& panel = backgroundOf(*dynamic_cast<CCDialog*>(currentUI()->getCurrentDialog()));

        // Neither what shows of the lower dialog nor what it hides answers a tap on the raids. Off its panel, a lower
        // dialog would close.
        const engine::Point corner = panel.convertToWorldSpace({40, 40});
        // The tap falls on the raids' panel. It is made only where it misses the lower panel,
        // since there a lower dialog that heard it would take it as a tap outside and close.
        if (!backgroundOf(*below).containsWorldPoint(corner))
            game.tap(corner).advance(0.5s);
        game.tap(partAt).advance(0.5s);
        EXPECT_FALSE(lower.acted()) << lower.name;
        EXPECT_THAT(answers, IsEmpty()) << lower.name;
        // Both sides are cast to the same base, so the comparison is between pointers to the same
        // kind of object.
        EXPECT_EQ(currentUI()->getCurrentDialog(), static_cast<Dialog*>(game.find<CCPopDefenseLogDlg>())) << lower.name;

        // Once the raids are closed, the lower dialog is on top and works.
        game.tapButton(Utilities::getStringByTID("TID_BUTTON_OKAY")).advance(0.5s);
        EXPECT_THAT(answers, ElementsAre("Raids -1 no")) << lower.name;
        ASSERT_EQ(currentUI()->getCurrentDialog(), static_cast<Dialog*>(below)) << lower.name;
        // The same tap must work now, which proves that the earlier silence came from the dialog
        // on top and not from a badly chosen point.
        game.tap(partAt).advance(0.5s);
        EXPECT_TRUE(lower.acted()) << lower.name;

        // The name card leaves its text field focused, and the focus is given up before its dialog
        // is closed.
        if (engine::TextField* field = engine::TextField::focused())
            field->detachWithIME();
        // Closes whatever the round left open, one dialog at a time, with time for each to go
        // before the next is looked up.
        while (Dialog* open = currentUI()->getCurrentDialog()) {
            open->closeDialog(nullptr, {});
            game.advance(0.5s);
        }
        // Closing may itself have noted answers, and the next round expects to begin with none.
        answers.clear();
    }
}

TEST_F(Dialogs, ARaidReportedOverAFinishedQuestTakesTheTapsUntilItClosesAndTheQuestThenItsOwn) {
    // Player one finishes the first quest, a gold mine at level 2, and leaves; the quest is greeted at the next login.
    game.start([](Server::PlayerEditor& player) {
        // The upgrade has an hour to go and the player 500 gems, so finishing it with gems
        // completes the quest at once.
        player.task(Server::kFirstQuest, Server::TaskStatus::Accepted).upgrading("Gold Mine", 1h).gold(100).gems(500);
    });
    game.tapBuilding("Gold Mine").advance(0.5s).tapButton("OnBtnImmediately").tapButton("OnBtnFinishNow").settle();
    const std::string uid = game.uid();
    // Player one must be off the server, so that both the raid and the finished quest wait for his
    // next login.
    game.server.dropConnection(uid);

    // Player two, on the same server, is matched with him and raids him.
    ProtocolClient raider(game.server.webUrl());
    game.server.edit(game.server.account("raider"),
                     [](Server::PlayerEditor& player) { player.skipGuide().name("Old Badger").troops("Archer", 20); });
    raider.logIn("raider");
    // Fixes the match, so the search that follows finds player one and no other village.
    game.server.setNextOpponent(uid);
    ASSERT_EQ(raider.ask(FrameType::SearchOpponent, raider.request<ReqSearchOpponent>()).code(), 0);
    auto report = raider.request<ReqSubmitBattle>();
    // A battle with empty serials and no trophies is enough here: 40 damage, one star and five of
    // the twenty archers prepared above.
    report.set_battle_id(0);
    report.set_snapshot_id(0);
    report.set_serials("");
    // Points into the report, so filling it in changes the message that is sent below.
    BattleResult& result = *report.mutable_battle_result();
    result.set_damage(40);
    result.set_stars(1);
    result.set_trophy(0);
    Troop& archers = *result.add_used_troops();
    archers.set_weapon_id(Server::kArcher);
    archers.set_weapon_level(1);
    archers.set_amount(5);
    ASSERT_EQ(raider.ask(FrameType::SubmitBattle, report).as<ResSubmitBattle>().result(), 1);
    raider.logOut();

    // Logging in again, player one is told of the raid and greeted for the quest. Which of the two lies on top hangs on
    // whether the defence log has come by the time the village shows; either way only the top one takes a tap.
    game.launch().waitForVillage();
    // Both dialogs must be open before the order is judged, as either may come first.
    game.runUntil([this] { return game.find<CCPopDefenseLogDlg>() && game.find<CCTaskCompletedDlg>(); }, 10s);
    game.advance(0.5s).screenshot("dialog-raid-over-quest");
    const bool reportOnTop = dynamic_cast<CCPopDefenseLogDlg*>(currentUI()->getCurrentDialog()) != nullptr;
    ASSERT_TRUE(reportOnTop || dynamic_cast<CCTaskCompletedDlg*>(currentUI()->getCurrentDialog()));
    // Written to the test report, so that a run shows which of the two orders it covered.
    RecordProperty("reportOnTop", reportOnTop ? 1 : 0);
    // Taken after the raid and before the claim, so any loss to the raider is already in it and
    // the reward is exactly 500 gold and 5 gems on top.
    const int gold = game.village().Resource(ResourceType::Gold);
    const int gems = game.village().Resource(ResourceType::Gems);
    const auto closeTheReport = [&] {
        game.tapButton(Utilities::getStringByTID("TID_BUTTON_OKAY")).advance(0.5s).settle();
        EXPECT_FALSE(game.find<CCPopDefenseLogDlg>());
    };
    const auto claimTheQuest = [&] {
        game.tapButton(Utilities::getStringByTID("TID_PROGRESS_CLAIM")).advance(0.5s).settle();
        EXPECT_FALSE(game.find<CCTaskCompletedDlg>());
        EXPECT_EQ(game.village().Resource(ResourceType::Gold), gold + 500);
        EXPECT_EQ(game.village().Resource(ResourceType::Gems), gems + 5);
        // The server's own figure is checked too, so that a reward added by the game alone would
        // fail.
        EXPECT_EQ(game.server.resource(uid, Server::kGold), gold + 500);
    };

    if (reportOnTop) {
        // Its Okay closes it and claims nothing; then the greeting is on top, and its own button claims.
        closeTheReport();
        EXPECT_EQ(game.village().Resource(ResourceType::Gold), gold);
        EXPECT_EQ(game.village().Resource(ResourceType::Gems), gems);
        // The report's Okay may lie over the greeting's button, and a tap that went through would
        // show up as a claim here.
        EXPECT_THAT(game.server.requests(FrameType::TaskClaim), IsEmpty());
        game.screenshot("dialog-quest-after-raid");
        ASSERT_TRUE(dynamic_cast<CCTaskCompletedDlg*>(currentUI()->getCurrentDialog()));
        EXPECT_TRUE(game.find<CCTaskCompletedDlg>()->isShown());
        claimTheQuest();
    } else {
        // The greeting's Claim claims once and leaves the report open on top; its Okay then closes it.
        claimTheQuest();
        ASSERT_TRUE(dynamic_cast<CCPopDefenseLogDlg*>(currentUI()->getCurrentDialog()));
        closeTheReport();
        EXPECT_EQ(game.village().Resource(ResourceType::Gold), gold + 500);
        // Closing the report after the claim must not send a second one.
        EXPECT_THAT(game.server.requests(FrameType::TaskClaim), testing::SizeIs(1));
    }
    EXPECT_FALSE(currentUI()->getCurrentDialog());
}

// Adds a language to the dialog fixture, so the same test runs once for each of them.
class DialogsInEveryLanguage : public Dialogs, public testing::WithParamInterface<const char*> {};

TEST_P(DialogsInEveryLanguage, KeepWhatTheGameDrawsOnThemWithinTheirFrames) {
    const std::string language = GetParam();
    // Set before the start, so that the game comes up in this language.
    game.options.java.language = language;
    constexpr int kRed = 1, kBlue = 2;
    game.start([](auto& player) { player.develop(3).gems(300).stones(kRed, 0, 3).stones(kBlue, 2, 1); });
    std::vector<Game::Model::Data::BattleLog> raids;
    // The raids are dated back from now by spans of different size: 40 s, a little over one and
    // two hours, 8 h 20 min, 25 h and more than two days. The list thus has to fit ages of
    // different lengths.
    const auto now = static_cast<int>(engine::Clock::calendarSeconds());
    for (const auto& [raider, ago] : {std::pair{"Pip Thistle", 40},
                                      {"Hazel Burrow", 3700},
                                      {"Mossy Tom", 7300},
                                      {"Bramble Quickfoot", 30000},
                                      {"Old Ruff", 90000},
                                      {"Wren", 200000}})
        raids.push_back({.opponentName = raider, .battleTime = now - ago, .trophyChange = -12});
    // The laboratory dialog needs the building it belongs to, which can be looked up once the
    // village runs.
    const auto laboratory =
        Game::GameScene::currentScene()->playground()->getBuildingByObjectID(game.building("Laboratory").id());
    const std::vector<std::pair<std::string, Core::Parameters>> dialogs{
        {kBattleDialog, {}},
        {kLaboratoryDialog, {{PARAMETER_ENTITYPTR, laboratory}}},
        {kPopDefenseLogDialog, {{PARAMETER_DEFENSELOG, raids}}},
        {kRankDialog, {}},
        {kMatchDialog, {}},
        {kMergeStoneDialog, {}},
        {kRouletteDialog, {}},
    };
    // A list shows only what lies in its view.
    const auto isList = [](const engine::Node& node) { return dynamic_cast<const CCScrollView*>(&node) != nullptr; };
    for (const auto& [layout, parameters] : dialogs) {
        openDialog(layout, parameters);
        game.advance(1s);
        auto* shown = dynamic_cast<CCDialog*>(currentUI()->getCurrentDialog());
        // Checking the layout name catches a dialog that failed to open or another one in its
        // place, and the message names the one that was expected.
        ASSERT_TRUE(shown && shown->layoutName() == layout) << layout;
        EXPECT_THAT(partsOffThePanel(backgroundOf(*shown), isList), IsEmpty()) << layout;
        // Takes the part after the last slash and then up to the first dot, so a layout "a/Foo.x"
        // under EN gives "Foo-EN". Without a slash, rfind plus one wraps to 0 and the whole name
        // is used.
        const std::string name = layout.substr(layout.rfind('/') + 1);
        game.screenshot(name.substr(0, name.find('.')) + "-" + language);
        // Closed before the next one opens, so each dialog is measured alone over the village.
        shown->closeDialog(nullptr, {});
        game.advance(0.5s);
    }
}

// With no name function GoogleTest numbers the cases, so 0 is EN, 1 is CN and 2 is RU in its
// output.
INSTANTIATE_TEST_SUITE_P(Languages, DialogsInEveryLanguage, testing::Values("EN", "CN", "RU"));

}  // namespace
}  // namespace kro::Testing
