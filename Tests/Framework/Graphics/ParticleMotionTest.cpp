/*
 * Pins the arithmetic of particle effects to exact numbers. The conversion, angle and
 * configuration helpers are called directly, while a ParticleMotion is built from its parameters
 * and a heading, stepped once, then read through its position, velocity or projection. Each test
 * builds its own motion, so none depends on another.
 */
#include "KroGraphics/Effects/EffectsConfig.h"
#include "KroGraphics/Effects/EffectsMath.h"
#include "KroGraphics/Effects/ParticleMotion.h"
#include "Tests/Framework/Graphics/GraphicsFixture.h"
#include "Tests/Support/Trees.h"

namespace kro::EffectsSystem {
namespace {

using Testing::IsNear;

// Speeds, heights and gravity are whole numbers in which 512 stands for one unit of motion.
constexpr int kUnit = 512;

TEST(EffectsMath, KeepsTheOddRoundingsThatContentIsTunedTo) {
    // Positive results are cut off, 99 * 5.12 = 506.88 giving 506, while negative ones land two
    // below the cut: -200 gives -1024, then -1026.
    for (const auto& [value, converted] : std::map<int, int>{{0, 0}, {1, 5}, {99, 506}, {-1, -7}, {-200, -1026}})
        EXPECT_EQ(zunValueConv(value), converted);
    EXPECT_GT(zunValueConv(2'000'000'000), 0);

    // The length is 5, so 3 and 4 become 0.6 and 0.8, and the result also points the opposite way.
    float x = 3, y = 0, z = 4;
    EXPECT_TRUE(normalizeSafe(x, y, z));
    EXPECT_THAT((engine::Point{x, z}), IsNear(-0.6, -0.8));

    std::set<int> drawn;
    for (int draw = 0; draw < 300; ++draw)
        drawn.insert(randomFrom(5, 2));
    EXPECT_THAT(drawn, testing::ElementsAre(5, 6, 7));
}

TEST(EffectsMath, MeasuresAnglesClockwiseUpToAFullTurn) {
    // With y pointing up, the x axis itself answers 360 and not 0.
    const engine::Point directions[] = {{1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}};
    for (float degrees = 45; const engine::Point direction : directions) {
        EXPECT_NEAR(getAngle({}, direction) * kDegreesPerRadian, degrees, 0.001);
        degrees += 45;
    }
}

TEST(EffectsConfig, ASingleValueServesEveryIndexAndAListOnlyItsOwn) {
    const auto entry = Testing::treeFromJson(R"({"one": 300, "list": [300, 400], "none": []})");
    EXPECT_EQ(getConfigValue_int(*entry, "one", 5), 300);
    EXPECT_EQ(getConfigValue_int(*entry, "list", 1), 400);
    EXPECT_EQ(getConfigValue_int(*entry, "list", 2), 0);
    EXPECT_EQ(configValueCount(*entry, "none"), 0);
}

TEST(ParticleMotion, ProjectsOntoTheIsometricScreenByTheSpriteSize) {
    ParticleMotion motion({.minSpeed = 2 * kUnit, .maxSpeed = 2 * kUnit, .startZ = kUnit}, /*heading=*/0);
    motion.step(1);
    // Two units along x and one up, in cells of 22.4 (the limit) by 4.
    EXPECT_THAT(motion.project({100, 100}, {100, 10}), IsNear(122.4, 100));
}

TEST(ParticleMotion, BouncesFromTheHeightItHadBeforeTheStep) {
    _tagPARTICLEPARAM variant{.minSpeed = kUnit, .maxSpeed = kUnit, .startZ = kUnit, .gravity = 10 * kUnit};
    ParticleMotion sinking(variant, 0);
    variant.bounceFromGround = true;
    ParticleMotion bouncing(variant, 0);
    sinking.step(1);
    bouncing.step(1);
    // Gravity acts before the move, so the speed becomes -10 and z goes from 1 to -9. The bounce
    // instead takes -0.6 times the old height of 1, and turns the speeds into 1 * 0.8 and -10 *
    // -0.6.
    EXPECT_NEAR(sinking.position().z, -9, 0.01);
    EXPECT_NEAR(bouncing.position().z, -0.6, 0.01);
    EXPECT_THAT((engine::Point{bouncing.velocity().x, bouncing.velocity().z}), IsNear(0.8, 6));
}

TEST(ParticleMotion, DragAndStartRadiusWorkWithWholeSpeeds) {
    const auto launch = [](double speed, float inertia) {
        const auto value = static_cast<int>(speed * kUnit);
        return ParticleMotion({.minSpeed = value, .maxSpeed = value, .inertia = inertia, .startRadius = kUnit}, 0);
    };
    // The speed's whole part divides: 2.5 / 2 = 1.25. A speed of 0.9 has whole part 0, which
    // leaves the start at 0 and the speed undragged. Inertia 1000 stops the particle at 0 and does
    // not reverse it.
    const struct {
        double speed;
        float inertia;
        double startX, speedAfter;
    } cases[] = {{0.9, 10, 0, 0.9}, {2.5, 10, 1.25, 2}, {2.5, -10, 1.25, 3}, {2.5, 1000, 1.25, 0}};
    for (const auto& [speed, inertia, startX, speedAfter] : cases) {
        ParticleMotion motion = launch(speed, inertia);
        EXPECT_NEAR(motion.position().x, startX, 0.01);
        motion.step(1);
        EXPECT_NEAR(motion.velocity().x, speedAfter, 0.01);
    }
}

}  // namespace
}  // namespace kro::EffectsSystem
