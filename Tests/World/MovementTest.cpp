/*
 * Checks how a walker picks its facing and follows a path over simulated time. The fixture puts
 * one entity with three movement components on a stage; the tests send it requests, advance the
 * stage, then read back position, properties and the arrival count. Nothing moves between calls
 * that advance the stage, so their order matters.
 */
#include <gtest/gtest.h>

#include "Components/ComponentNames.h"
#include "Components/Units/Direction.h"
#include "KroFramework/Core/Entity.h"
#include "Tests/Support/Stage.h"

namespace kro::Game::Components {
namespace {

using engine::Point;

TEST(Direction, EveryOffsetHasItsAnimation) {
    // The change from horizontal to up lies between slopes 4/10 and 5/10. Straight up and a zero
    // offset both count as left, straight down as right.
    const std::pair<Point, const char*> facings[]{
        {{1, 0}, "walk.horizontal.right"}, {{10, 4}, "walk.horizontal.right"}, {{10, 5}, "walk.up.right"},
        {{0, 1}, "walk.up.left"},          {{0, 0}, "walk.up.left"},           {{-1, 0}, "walk.horizontal.left"},
        {{-1, -1}, "walk.down.left"},      {{0, -1}, "walk.down.right"},       {{1, -1e-9f}, "walk.horizontal.right"},
    };
    for (const auto& [offset, animation] : facings)
        EXPECT_EQ(animationName("walk", directionOf(angleOf(offset))), animation) << offset.x << ", " << offset.y;
    EXPECT_EQ(animationName("idle", 0), "idle.down.right");
}

class Walking : public testing::Test {
protected:
    Walking() {
        for (const char* component : {"directionSupport", "moveable", "pathMoveable"})
            walker->addComponent(component);
        stage.scene().addChild(walker.get());
    }

    // The completion captures the fixture, so arrivals counts finished walks across all walk calls
    // of one test.
    void walk(std::vector<Point> path) {
        walker->sendMessage(REQUEST_PATHMOVEABLE_START_PATH, {{PARAMETER_PATH, std::move(path)},
                                                              {PARAMETER_SPEED, 100},
                                                              {PARAMETER_COMPLETION, [this] { ++arrivals; }}});
    }

    bool isMoving() const { return walker->property(ENTITY_PROPERTY_MOVING); }

    Testing::Stage stage;
    std::shared_ptr<Core::Entity> walker = Core::Entity::create();
    int arrivals = 0;
};

TEST_F(Walking, FollowsThePathFacingEachSegmentAndArrivesOnce) {
    walk({{100, 0}, {100, -100}});
    stage.advance(0.5);
    EXPECT_NEAR(walker->getPosition().x, 50, 7);
    EXPECT_EQ(walker->property(ENTITY_PROPERTY_CURRENT_DIRECTION), Direction::kHorizontal | Direction::kRight);
    EXPECT_TRUE(isMoving());

    // At speed 100 the two segments take one second each, so 2.5 seconds in total leave time to
    // spare.
    stage.advance(2);
    EXPECT_EQ(walker->getPosition(), (Point{100, -100}));
    EXPECT_EQ(walker->property(ENTITY_PROPERTY_CURRENT_DIRECTION), Direction::kDown | Direction::kRight);
    EXPECT_FALSE(isMoving());
    EXPECT_EQ(arrivals, 1);

    // An empty path completes at once, without a frame passing.
    walk({});
    EXPECT_EQ(arrivals, 2);
}

TEST_F(Walking, AStopHoldsInWhicheverFrameItComes) {
    // Zero frames stops the walk before its first step; higher counts shift the stop along the
    // short segments, where one may hand over to the next.
    for (int frames = 0; frames < 12; ++frames) {
        walker->setPosition({});
        walk({{10, 0}, {20, 0}, {500, 0}});
        stage.frames(frames);
        walker->sendMessage(REQUEST_MOVEABLE_STOP_MOVING);
        const Point stoppedAt = walker->getPosition();
        stage.advance(0.5);
        EXPECT_EQ(walker->getPosition(), stoppedAt) << frames;
        EXPECT_FALSE(isMoving()) << frames;
    }
    // A stopped walk must not report an arrival.
    EXPECT_EQ(arrivals, 0);
}

TEST_F(Walking, ASpeedBoostLastsForTheSegmentUnderWay) {
    walk({{100, 0}, {1000, 0}});
    stage.frames(2);
    walker->setProperty(ENTITY_PROPERTY_SPEED_MUTI, 100);
    // The boost is capped: 100 reads back as 2.
    EXPECT_EQ(walker->property(ENTITY_PROPERTY_SPEED_MUTI), 2);
    stage.advance(1.5);
    // Doubled speed covers the first 100 in about half a second, and the remaining second adds 100
    // at normal speed. A lasting boost would end near 300.
    EXPECT_NEAR(walker->getPosition().x, 200, 10);
}

}  // namespace
}  // namespace kro::Game::Components
