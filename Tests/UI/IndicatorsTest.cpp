/*
 * Checks the small helpers that draw counts, bars, level marks and badges, by calling them on
 * plain nodes and reading back text, size, scale and visibility.
 */
#include <gtest/gtest.h>

#include "Engine/Nodes/Label.h"
#include "Scene/Game/UI/Common/Indicators.h"
#include "Tests/Support/Stage.h"

namespace kro::Testing {
namespace {

using namespace Game::UI;

class Indicators : public testing::Test {
protected:
    Stage stage;
    engine::Ref<engine::Node> node = stage.add(engine::make<engine::Node>());
};

TEST_F(Indicators, ACountGoesInEqualStepsAndTheLatestOneEndsExactly) {
    engine::Label* label = node->addChild(engine::make<engine::Label>());
    countLabel(label, 1000, 1250);
    // Within one long frame the label gets through 100 of the 250, so 150 are left when the next
    // count replaces this one, and those must not be written any more.
    stage.frameOf(0.505);
    EXPECT_EQ(label->getString(), "1 100");
    countLabel(label, 1100, 1093);
    stage.advance(1);
    EXPECT_EQ(label->getString(), "1 093");
}

TEST_F(Indicators, ABarNeverOverflows) {
    // 1 of 4 fills a quarter of 200, 9 of 4 is held at 200, and neither a negative amount nor a
    // capacity of 0 leaves anything to show.
    for (const auto& [amount, capacity, width] : {std::tuple{1, 4, 50}, {9, 4, 200}, {-1, 4, 0}, {5, 0, 0}}) {
        fillBar(node, 200, amount, capacity);
        EXPECT_EQ(node->getContentSize().width, width);
        EXPECT_EQ(node->isVisible(), width > 0);
    }
}

TEST_F(Indicators, MarksAndBadgesShowTheirCounts) {
    Stage::addFrame("ui/ui_3/025", {28, 28});
    addLevelMarks(node, 2, {5, 5});
    ASSERT_EQ(node->getChildren().size(), 3u);
    EXPECT_EQ(node->getChildren().back()->getPosition().x, 45);

    // The badge is found by tag 1000 under the button and its label by tag 111 under the badge, so
    // both tags have to stay.
    engine::Node* badge = node->addChild(engine::make<engine::Node>(), 0, 1000);
    badge->setContentSize({48, 48});
    engine::Label* label = badge->addChild(engine::make<engine::Label>(), 0, 111);
    ShowNumberOnBtn(node, 100);
    EXPECT_EQ(label->getString(), "N");
    ShowNumberOnBtn(node, 0);
    EXPECT_FALSE(badge->isVisible());
}

TEST_F(Indicators, ABadgeHidesForNoneAndShortensFromAHundred) {
    engine::Node* badge = node->addChild(engine::make<engine::Node>());
    badge->setContentSize({48, 48});
    engine::Label* label = badge->addChild(engine::make<engine::Label>(), 0, 111);
    // The last row still reads N: for 0 the badge is hidden and its text left as the row before
    // set it.
    for (const auto& [count, shown, text] : {std::tuple{5, true, "5"}, {150, true, "N"}, {0, false, "N"}}) {
        ShowNumber(badge, count);
        EXPECT_EQ(badge->isVisible(), shown);
        EXPECT_EQ(label->getString(), text);
    }
    ShowNumber(nullptr, 3);
}

TEST_F(Indicators, ABadgeShrunkForALongCountGrowsBackForAShortOne) {
    engine::Node* badge = node->addChild(engine::make<engine::Node>());
    // Room for 10 points of text: two figures overflow it, one does not.
    badge->setContentSize({20, 20});
    engine::Label* label = badge->addChild(engine::make<engine::Label>(), 0, 111);
    ShowNumber(badge, 99);
    const float wide = label->getContentSize().width;
    ASSERT_GT(wide, 10);
    EXPECT_FLOAT_EQ(label->getScale(), 10 / wide);
    // The scale is worked out afresh for 7; had it been kept from 99, the one figure would stay
    // small.
    ShowNumber(badge, 7);
    ASSERT_LE(label->getContentSize().width, 10);
    EXPECT_FLOAT_EQ(label->getScale(), 1);
}

}  // namespace
}  // namespace kro::Testing
