/*
 * Runs actions and particle systems on a stage and looks at the position, transform, colour or
 * quads they produce. Some actions are also driven by hand through update(), whose argument is the
 * elapsed share of the duration from 0 to 1. This hits a chosen moment without counting frames,
 * while advancing the stage covers the end of an action.
 */
#include "KroFramework/Actions/CCShake.h"
#include "KroFramework/Actions/ColorAnimation.h"
#include "KroFramework/Actions/MarixAnimation.h"
#include "KroGraphics/Actions/ParabolaAction.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "KroGraphics/Particles/KROParticleSystem.h"
#include "Tests/Framework/Graphics/GraphicsFixture.h"

namespace kro::Testing {
namespace {

using engine::Transform;
using namespace Utilities;

class CustomActions : public GraphicsFixture {
protected:
    engine::Ref<Graphics::Sprite> sprite = stage.add(Graphics::Sprite::createWithSpriteFrameName("white"));
};

TEST_F(CustomActions, AShakeStaysNearAndEndsWhereItBegan) {
    sprite->setPosition({50, 60});
    sprite->runAction(CCShake::actionWithDuration(1, 10, 2));
    float farthest = 0;
    for (int frame = 0; frame < 25; ++frame) {
        stage.frame();
        // The shake may move the sprite by 10 across and 2 up or down, which gives this box around
        // 50, 60.
        EXPECT_TRUE((engine::Rect{{40, 58}, {20, 4}}.contains(sprite->getPosition())));
        farthest = std::max(farthest, std::abs(sprite->getPosition().x - 50));
    }
    // Without this a shake that never moved the sprite would pass as well.
    EXPECT_GT(farthest, 2);
    stage.advance(0.5);
    EXPECT_EQ(sprite->getPosition(), (engine::Point{50, 60}));
}

TEST_F(CustomActions, AParabolaRisesWithTheSquareOfItsTimeAndLandsExactly) {
    const auto flight = ParabolaAction::createParabolaAction(2, {100.1f, 20.3f});
    sprite->setPosition({0.1f, 0.3f});
    sprite->runAction(flight);
    // Half the time covers half the distance across, 0.1 + 50, while the height is 140 above the
    // start, far above the target.
    flight->update(0.5f);
    EXPECT_THAT(sprite->getPosition(), IsNear(50.1, 140.3));
    stage.advance(2.2);
    // Compared exactly, so the rounding left by adding an offset to the start would show here.
    EXPECT_EQ(sprite->getPosition(), (engine::Point{100.1f, 20.3f}));
}

TEST_F(CustomActions, MatrixFramesAreSkippedRatherThanLateAndWaitWhileHidden) {
    MarixAnimation::Frames frames;
    for (float x = 0; x < 10; ++x)
        frames.push_back(Transform::translation({x, 0}));
    const auto action = MarixAnimation::create(frames, 20, /*restoreOnStop=*/true, /*isSummation=*/true);
    // Ten frames at 20 a second last half a second.
    EXPECT_FLOAT_EQ(action->getDuration(), 0.5f);

    sprite->runAction(action);
    // A share of 0.55 of ten frames falls in the middle of frame 5, away from the edges where
    // rounding could decide. While the sprite is hidden the later update has no effect; once it is
    // visible, frame 9 follows directly.
    action->update(0.55f);
    sprite->setVisible(false);
    action->update(0.95f);
    EXPECT_EQ(sprite->getAdditionalTransform().tx, 5);
    sprite->setVisible(true);
    action->update(0.95f);
    EXPECT_EQ(sprite->getAdditionalTransform().tx, 9);
    sprite->stopAllActions();
    EXPECT_EQ(sprite->getAdditionalTransform(), Transform{});

    sprite->setPosition({70, 70});
    // Without summation the frame replaces the whole transform, so the position 70, 70 does not
    // appear in it. Reversed, the frames begin 9, 8, and at a rate of 0 the second one is showing
    // after 1.5 seconds.
    const auto replacing = MarixAnimation::create(frames, 0, false, /*isSummation=*/false)->reverse();
    sprite->runAction(replacing);
    stage.advance(1.5);
    EXPECT_EQ(sprite->nodeToParentTransform(), Transform::translation({8, 0}));
}

TEST_F(CustomActions, ColourFramesRestoreOnlyWhenAskedAndSpareOtherNodes) {
    const auto node = stage.add(engine::make<engine::Node>());
    // The restoring round comes first, so the second one starts from white again.
    for (const bool restores : {true, false}) {
        const auto action = ColorAnimation::create({kRed, {0, 0, 255, 99}}, 2, restores);
        sprite->runAction(action->clone());
        node->runAction(action);
        // At two frames a second the second colour shows from 0.5 to 1 second.
        stage.advance(0.7);
        EXPECT_EQ(sprite->getDisplayedColor(), (engine::Color4{0, 0, 255, 99}));
        EXPECT_EQ(node->getDisplayedColor(), kWhite);
        sprite->stopAllActions();
        EXPECT_EQ(sprite->getDisplayedColor() == kWhite, restores);
    }
}

using FrameParticles = GraphicsFixture;

TEST_F(FrameParticles, WaitToBeStartedAndThenStepThroughTheirFramesAsTheyGrow) {
    // The null frame is left out, so four remain to step through.
    const KROParticleSystem::Frames frames{frame("red"), nullptr, frame("green"), frame("blue"), frame("white")};
    const auto system = stage.add(KROParticleSystem::sharedKROParticleSystem(8, /*kind=*/0, frames));
    stage.frames(3);
    EXPECT_EQ(system->getParticleCount(), 0u);

    system->resetSystem();
    stage.frames(5);
    ASSERT_GT(system->getParticleCount(), 0u);
    // A reference, so it shows the new corners and texture coordinates after each frame of the
    // stage.
    const engine::Quad& quad = system->getQuad(0);
    // Each frame takes a quarter of the texture's width, so the left edge times four is the index
    // of the frame.
    const auto shownFrame = [&] { return std::lround(quad.texCoords[0].x * 4); };
    // Five steps over four frames make sure that the return from the last frame to the first is
    // seen.
    for (int step = 0; step < 5; ++step) {
        const long before = shownFrame();
        const float width = engine::distance(quad.corners[0], quad.corners[1]);
        EXPECT_THAT(width, testing::AllOf(testing::Ge(10), testing::Le(16)));
        stage.frames(3);
        EXPECT_EQ(shownFrame(), (before + 1) % 4);
        EXPECT_GT(engine::distance(quad.corners[0], quad.corners[1]), width);
    }
}

TEST_F(FrameParticles, RunOnBaseSettingsWithoutAPresetOrFrames) {
    const auto system = stage.add(KROParticleSystem::sharedKROParticleSystem(10, /*kind=*/3, {}));
    system->resetSystem();
    stage.advance(0.55);
    // Five particles after 0.55 seconds fit a rate of ten a second, with the half particle not yet
    // born.
    EXPECT_EQ(system->getParticleCount(), 5u);
    EXPECT_EQ(system->settings().gravity, engine::Point{});
}

}  // namespace
}  // namespace kro::Testing
