#pragma once

#include <vector>

#include "Engine/Graphics/Quad.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/Nodes/Node.h"

namespace engine {

/// Emits square particles that fly under gravity, in the node's own space.
class ParticleSystem : public Node {
public:
    static constexpr float kEndless = -1;

    /// Each particle draws its own value, within the variance on either side of the mean.
    template <class T>
    struct Varying {
        T mean{};
        T variance{};
    };

    struct Settings {
        float duration = kEndless;  ///< Of the emission, in seconds.
        float emissionRate = 0;     ///< Particles a second.
        bool additive = false;
        Point gravity;
        Point positionVariance;
        Varying<float> life, speed, angle, startSize, endSize, startSpin, endSpin;
        Varying<Color4F> startColor{{}, {0, 0, 0, 0}};
        Varying<Color4F> endColor{{}, {0, 0, 0, 0}};
    };

    struct Particle {
        std::size_t slot = 0;  ///< Names its quad, and any data that a subclass keeps for it, through all its lives.
        float timeToLive = 0;
        Point position;
        Point velocity;
        float size = 0, sizePerSecond = 0;
        float spin = 0, spinPerSecond = 0;
        Color4F color, colorPerSecond;
    };

    /// It emits as soon as it runs, unless stopped.
    explicit ParticleSystem(std::size_t totalParticles);

    Settings& settings() { return _settings; }
    const Settings& settings() const { return _settings; }
    std::size_t getTotalParticles() const { return _particles.size(); }
    std::size_t getParticleCount() const { return _liveCount; }

    bool isActive() const { return _active; }
    /// Ends the emission; the particles live on.
    void stopSystem() { _active = false; }
    /// Removes the particles and starts the emission again.
    void resetSystem();

    Texture* getTexture() const { return _texture; }
    void setTexture(Texture* texture) { _texture = texture; }
    /// What a slot's particle shows, in pixels from the texture's top left; without a texture, the whole.
    void setTextureRect(std::size_t slot, const Rect& rect);
    const Quad& getQuad(std::size_t slot) const { return _quads.at(slot); }

    void onEnter() override;
    void update(float dt) override;

protected:
    /// At a particle's birth.
    virtual void initParticle(Particle& particle);
    /// For every live particle in every frame: places the corners of its quad.
    virtual void updateQuad(const Particle& particle);

    void draw(Renderer& renderer, const Transform& nodeToWorld) override;

private:
    void emit(float dt);

    Settings _settings;
    Ref<Texture> _texture;
    std::vector<Particle> _particles;  ///< The live ones come first.
    std::vector<Quad> _quads;
    std::size_t _liveCount = 0;
    float _elapsed = 0;
    float _particlesDue = 0;
    bool _active = true;
};

}  // namespace engine
