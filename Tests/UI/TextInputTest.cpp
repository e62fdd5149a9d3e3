/*
 * Types into an edit box that the fixture has already tapped, so each test begins with the
 * keyboard open.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "Desktop/Window.h"
#include "Scene/Game/UI/control/CEditBoxX.h"
#include "Tests/Support/Stage.h"

namespace kro::Testing {
namespace {

using engine::TextField;

class TextInput : public testing::Test {
protected:
    TextInput() {
        box->setPosition({400, 300});
        box->setPlaceHolder("Your name");
        stage.tap(*box);
    }

    Stage stage;
    engine::Ref<CEditBoxX> box = stage.add(CEditBoxX::create({200, 60}, nullptr));
};

TEST_F(TextInput, TakesThreeScriptsUpToItsLengthAndShrinksToFit) {
    box->setMaxLength(14);
    // Clears out events already waiting, so that the next pump handles just the typed ones.
    stage.window().pumpEvents();
    for (const char* typed : {"Badger", "Барсук", "獾", "子", "x"}) {
        SDL_Event event{.text = {.type = SDL_TEXTINPUT}};
        SDL_strlcpy(event.text.text, typed, sizeof event.text.text);
        SDL_PushEvent(&event);
    }
    stage.window().pumpEvents();
    // The limit counts characters, not bytes: 6 + 6 + 1 + 1 = 14, so x is refused.
    EXPECT_EQ(box->getText(), "BadgerБарсук獾子");
    EXPECT_NEAR(TextField::focused()->getBoundingBox().size.width, 180, 0.01);

    stage.type("\b\b\b");
    EXPECT_EQ(box->getText(), "BadgerБарсу");
    // More deletes than the 11 characters left; the surplus does nothing.
    stage.type(std::string(20, '\b'));
    EXPECT_EQ(box->getText(), "");
    EXPECT_EQ(TextField::focused()->getScale(), 1);
}

TEST_F(TextInput, ATapOutsideClosesTheKeyboardAndADragDoesNot) {
    stage.drag({10, 10}, {60, 10});
    EXPECT_TRUE(TextField::focused());
    EXPECT_EQ(box->getPlaceHolder(), "");
    stage.tap({10, 10});
    EXPECT_FALSE(TextField::focused());
    // The placeholder comes back because the box is still empty.
    EXPECT_EQ(box->getPlaceHolder(), "Your name");

    // A selector that returns false keeps the tap from opening the keyboard.
    box->setAttachIMESelector([] { return false; });
    stage.tap(*box);
    EXPECT_FALSE(TextField::focused());
}

TEST_F(TextInput, APasswordShowsOnlyItsLastKeyAndOnlyForAMoment) {
    box->setInputFlag(CEditBoxX::InputFlag::Password);
    stage.type("a");
    stage.type("b");
    // Both times count from b: it is readable at 0.7 s and masked by 0.9 s.
    stage.advance(0.7);
    EXPECT_EQ(TextField::focused()->getString(), "*b");
    stage.advance(0.2);
    EXPECT_EQ(TextField::focused()->getString(), "**");
    EXPECT_EQ(box->getText(), "ab");
}

}  // namespace
}  // namespace kro::Testing
