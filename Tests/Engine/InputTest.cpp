/*
 * Feeds touches, keys and text into the engine, both through the stage and as raw SDL events, and
 * checks who receives them and in what order. Listeners write a name and an event letter into a
 * shared trace, so "Ab Ae" is a press and a release seen by A. The cases cover priority and
 * swallowing, changes made during a dispatch, conversion of coordinates, menus, keyboard focus and
 * the desktop window.
 */
#include <SDL_events.h>
#include <gmock/gmock.h>

#include "Desktop/Window.h"
#include "Engine/Base/Text.h"
#include "Engine/Nodes/Menu.h"
#include "Engine/Nodes/TextField.h"
#include "Tests/Support/Stage.h"

namespace engine {
namespace {

using kro::Testing::Stage;

/// Claims every touch, and writes its name and the first letter of each event into a trace.
struct Finger : Layer {
    Finger(std::string& trace, char name) : trace(trace), name(name) {}

    bool ccTouchBegan(const Touch& touch) override {
        note('b', touch);
        // Runs after the mark is written, so changes made here show only in what follows.
        if (whenTouched)
            whenTouched();
        return true;
    }
    void ccTouchMoved(const Touch& touch) override { note('m', touch); }
    void ccTouchEnded(const Touch& touch) override { note('e', touch); }
    void ccTouchCancelled(const Touch& touch) override { note('c', touch); }
    void onUnswallowedTouch(TouchPhase, const Touch& touch) override { note('u', touch); }
    void keyBackClicked() override { trace += "back "; }

    void note(char event, const Touch& touch) {
        trace += concat(name, event, ' ');
        last = touch;
    }

    std::string& trace;
    char name;
    Touch last;
    std::function<void()> whenTouched;
};

struct Input : testing::Test {
    Stage stage;
    TouchDispatcher& dispatcher = Director::shared().touchDispatcher();
    std::string trace;

    // The dispatcher does not keep the finger alive; the caller has to hold the returned reference
    // for as long as it should listen.
    Ref<Finger> listen(char name, int priority, bool swallows) {
        auto finger = make<Finger>(trace, name);
        dispatcher.addTargetedDelegate(finger, priority, swallows);
        return finger;
    }

    /// A menu whose one item covers (0, 0) to (100, 100).
    Ref<Menu> menuWith(MenuItem::Handler handler) {
        const auto image = [] { return make<ColorLayer>(Color4{}, Size{100, 100}); };
        auto menu = make<Menu>();
        // Centred on (50, 50), the 100 by 100 item starts at the origin. Its tag is 1, by which
        // the tests look it up.
        menu->addChild(MenuItem::create(image(), image(), nullptr, std::move(handler)), 0, 1)->setPosition({50, 50});
        return menu;
    }

