/*
 * Checks message delivery, properties, prompts and message layers on a view in a live scene, where
 * deferred messages wait for the next frame.
 */
#include <gmock/gmock.h>

#include "Scene/Game/UI/CCUIPromptMgr.h"
#include "Scene/Game/UI/Dialogs/Generic/DialogLayer.h"
#include "Scene/Game/UI/View.h"
#include "Tests/Support/Stage.h"

namespace kro::Testing {
namespace {

using namespace Game::UI;
using Core::Delivery;

class Views : public testing::Test {
protected:
    Stage stage;
    engine::Ref<View> view = stage.add(engine::create<View>());
};

TEST_F(Views, DeferredMessagesKeepTheirOrderAndEndWithTheView) {
    std::string heard;
    view->sendMessages({Core::Message::create("a"), Core::Message::create("b")}, Delivery::Deferred);
    // Handlers may be added after a deferred send, since delivery waits for the frame. Just the
    // first handler for "a" hears it, so no '!' appears.
    view->registerMessageHandler("a", [&](auto&) { heard += 'a'; });
    view->registerMessageHandler("a", [&](auto&) { heard += '!'; });
    view->registerMessageHandler("b", [&](auto&) { heard += 'b'; });
    EXPECT_EQ(heard, "");
    stage.frame();
    EXPECT_EQ(heard, "ab");

    view->sendMessage("a", Delivery::Deferred);
    // Leaving the scene drops the message still waiting, and adding the view back does not revive
    // it.
    view->removeFromParent();
    stage.add(view);
    stage.frame();
    EXPECT_EQ(heard, "ab");
}

TEST_F(Views, APropertyMayBeWriteOnly) {
    int count = 0;
    const auto key = PROPERTY_CURRENT_SELECTED_CHARACTER_REMAIN_COUNT;
    view->registerProperty(key, nullptr, [&](const boost::any& value) { count = Utilities::any_cast<int>(value); });
    view->setProperty(key, 3);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(view->hasProperty(key));
    // Without a getter, reading gives an empty value though the property exists.
    EXPECT_TRUE(view->getProperty(key).empty());
}

TEST_F(Views, AnEighthPromptPushesTheOldestOut) {
    for (int i = 0; i < 8; ++i)
        CCUIPromptMgr::sharedInstance()->AddPrompt("Hello", engine::kWhite, view, 5);
    const auto& lines = view->getChildren();
    ASSERT_EQ(lines.size(), 7u);
    // Seven lines have six gaps of 40, scaled by 760 / 980: about 186 in all.
    EXPECT_NEAR(lines.front()->getPosition().y - lines.back()->getPosition().y, 6 * 40 * 760 / 980.0, 0.01);
    CCUIPromptMgr::sharedInstance()->ClearAll();
    // The reference is to the live children, so it shows the clearing.
    EXPECT_TRUE(lines.empty());
}

TEST_F(Views, AMessageLayerAnswersOnlyToItsButton) {
    engine::Ref<DialogLayer> layer;
    // The callback takes layer by reference, as it is assigned only after the callback is made.
    layer = stage.add(engine::make<DialogLayer>("Title", "Message", "Okay", [&](auto*) { layer->onOK(); }));
    stage.tap({10, 10});
    EXPECT_TRUE(layer->getParent());
    stage.tap(Stage::kDefaultSize.center() + engine::Point{80, -40});
    EXPECT_FALSE(layer->getParent());
}

}  // namespace
}  // namespace kro::Testing
