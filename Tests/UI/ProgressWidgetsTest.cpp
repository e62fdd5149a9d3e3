/*
 * Checks how typed codes are cleaned and how a strip of reward nodes is filled from a list of
 * awards.
 */
#include <gtest/gtest.h>

#include "Engine/Nodes/Label.h"
#include "Scene/Game/UI/Dialogs/Progress/ProgressWidgets.h"
#include "Tests/Support/Stage.h"

namespace kro::Testing {
namespace {

using namespace Game::UI;
using Game::Model::Data::DataAward;

class ProgressWidgets : public testing::Test {
protected:
    /// A reward node with its amount label under tag 20.
    engine::Node* rewardNode(float x) {
        engine::Node* node = panel->addChild(engine::make<engine::Node>());
        node->setPosition({x, 10});
        node->addChild(engine::make<engine::Label>(), 0, 20);
        return node;
    }

    static std::string amountOf(const engine::Node* node) {
        return dynamic_cast<const engine::Label*>(node->getChildByTag<engine::Node>(20))->getString();
    }

    Stage stage;
    engine::Ref<engine::Node> panel = stage.add(engine::make<engine::Node>());
};

TEST_F(ProgressWidgets, ATypedCodeLosesEveryBlankAndIdeographicSpace) {
    // Blanks go from the middle as well as the ends; letters and hyphens stay.
    for (const auto& [typed, sent] : {std::pair{" AC ORN\u3000", "ACORN"}, {"\u3000\u3000", ""}, {"uid-12", "uid-12"}})
        EXPECT_EQ(cleanedCode(typed), sent);
}

TEST_F(ProgressWidgets, EachResourceAwardTakesTheNextSlotAndOthersLeaveTheirsEmpty) {
    engine::Node* exp = rewardNode(100);
    engine::Node* gems = rewardNode(200);
    engine::Node* gold = rewardNode(300);
    engine::Node* elixir = rewardNode(400);
    // The same nodes serve as slots and as the things placed in them; as a slot, a node lends only
    // its position, here x 100 to 400.
    const RewardStrip strip{.slots = {exp, gems, gold, elixir},
                            .hidden = {exp, gems, gold, elixir},
                            .gold = gold,
                            .elixir = elixir,
                            .gems = gems,
                            .amountTag = 20};
    // The troop uses up slot 0 without showing anything, so the gems go to slot 1 at x 200 and the
    // gold to slot 2 at 300.
    const std::vector<DataAward> awards{
        {DataAward::kTroop, 9, 0, 2}, {DataAward::kResource, 4, 0, 100}, {DataAward::kResource, 1, 0, 2500}};
    EXPECT_EQ(drawRewardStrip(strip, &awards), (std::vector<engine::Node*>{gems, gold}));
    EXPECT_FALSE(exp->isVisible());
    EXPECT_FALSE(elixir->isVisible());
    EXPECT_EQ(gems->getPosition().x, 200);
    EXPECT_EQ(gold->getPosition().x, 300);
    EXPECT_EQ(amountOf(gold), "2 500");

    const std::vector<DataAward> gemsFirst{{DataAward::kResource, 4, 0, 7}, {DataAward::kResource, 1, 0, 8}};
    // The gems now move from 200 to 100, yet the gold must still land at 200: slot positions have
    // to be read before any node is moved.
    drawRewardStrip(strip, &gemsFirst);
    EXPECT_EQ(gems->getPosition().x, 100);
    EXPECT_EQ(gold->getPosition().x, 200);
    // Without a list the strip shows nothing, and nodes from the last call are hidden again.
    EXPECT_TRUE(drawRewardStrip(strip, nullptr).empty());
    EXPECT_FALSE(gold->isVisible());
}

}  // namespace
}  // namespace kro::Testing
