/*
 * Launches a particle with values drawn from a variant, moves it in ground units and maps it to
 * the screen. The constructor sets the motion up, and after that `step` alone changes position and
 * velocity: gravity first, then the move, the drag and the bounce. `project` only reads that
 * state.
 */
#include "KroGraphics/Effects/ParticleMotion.h"

#include <algorithm>

#include "KroGraphics/Effects/EffectsMath.h"

namespace kro::EffectsSystem {

namespace {

// Content is tuned to these roundings of 1/512 and pi/180, and to the integer parts taken below.
constexpr double kGroundUnitsPerValue = 0.0019531;
constexpr double kRadiansPerDegree = 0.017453;

constexpr double kBounceRebound = -0.6;
constexpr double kBounceSlide = 0.8;

constexpr float kLargestCell = 56;
constexpr double kCellPerSpriteSize = 0.4;

float groundUnits(int value) {
    return static_cast<float>(value) * static_cast<float>(kGroundUnitsPerValue);
}

float radians(double degrees) {
    return static_cast<float>(degrees * kRadiansPerDegree);
}

// A length above `kEpsilon` and up to 56 counts as it is, so 40 gives 16. Any other, such as 0 or
// 200, counts as 56 and gives 22.4.
float cellLength(float spriteLength) {
    const bool usable = spriteLength > kEpsilon && spriteLength <= kLargestCell;
    return static_cast<float>(kCellPerSpriteSize * (usable ? spriteLength : kLargestCell));
}

}  // namespace

ParticleMotion::ParticleMotion(const _tagPARTICLEPARAM& variant, float heading)
    : _position{0, 0, groundUnits(variant.startZ)},
      _gravity(variant.gravity),
      _inertia(variant.inertia),
      _bounces(variant.bounceFromGround) {
    const float around = radians(heading);
    const float up = radians(randomFrom(variant.minVertAngle, variant.maxVertAngle));
    // The two speeds may come in either order, so they are sorted before the draw.
    const auto [slowest, fastest] = std::minmax(variant.minSpeed, variant.maxSpeed);

    const GroundVector direction{std::cos(up) * std::cos(around), std::cos(up) * std::sin(around), std::sin(up)};
    _velocity = direction * groundUnits(randomFrom(slowest, fastest));
    moveOutBy(groundUnits(variant.startRadius));
}

void ParticleMotion::moveOutBy(float radius) {
    // Both truncations shape the result: a speed value of 1024 is 1.99997 units, its square 3.9999
    // is cut to 3 and the root 1.73 to 1, so the particle starts about twice the radius out. A
    // whole speed of 0 leaves it in place and avoids a division by zero.
    const float wholeSpeed = std::trunc(std::sqrt(std::trunc(_velocity.lengthSquared())));
    if (wholeSpeed > 0)
        _position = _position + _velocity * (radius / wholeSpeed);
}

void ParticleMotion::step(float dt) {
    const float heightBefore = _position.z;
    _velocity.z = static_cast<float>(_velocity.z - static_cast<float>(_gravity) * dt * kGroundUnitsPerValue);
    _position = _position + _velocity * dt;
    applyDrag(dt);

    // A particle that is already rising is not turned back. A fall of -2 becomes a rise of 1.2.
    if (_bounces && _position.z < kEpsilon && _velocity.z < kEpsilon) {
        _position.z = static_cast<float>(kBounceRebound * heightBefore);
        _velocity = {static_cast<float>(kBounceSlide * _velocity.x), static_cast<float>(kBounceSlide * _velocity.y),
                     static_cast<float>(kBounceRebound * _velocity.z)};
    }
}

void ParticleMotion::applyDrag(float dt) {
    const auto drag = static_cast<float>(_inertia * 0.01 * dt);
    if (std::abs(drag) <= kEpsilon)
        return;

    // At a drag of 0.1 a speed of 3.5 loses 3.5 * 3 * 0.1 = 1.05, while one below 1 loses nothing.
    const auto loss = [drag](float speed) { return speed * std::abs(std::trunc(speed)) * drag; };
    const GroundVector change{loss(_velocity.x), loss(_velocity.y), loss(_velocity.z)};
    // A speed of 5 along one axis at a drag of 0.25 would lose 6.25 and reverse, so the particle
    // stops instead. Negative drag speeds it up and needs no such limit.
    const bool wouldTurnBack = drag > 0 && change.lengthSquared() >= _velocity.lengthSquared();
    _velocity = wouldTurnBack ? GroundVector{} : _velocity - change;
}

engine::Point ParticleMotion::project(engine::Point origin, engine::Size sprite) const {
    const float width = cellLength(sprite.width);
    const float height = cellLength(sprite.height);
    const auto [x, y, z] = _position;
    // With a 40 by 40 sprite both cells are 16, so the position (3, 1, 1) adds 16 to x and -32 +
    // 16 = -16 to y.
    return {origin.x + (x - y) * width / 2, origin.y - (x + y) * height / 2 + z * height};
}

}  // namespace kro::EffectsSystem
