#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Base/Object.h"
#include "KroGraphics/Effects/CEffectsObject.h"
#include "KroGraphics/Effects/ParticleParam.h"

namespace kro::EffectsSystem {

class CEffectsParticle;

/// An emitter of "particle_emitters.json": it emits its particles at an even rate, and moves them until they die.
///
/// From `start` on it holds itself, so a caller need not keep it. It lets go in `Delete`, and with `releaseWhenOver`
/// also when it has nothing left to show.
class CEffectsSystemItem : public engine::Object {
public:
    /// `factor` scales the number of particles. Null when it is 0 or less, or there is no such emitter.
    static engine::Ref<CEffectsSystemItem> create(const std::string& name, engine::Point position, bool releaseWhenOver,
                                                  float factor = 1, engine::Point offset = {});
    bool initWithConf(const std::string& name, engine::Point position, bool releaseWhenOver, float factor,
                      engine::Point offset);

    void setOwner(std::shared_ptr<CEffectsObject> owner) { _owner = std::move(owner); }
    /// How many further runs follow the first; negative for no end.
    void setRepeatCount(int count) { _repeatsLeft = count; }

    const std::string& name() const { return _name; }
    bool isRunning() const { return _running; }

    /// Starts afresh in the shared effects node.
    void start();
    /// Takes the particles away at once.
    void stop();
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    void Delete();

    /// For the effects node. False when the item shows nothing any more.
    bool updateItem(float dt);

private:
    void OnAddParticle(float dt);
    void OnUpdate(float dt);
    void OnEmitterOver();
    bool OnItemDisplayOver();
    void emitParticle();
    void beginRun();

    std::string _name;
    std::vector<_tagPARTICLEPARAM> _variants;
    std::shared_ptr<CEffectsObject> _owner;
    engine::Point _position;
    engine::Point _offset;
    int _particlesPerRun = 0;
    float _emissionTime = 0;
    bool _releaseWhenOver = true;

    engine::Ref<CEffectsSystemItem> _self;
    std::vector<engine::Ref<CEffectsParticle>> _particles;
    int _repeatsLeft = 0;
    int _emitted = 0;
    float _emissionClock = 0;
    bool _running = false;
    bool _paused = false;
};

}  // namespace kro::EffectsSystem
