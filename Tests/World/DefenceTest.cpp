#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "Components/Defence/BarrelFrames.h"
#include "Components/Defence/Bullet.h"

namespace kro::Game::Components {
namespace {

TEST(Turret, TurnsTheShorterWayAndDirectlyOnATie) {
    const struct {
        int from, to;
        std::vector<int> frames;
    } turns[]{
        {1, 14, {1, 0, 15, 14}}, {14, 1, {14, 15, 0, 1}}, {5, 3, {5, 4, 3}}, {2, 10, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {-3, 14, {13, 14}},
    };
    for (const auto& turn : turns) {
        std::vector<int> shown;
        for (std::size_t step = 1; step <= turn.frames.size(); ++step) {
            const float progress = static_cast<float>(step) / static_cast<float>(turn.frames.size());
            shown.push_back(BarrelFrames::frameOfTurn(16, progress, turn.from, turn.to));
        }
        EXPECT_EQ(shown, turn.frames) << turn.from << " to " << turn.to;
    }
}

TEST(Turret, StepsOnceItsShareOfTheFramesWithAHalfAddedPassesAWholeOne) {
    // From 2 to 5 takes four frames: at progress t the turret stands on frame 2 + (4t + 0.5, cut off) - 1.
    const std::pair<float, int> moments[]{{0, 1}, {0.125f, 2}, {0.375f, 3}, {0.625f, 4}, {1, 5}, {-0.125f, 1}};
    for (const auto& [progress, frame] : moments)
        EXPECT_EQ(BarrelFrames::frameOfTurn(16, progress, 2, 5), frame) << progress;
    // Without a turn the ring is one frame ahead until half way.
    EXPECT_EQ(BarrelFrames::frameOfTurn(16, 0.49999997f, 7, 7), 8);
    EXPECT_EQ(BarrelFrames::frameOfTurn(16, 0.5f, 7, 7), 7);
}

TEST(Turret, FacesTheFrameOfAnAngleWithEachStepKeptInSinglePrecision) {
    constexpr float kQuarter = std::numbers::pi_v<float> / 2;
    const struct {
        int count;
        float angle, start;
        int frame;
    } angles[]{
        // On the edge between two frames the sum kept in single precision decides: just below an eighth of a turn
        // falls on frame 2, and half a turn from the start on frame 7.
        {16, 0.785398006f, 0, 2},
        {8, 2.3561945f, 0, 2},
        {16, 2.74889374f, 0, 6},
        {32, 3.73064137f, 0, 18},
        {16, 0, 0, 0},
        {16, -0.1f, 0, 15},
        {16, 7, 0, 1},
        {16, -20, 0, 13},
        {16, 6.2831850f, 0, 15},
        {16, 0, kQuarter, 12},
        {16, kQuarter, kQuarter, 0},
        {16, -kQuarter, kQuarter, 7},
        {16, std::numeric_limits<float>::infinity(), 0, 0},
    };
    for (const auto& [count, angle, start, frame] : angles)
        EXPECT_EQ(BarrelFrames::frameOfAngle(count, angle, start), frame) << angle << " from " << start;
    // A wild angle still gives a frame of the ring, at once.
    for (const float wild : {1e30f, -1e30f, 3e8f})
        EXPECT_LT(static_cast<unsigned>(BarrelFrames::frameOfAngle(16, wild, 0)), 16u) << wild;
}

TEST(Projectile, PointsClockwiseAlongItsCourse) {
    const std::pair<engine::Point, float> courses[]{
        {{1, 0}, 360}, {{0, -1}, 90}, {{-1, 0}, 180}, {{0, 1}, 270}, {{1, 1}, 315}};
    for (const auto& [course, degrees] : courses)
        EXPECT_NEAR(engine::toDegrees(Bullet::flightAngle(course)), degrees, 0.01);
}

}  // namespace
}  // namespace kro::Game::Components
