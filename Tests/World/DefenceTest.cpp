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

TEST(Projectile, PointsClockwiseAlongItsCourse) {
    const std::pair<engine::Point, float> courses[]{
        {{1, 0}, 360}, {{0, -1}, 90}, {{-1, 0}, 180}, {{0, 1}, 270}, {{1, 1}, 315}};
    for (const auto& [course, degrees] : courses)
        EXPECT_NEAR(engine::toDegrees(Bullet::flightAngle(course)), degrees, 0.01);
}

}  // namespace
}  // namespace kro::Game::Components
