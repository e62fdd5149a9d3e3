#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Engine/Graphics/SpriteFrame.h"
#include "Engine/Nodes/ParticleSystem.h"

/// Names of sprite frames that suit the system.
inline constexpr std::array<std::string_view, 3> g_strArrayWindNames{"Particle/wind/1", "Particle/wind/2",
                                                                     "Particle/wind/3"};
inline constexpr std::array<std::string_view, 4> g_strArrayGrassNames{"Particle/g/1", "Particle/g/2", "Particle/g/3",
                                                                      "Particle/g/4"};
inline constexpr std::array<std::string_view, 5> g_strArraySmokeNames{"Particle/s/1", "Particle/s/2", "Particle/s/3",
                                                                      "Particle/s/4", "Particle/d/1"};

/// A particle system in which each particle shows one of a list of frames of one texture, and may step through them.
class KROParticleSystem : public engine::ParticleSystem {
public:
    using Frames = std::vector<engine::Ref<engine::SpriteFrame>>;

    /// For `index`: the particle whose quad is being written.
    static constexpr int kCurrentParticle = -1;

    /// Null frames are left out. The kinds 0, 1, 2 and 5 have presets. The system waits for `resetSystem`.
    KROParticleSystem(unsigned totalParticles, unsigned kind, Frames frames);

    /// Makes a new system on every call.
    static engine::Ref<KROParticleSystem> sharedKROParticleSystem(unsigned totalParticles, unsigned kind,
                                                                  Frames frames);

    /// Applies the preset of the kind and deals every particle a random frame.
    void initSpriteFrames(unsigned kind);

    /// These set what all particles show, or else the one of `index`.
    void initTexCoordsWithRect(const engine::Rect& rect, bool all, int index);
    void setDisplayFrame(const engine::SpriteFrame& frame, bool all, int index);
    void setTextureWithRect(engine::Texture* texture, const engine::Rect& rect, bool all, int index);

protected:
    void initParticle(Particle& particle) override;
    void updateQuad(const Particle& particle) override;

private:
    struct Slot {
        std::uint64_t updates = 0;
        std::size_t frame = 0;
    };

    void applyPreset(unsigned kind);

    Frames _frames;
    std::vector<Slot> _slots;
    std::size_t _currentSlot = 0;
    bool _animates = false;
    float _minScale = 1;
    float _maxScale = 1;
};
