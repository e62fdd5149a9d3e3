/*
 * Runs the player guide over a real UI layer, with its steps and screens packed from JSON into a
 * temporary folder. The fixture points the engine at that folder, hooks the guide's notices,
 * enables the guide and then opens a screen, and it is this opening that begins the first step.
 * The tests drive the steps on with taps and screen switches, then compare the step name, the
 * presses that reached a button, and the recorded events.
 */
#include <algorithm>

#include <gmock/gmock.h>

#include "Engine/Base/Text.h"
#include "Engine/Nodes/Menu.h"
#include "Engine/Platform/Files.h"
#include "KroFramework/Resources/ResourceManager.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroGraphics/Effects/PlayEffect.h"
#include "Scene/Game/UI/Guide/CCGuiderLayer.h"
#include "Scene/Game/UI/Guide/CCGuiderMgr.h"
#include "Scene/Game/UI/UILayer.h"
#include "Scene/Game/UI/View.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/Stage.h"
#include "Tests/Support/Trees.h"

namespace kro::Testing {
namespace {

using namespace Game::UI;
using testing::ElementsAre;

// A screen with no behaviour of its own, for the guide to run over.
const Utilities::Creatable<View> kPlainScreen{"View"};

// The order of the keys is the order of the steps, so farewell has index 2; it shares its layout
// with welcome.
constexpr const char* kWelcomeAttackFarewell =
    R"({"guider": {"welcome": "talk.json", "attack": "hole.json", "farewell": "talk.json"}})";

class Guide : public testing::Test {
protected:
    explicit Guide(const char* steps = kWelcomeAttackFarewell) {
        packFiles(folder.path() / "resource/common/configurations",
                  {{"ui.json", steps},
                   {"screen.json", R"({"class": "View"})"},
                   {"stop.json",
                    R"({"class": "CCGuiderLayer", "parameters": {"object": {"TouchedGo": "stop", "bSwallows": false}},
                "children": [{"type": "node", "bind": "poptxt@root"}]})"},
                   {"talk.json",
                    R"({"class": "CCGuiderLayer", "parameters": {"object": {"TouchedGo": "next", "bDarkBG": true}},
                "children": [{"type": "node", "bind": "girl@root"}, {"type": "node", "bind": "poptxt@root"},
                             {"type": "node", "bind": "bgpic@root"}]})"},
                   {"hole.json", R"({"class": "CCGuiderLayer", "children": [{"type": "node", "bind": "arrow@root"},
                {"type": "node", "bind": "guiderhole@root", "properties": {"contentSize": "{165, 98}"}}]})"}});
        engine::files::setContentFolder(folder.path().string());
        // Each notice becomes its type as a number followed by the step's name, such as
        // "0welcome". The hook is set before the first screen opens, or that entry would be
        // missed. Returning true lets the guide go ahead.
        guide.setNotifyHook([this](CCGuiderMgr::NotifyType type, int, const std::string& name) {
            events.push_back(engine::concat(type, name));
            return true;
        });
        guide.SetEnable(true);
        ui->switchUI("screen.json", nullptr);
    }

    // This body runs while the stage, folder and ui are still alive; the members go afterwards in
    // reverse order, the stage last.
    ~Guide() override {
        UILayer::shutDown();
        EffectsSystem::shutDownEffects();
        Core::ResourceManager::destroyInstance();
    }

    Stage stage;
    TemporaryFolder folder;
    engine::Ref<UILayer> ui = stage.add(engine::create<UILayer>());
    CCGuiderMgr& guide = *CCGuiderMgr::sharedInstance();
    std::vector<std::string> events;
};

TEST_F(Guide, RunsThroughAHoleAndAScreenSwitchToItsEnd) {
    int presses = 0;
    const auto button = engine::MenuItem::create(nullptr, nullptr, nullptr, [&](auto*) { ++presses; });
    // Twice the window's size, so that the item covers the whole window even when centred on the
    // origin.
    button->setContentSize(Stage::kDefaultSize * 2);
    ui->currentView()->addChild(engine::make<engine::Menu>())->addChild(button);

    stage.advance(1);
    stage.tap({100, 60});
    EXPECT_EQ(guide.stepName(), "attack");
    stage.advance(1);
    stage.tap({140, 60});
    // Two taps have landed by now, one on the talk and one beside the hole, and neither got
    // through to the button.
    EXPECT_EQ(presses, 0);
    stage.tap({120, 60});
    EXPECT_EQ(presses, 1);

    ui->switchUI("screen.json", nullptr);
    stage.advance(1);
    stage.tap({100, 60});
    EXPECT_FALSE(GuideState::isRunning());
    // The closing "2" has no step name: it marks the end of the whole guide.
    EXPECT_THAT(events, ElementsAre("0welcome", "1welcome", "0attack", "1attack", "0farewell", "1farewell", "2"));
}

TEST_F(Guide, JumpsOnlyToStepsThatExistAndWaitsWhenTheHookRefuses) {
    guide.GoByName("nowhere");
    EXPECT_EQ(guide.stepIndex(), 0);
    guide.ShowGuiderByName("farewell");
    EXPECT_EQ(guide.stepIndex(), 2);

    // With the hook refusing, advance() neither leaves step 2 nor puts a layer on the view.
    guide.setNotifyHook([](auto&&...) { return false; });
    GuideState::advance();
    EXPECT_EQ(guide.stepIndex(), 2);
    EXPECT_TRUE(ui->currentView()->getChildren().empty());

    // Neither key was set before, so counting starts at 0, and it may go below it.
    EXPECT_EQ(guide.incKV(GUIDER_PARAM_TRAINBTNCOUNT), 1);
    EXPECT_EQ(guide.decKV(GUIDER_PARAM_TRAINCOMPLETECOUNT), -1);
}

// As in a first battle: the step goes with the touch that it asks for, which still reaches the screen, and the guide
// goes on with the next screen.
class GuideThatStops : public Guide {
protected:
    GuideThatStops() : Guide(R"({"guider": {"deploy": "stop.json", "farewell": "talk.json"}})") {}
};

TEST_F(GuideThatStops, StepClosesAtTheFirstTouchAndLetsItThrough) {
    int presses = 0;
    const auto button = engine::MenuItem::create(nullptr, nullptr, nullptr, [&](auto*) { ++presses; });
    button->setContentSize(Stage::kDefaultSize * 2);
    ui->currentView()->addChild(engine::make<engine::Menu>())->addChild(button);
    ASSERT_EQ(guide.stepName(), "deploy");

    // The touch closes the layer but does not move the guide on: the step name stays until the
    // next switchUI.
    stage.advance(1);
    stage.tap({120, 60});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(guide.stepName(), "deploy");
    EXPECT_TRUE(std::ranges::none_of(ui->currentView()->getChildren(),
                                     [](const auto& child) { return dynamic_cast<CCGuiderLayer*>(child.get()); }));
    stage.tap({120, 60});
    EXPECT_EQ(presses, 2);

    ui->switchUI("screen.json", nullptr);
    EXPECT_EQ(guide.stepName(), "farewell");
    // The farewell step has begun but not ended, so it has no "1" entry.
    EXPECT_THAT(events, ElementsAre("0deploy", "1deploy", "0farewell"));
}

}  // namespace
}  // namespace kro::Testing
