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

TEST(Projectile, PointsClockwiseAlongItsCourse) {
    const std::pair<engine::Point, float> courses[]{
        {{1, 0}, 360}, {{0, -1}, 90}, {{-1, 0}, 180}, {{0, 1}, 270}, {{1, 1}, 315}};
    for (const auto& [course, degrees] : courses)
        EXPECT_NEAR(engine::toDegrees(Bullet::flightAngle(course)), degrees, 0.01);
}

}  // namespace
}  // namespace kro::Game::Components
