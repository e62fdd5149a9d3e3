#pragma once

#include <string>
#include <vector>

namespace kro::EffectsSystem {

/// One particle variant of an emitter. Times are in milliseconds, angles in degrees and scales in percent; speeds,
/// distances, gravity and inertia have been through `zunValueConv`.
struct _tagPARTICLEPARAM {
    int particleCount = 0;
    int emissionTime = 0;
    int minLife = 0;
    int maxLife = 0;
    int minHorizAngle = 0;
    int maxHorizAngle = 0;
    int minVertAngle = 0;
    int maxVertAngle = 0;
    int minSpeed = 0;
    int maxSpeed = 0;
    int startZ = 0;
    int gravity = 0;
    float inertia = 0;
    int startScale = 0;
    int endScale = 0;
    int minRotate = 0;
    int maxRotate = 0;
    int fadeOutTime = 0;
    int startRadius = 0;
    bool orientToMovement = false;
    bool orientToParent = false;
    bool bounceFromGround = false;
    bool additiveBlend = false;

    /// The particle's look, an entry of "effectExport.json".
    std::string exportName;

    /// Stretches an aiming particle from its owner to the owner's target.
    bool scaleToFit = false;

    /// Keeps an aiming particle from flying past the target.
    bool limitPosition = false;

    /// Sends an aiming particle backwards.
    bool isSpeedTrail = false;
};

/// The variants of an entry of "particle_emitters.json", one for each "ParticleExportName"; none for an unknown name.
/// An entry is read once, and then comes from the effects cache.
std::vector<_tagPARTICLEPARAM> variantsOfEmitter(const std::string& name);

}  // namespace kro::EffectsSystem
