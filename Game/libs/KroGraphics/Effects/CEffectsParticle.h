#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "KroGraphics/Effects/CEffectsObject.h"
#include "KroGraphics/Effects/ParticleMotion.h"
#include "KroGraphics/Nodes/Sprite.h"

namespace kro::EffectsSystem {

/// A sprite that flies, scales and fades for a while. It takes its look from an entry of "effectExport.json" when it
/// enters the scene, and its emitter steps it.
class CEffectsParticle : public Graphics::Sprite {
public:
    /// Null without a variant, or when its export has no picture.
    static engine::Ref<CEffectsParticle> create(const _tagPARTICLEPARAM* variant,
                                                std::shared_ptr<CEffectsObject> owner);
    bool initWithParam(const _tagPARTICLEPARAM& variant, std::shared_ptr<CEffectsObject> owner);

    /// Where a particle that aims, and has no owner, flies from.
    void setTargetPoint(engine::Point point) { _targetPoint = point; }

    /// False when the particle is to be removed.
    bool updateParticle(float dt);

    void onEnter() override;
    void onExit() override;

private:
    /// How the particle first entered the scene.
    struct Start {
        engine::Point origin;
        float opacity;
        float scaleX;
        float scaleY;
    };

    float aimAtTarget(float heading);
    void updateLook();
    bool flyTowardsTarget(engine::Point origin);
    void parseParticleSprite();

    _tagPARTICLEPARAM _variant;
    std::shared_ptr<CEffectsObject> _owner;
    ParticleMotion _motion;
    std::optional<Start> _start;
    engine::Point _targetPoint;
    float _life = 0;
    float _elapsed = 0;
    float _rotation = 0;
    float _stretch = 0;  ///< The horizontal scale that reaches the target; 0 for none.
    bool _stopsAtTarget = false;
    std::vector<engine::Ref<engine::Action>> _animations;
};

}  // namespace kro::EffectsSystem