    // Empties the trace as well, so the next expectation sees only later events.
    std::string takeTrace() { return std::exchange(trace, ""); }
};

TEST_F(Input, TouchesGoByPriorityThenToTheLatestUntilSwallowed) {
    const auto a = listen('A', 0, true), b = listen('B', 0, false), c = listen('C', -5, false);
    const auto d = listen('D', 1, false);
    // D now listens twice. Its standard entry comes after the targeted ones in spite of the lower
    // number -100, and hears nothing at all while A swallows.
    dispatcher.addStandardDelegate(d, -100);
    c->setVisible(false);
    stage.drag({0, 0}, {5, 5}, 1);
    // C goes first with -5 although it is invisible; between the equal B and A the later one
    // leads.
    EXPECT_EQ(takeTrace(), "Cb Bb Ab Cm Bm Am Ce Be Ae ");

    dispatcher.setSwallowsTouches(a, false);
    stage.touchDown({});
    GLView::shared().cancelTouches();
    EXPECT_EQ(takeTrace(), "Cb Bb Ab Db Du Cc Bc Ac Dc Du ");
}

TEST_F(Input, ChangesDuringADispatchWaitForItsEnd) {
    const auto a = listen('A', 0, false), b = listen('B', 1, false);
    Ref<Finger> dying = listen('X', 2, false), late;
    a->whenTouched = [&] {
        // B still hears this press, but not the release. X is gone at once and hears nothing, and
        // L, added too late for the press, is not told of its release either.
        dispatcher.removeDelegate(b);
        dying.reset();
        late = listen('L', 3, false);
    };
    stage.tap({0, 0});
    EXPECT_EQ(takeTrace(), "Ab Bb Ae ");
    a->whenTouched = {};
    stage.tap({0, 0});
    EXPECT_EQ(takeTrace(), "Ab Lb Ae Le ");
}

TEST_F(Input, TouchesArriveInDesignPoints) {
    // The axes scale separately: (100, 40) arrives as (50, 10) and (120, 80) as (60, 20).
    // getLocation also turns y upwards, 190 - 20 = 170.
    GLView::shared().setDesignSize({640, 190});
    const auto finger = listen('A', 0, true);
    GLView::shared().handleTouch(TouchPhase::Began, 4, {100, 40});
    GLView::shared().handleTouch(TouchPhase::Moved, 4, {120, 80});
    EXPECT_EQ(finger->last.id, 4);
    EXPECT_EQ(finger->last.previousLocationInView, (Point{50, 10}));
    EXPECT_EQ(finger->last.getLocation(), (Point{60, 170}));
}

TEST_F(Input, AMenuItemFollowsTheFingerAndFiresOnRelease) {
    const auto menu = stage.add(menuWith([&](MenuItem* item) { trace += item->isSelected() ? "selected" : "tap"; }));
    auto* item = menu->getChildByTag<MenuItem>(1);
    stage.touchDown({50, 50});
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // The menu is following the first finger; a second one pressed and lifted on the item must not
    // fire it.
    stage.touchDown({50, 50}, /*finger=*/1);
    stage.touchUp({50, 50}, /*finger=*/1);
    stage.touchMove({150, 50});
    stage.touchUp({150, 50});
    EXPECT_EQ(trace, "");

    // The far corner still counts as inside.
    stage.touchDown({100, 100});
    // Leaving and rejoining with another priority in the middle of a touch must not lose it. The
    // handler writes "tap" only if the item was unselected before it ran.
    dispatcher.removeDelegate(menu);
    dispatcher.addTargetedDelegate(menu, -300, true);
    stage.touchUp({100, 100});
    EXPECT_EQ(takeTrace(), "tap");

    item->setEnabled(false);
    // The item was made without a disabled image, so the normal one stands in.
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    stage.tap(*item);
    item->setEnabled(true);
    stage.scene().setVisible(false);
    stage.tap(*item);
    EXPECT_EQ(trace, "");
}

TEST_F(Input, AMenuWorksInsideADisabledItemAndMayRemoveItself) {
    const auto rival = listen('R', -200, true);
    auto* outer = stage.add(menuWith({}))->getChildByTag<MenuItem>(1);
    outer->setEnabled(false);
    Menu* inner = stage.scene().addChild(menuWith([&](MenuItem* item) {
        // The handler drops its own menu and then carries on, so menu and item have to outlive the
        // call.
        item->getParent()->removeFromParent();
        trace += "inner ";
    }));
    // One step ahead of the rival's -200, so the inner menu gets the first tap and swallows it.
    inner->setTouchPriority(-201);
    // Moves the menu from the scene into the disabled item; the item's state must not block it.
    outer->addChild(inner);
    stage.tap({50, 50});
    stage.frame();
    stage.tap({50, 50});
    EXPECT_EQ(trace, "inner Rb Re ");
}

TEST_F(Input, OneTextFieldHasTheKeyboardAndItsDelegateMayRefuse) {
    struct Censor : TextFieldDelegate {
        bool letsGo = false;
        std::string deleted;
        bool onTextFieldDetachWithIME(TextField&) override { return letsGo; }
        bool onTextFieldInsertText(TextField&, std::string_view text) override { return text != "x"; }
        bool onTextFieldDeleteBackward(TextField&, std::string_view text) override {
            deleted = text;
            return true;
        }
    } censor;
    const auto field = stage.add(make<TextField>("Your name")), other = stage.add(make<TextField>());
    field->setDelegate(&censor);
    EXPECT_GT(field->getContentSize().width, 0);
    ASSERT_TRUE(field->attachWithIME());
    // The delegate refuses x, and the backspace takes off one whole character, not one byte of the
    // three that encode it.
    stage.type("aяx村庄\b");
    EXPECT_EQ(field->getString(), "aя村");
    EXPECT_EQ(field->getCharCount(), 3u);
    EXPECT_EQ(censor.deleted, "庄");

    // The focused field's delegate will not let go, so the keyboard stays where it is.
    EXPECT_FALSE(other->attachWithIME());
    censor.letsGo = true;
    // A newline ends the input: the text before it is kept, the keyboard is released and the rest
    // is dropped.
    field->insertText("!\nlost");
    EXPECT_EQ(field->getString(), "aя村!");
    EXPECT_EQ(TextField::focused(), nullptr);
    other->attachWithIME();
    other->removeFromParent();
    EXPECT_EQ(TextField::focused(), nullptr);
}

TEST_F(Input, TheWindowTurnsDesktopEventsIntoThoseOfAPhone) {
    kro::Desktop::Window& window = stage.window();
    const auto note = [&](const char* mark) { return [this, mark] { trace += mark; }; };
    window.setCallbacks({note("away "), note("here "), note("close ")});
    const auto finger = stage.add(listen('A', 0, true));
    finger->setKeypadEnabled(true);
    const auto field = stage.add(make<TextField>());
    field->attachWithIME();
    // Drains what opening the window and attaching the field may have queued, so the trace holds
    // only the events below.
    window.pumpEvents();

    const auto key = [](SDL_Keycode code) { return SDL_Event{.key = {.type = SDL_KEYDOWN, .keysym = {.sym = code}}}; };
    const auto change = [](Uint8 what) { return SDL_Event{.window = {.type = SDL_WINDOWEVENT, .event = what}}; };
    for (SDL_Event event : {
             // No button is down yet, so this motion is no touch. The later one, after the press,
             // is a move, and minimising cancels the touch before reporting "away".
             SDL_Event{.motion = {.type = SDL_MOUSEMOTION, .x = 1, .y = 1}},
             SDL_Event{.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 10, .y = 20}},
             SDL_Event{.motion = {.type = SDL_MOUSEMOTION, .x = 30, .y = 60}},
             change(SDL_WINDOWEVENT_MINIMIZED),
             change(SDL_WINDOWEVENT_RESTORED),
             SDL_Event{.text = {.type = SDL_TEXTINPUT, .text = "abc"}},
             key(SDLK_BACKSPACE),
             key(SDLK_ESCAPE),
             key(SDLK_ESCAPE),
             SDL_Event{.type = SDL_QUIT},
         })
        SDL_PushEvent(&event);
    window.pumpEvents();
    // The callbacks point into this fixture and are dropped before it goes.
    window.setCallbacks({});
    // Two presses of Escape give one "back", since the text field still has the keyboard at the
    // first.
    EXPECT_EQ(trace, "Ab Am Ac away here back close ");
    // The window counts y down and the stage up: 760 - 60 = 700.
    EXPECT_EQ(finger->last.getLocation(), (Point{30, 700}));
    EXPECT_EQ(field->getString(), "ab");
}

}  // namespace
}  // namespace engine
