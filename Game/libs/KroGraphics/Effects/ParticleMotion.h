#pragma once

#include "Engine/Base/Geometry.h"
#include "KroGraphics/Effects/ParticleParam.h"

namespace kro::EffectsSystem {

/// In ground units: x and y lie on the ground, and z is the height.
struct GroundVector {
    float x = 0, y = 0, z = 0;

    float lengthSquared() const { return x * x + y * y + z * z; }
    GroundVector operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    GroundVector operator+(GroundVector other) const { return {x + other.x, y + other.y, z + other.z}; }
    GroundVector operator-(GroundVector other) const { return {x - other.x, y - other.y, z - other.z}; }
};

/// The flight of one particle over the ground, relative to its source.
class ParticleMotion {
public:
    ParticleMotion() = default;

    /// Launches towards `heading`, in degrees, with an elevation and a speed drawn from the variant's ranges.
    ParticleMotion(const _tagPARTICLEPARAM& variant, float heading);

    void step(float dt);

    /// Where the particle shows on the isometric screen. Larger sprites fly further, up to a limit.
    engine::Point project(engine::Point origin, engine::Size sprite) const;

    GroundVector position() const { return _position; }
    GroundVector velocity() const { return _velocity; }

private:
    void moveOutBy(float radius);
    void applyDrag(float dt);

    GroundVector _position;
    GroundVector _velocity;
    int _gravity = 0;
    float _inertia = 0;
    bool _bounces = false;
};

}  // namespace kro::EffectsSystem
