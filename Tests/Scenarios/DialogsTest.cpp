#include "Engine/Base/Clock.h"
#include "Engine/Nodes/MenuItem.h"
#include "Model/Village/BattleLog.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UI/Common/Costs.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Dialogs/Generic/CCBuyGemsDlg.h"
#include "Scene/Game/UI/Dialogs/Generic/CCUseGemsDlg.h"
#include "Scene/Game/UI/UILayer.h"
#include "Scene/Game/UI/control/CCScrollView.h"
#include "Tests/Support/Frames.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/Members.h"

namespace kro::Testing {
namespace {

using namespace std::chrono_literals;
using namespace Game::UI;
using Game::Model::ResourceType;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr engine::Point kOutside{5, 5};

const engine::Node& backgroundOf(CCDialog& dialog) {
    return *memberOf(dialog, "dialogBG");
}

bool isWithin(const engine::Node& node, const engine::Node& ancestor) {
    return node.getParent() && (node.getParent() == &ancestor || isWithin(*node.getParent(), ancestor));
}

class Dialogs : public Scenario {
protected:
    /// Notes the answer as "NAME TAG yes" or "NAME TAG no".
    DialogCallback note(const std::string& name) {
        return [this, name](int tag, const Core::Parameters& result) {
            answers.push_back(name + " " + std::to_string(tag) + (isConfirmed(result) ? " yes" : " no"));
        };
    }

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
    game.screenshot("dialog-confirm").tap(kOutside).advance(0.3s);
    EXPECT_THAT(answers, IsEmpty());

    const engine::Ref<engine::MenuItem> ok = game.findButton("OnBtnOK");
    game.stage.tap(*ok);
    game.frames(1).stage.tap(*ok);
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
    for (View* view : views)
        view->registerMessageHandler("ping", [&, view](auto&) { reached.push_back(view); });
    currentUI()->sendMessage("ping");
    EXPECT_THAT(reached, testing::AllOf(testing::SizeIs(3), views));

    currentUI()->switchUI(kHomeLayout, nullptr);
    game.advance(0.3s);
    EXPECT_THAT(answers, IsEmpty());
    EXPECT_FALSE(game.find<CCDialog>());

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
    for (const engine::Point corner :
         {engine::Point{30, 40}, {size.width - 30, 40}, {30, size.height - 30}, {size.width - 30, size.height - 30}})
        points.push_back(panel.convertToWorldSpace(corner));
    for (const engine::MenuItem* button : game.findAll<engine::MenuItem>()) {
        if (button->isShown() && isWithin(*button, *settings))
            points.push_back(button->convertToWorldSpace(button->getContentSize().center()));
    }
    std::vector<engine::Color4> before;
    for (const engine::Point point : points)
        before.push_back(game.stage.pixel(point));

    game.tapButton("OnBtnRussian").advance(0.5s).screenshot("dialog-over-dialog");
    CCDialog* confirm = game.find<CCDialog>();
    ASSERT_NE(confirm, settings);
    const engine::Node& upper = backgroundOf(*confirm);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (upper.containsWorldPoint(points[i]))
            continue;
        const engine::Color4 now = game.stage.pixel(points[i]);
        EXPECT_TRUE(now.r < before[i].r && now.g < before[i].g && now.b < before[i].b)
            << "at " << points[i].x << ", " << points[i].y;
    }
}

TEST_F(Dialogs, TheButtonListAnswersWithTheIndexOfAUsableButton) {
    game.start();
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
    EXPECT_FALSE(checkAmount(ResourceType::Gold, 150, note("Cheap")));
    game.advance(0.3s).screenshot("dialog-usegems").tapButton("OnBtnFinishNow").advance(0.3s);
    EXPECT_TRUE(checkAmount(ResourceType::Gold, 150, nullptr));
    const int gems = game.village().Resource(ResourceType::Gems);
    EXPECT_LT(gems, 10);

    openDialog(kUseGemsDialog, {{PARAMETER_USEGEMS_TYPE, kGemsCheckUnseen}, {PARAMETER_USEGEMS_GEMS, gems + 1}},
               note("Dear"));
    game.advance(0.5s).screenshot("dialog-buygems");
    EXPECT_TRUE(dynamic_cast<CCBuyGemsDlg*>(currentUI()->getCurrentDialog()));
    EXPECT_THAT(answers, ElementsAre("Cheap 0 yes", "Dear 0 no"));
    EXPECT_EQ(game.village().Resource(ResourceType::Gems), gems);
}

TEST_F(Dialogs, AWorkerIsFreedByFinishingHisJob) {
    game.start([](auto& player) { player.gems(100).upgrading("Town Hall", 10min).upgrading("Gold Mine", 5min); });
    EXPECT_FALSE(checkIdleWorker(note("Worker")));
    game.tapButton("OnBtnFinishNow").advance(0.3s);
    EXPECT_THAT(answers, ElementsAre("Worker 0 yes"));
    EXPECT_TRUE(checkIdleWorker(nullptr));

    EXPECT_FALSE(checkCapacity(ResourceType::Gold, 9'000'000));
    EXPECT_TRUE(game.frames(2).showsText("gold"));
}

class DialogsInEveryLanguage : public Dialogs, public testing::WithParamInterface<const char*> {};

TEST_P(DialogsInEveryLanguage, KeepWhatTheGameDrawsOnThemWithinTheirFrames) {
    const std::string language = GetParam();
    game.options.java.language = language;
    constexpr int kRed = 1, kBlue = 2;
    game.start([](auto& player) { player.develop(3).gems(300).stones(kRed, 0, 3).stones(kBlue, 2, 1); });
    std::vector<Game::Model::Data::BattleLog> raids;
    const auto now = static_cast<int>(engine::Clock::calendarSeconds());
    for (const auto& [raider, ago] : {std::pair{"Pip Thistle", 40},
                                      {"Hazel Burrow", 3700},
                                      {"Mossy Tom", 7300},
                                      {"Bramble Quickfoot", 30000},
                                      {"Old Ruff", 90000},
                                      {"Wren", 200000}})
        raids.push_back({.opponentName = raider, .battleTime = now - ago, .trophyChange = -12});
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
        ASSERT_TRUE(shown && shown->layoutName() == layout) << layout;
        EXPECT_THAT(partsOffThePanel(backgroundOf(*shown), isList), IsEmpty()) << layout;
        const std::string name = layout.substr(layout.rfind('/') + 1);
        game.screenshot(name.substr(0, name.find('.')) + "-" + language);
        shown->closeDialog(nullptr, {});
        game.advance(0.5s);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogsInEveryLanguage, testing::Values("EN", "CN", "RU"));

}  // namespace
}  // namespace kro::Testing
