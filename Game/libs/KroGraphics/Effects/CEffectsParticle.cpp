/*
 * Runs one particle from its random draw of life, heading and rotation to its end. Creation fixes
 * those values, entering the scene builds the look from the export and records the start, and
 * updateParticle then computes scale, opacity and position from the elapsed time. An aiming
 * particle has its free flight turned onto the line to its target. The result of updateParticle
 * tells the emitter when to drop the particle.
 */
#include "KroGraphics/Effects/CEffectsParticle.h"

#include "Engine/Base/Log.h"
#include "KroGraphics/Effects/EffectsConfig.h"
#include "KroGraphics/Effects/EffectsMath.h"
#include "KroGraphics/Effects/ParticleExport.h"

namespace kro::EffectsSystem {

using engine::Point;

namespace {

/// Meant to be a little short of pi.
constexpr float kTrailTurn = 3.14f;

float seconds(int milliseconds) {
    return static_cast<float>(milliseconds * 0.001);
}

Point turnedAbout(Point pivot, Point point, float counterclockwise) {
    const auto [x, y] = point - pivot;
    const float sine = std::sin(counterclockwise), cosine = std::cos(counterclockwise);
    return pivot + Point{x * cosine - y * sine, x * sine + y * cosine};
}

}  // namespace

engine::Ref<CEffectsParticle> CEffectsParticle::create(const _tagPARTICLEPARAM* variant,
                                                       std::shared_ptr<CEffectsObject> owner) {
    const auto particle = engine::make<CEffectsParticle>();
    return variant && particle->initWithParam(*variant, std::move(owner)) ? particle : nullptr;
}

bool CEffectsParticle::initWithParam(const _tagPARTICLEPARAM& variant, std::shared_ptr<CEffectsObject> owner) {
    _variant = variant;
    _owner = std::move(owner);
    if (!showExportedPicture(*this, getParticleConfigValue_string(variant.exportName, "displayFrame"),
                             getParticleConfigValue_string(variant.exportName, "texture")))
        return false;

    // Life is drawn in milliseconds and kept in seconds: 1500 becomes 1.5.
    _life = seconds(randomFrom(variant.minLife, variant.maxLife));
    const auto heading = static_cast<float>(randomFrom(variant.minHorizAngle, variant.maxHorizAngle));
    // Needs _variant and _owner to be set already, since aimAtTarget reads both.
    _motion = ParticleMotion(variant, variant.orientToParent && _owner ? aimAtTarget(heading) : heading);
    _rotation = static_cast<float>(randomFrom(variant.minRotate, variant.maxRotate));
    return true;
}

// Adds the direction to the target to the drawn heading, in degrees. A sum above 360 loses its
// fraction and wraps, so 370.6 becomes 10; other sums pass unchanged.
float CEffectsParticle::aimAtTarget(float heading) {
    const Point source = _owner->getEffectPosition(), target = _owner->getTargetPosition();
    if (_variant.orientToMovement) {
        // The picture's width must span the distance as it is now: 300 units with a picture 60
        // wide give a stretch of 5. The width test keeps the division from a zero.
        if (_variant.scaleToFit && getContentSize().width > 0)
            _stretch = engine::distance(source, target) / getContentSize().width;
        _stopsAtTarget = _variant.limitPosition;
    }
    heading += getAngle(source, target) * kDegreesPerRadian;
    return heading > 360 ? std::fmod(std::trunc(heading), 360.0f) : heading;
}

void CEffectsParticle::onEnter() {
    Sprite::onEnter();
    parseParticleSprite();
    // Recorded after the export's properties are applied, and on the first entry alone. Taking it
    // again on a later entry would make a half-faded opacity the new full one.
    if (!_start) {
        _start = {_owner ? _owner->getEffectPosition() : getPosition(), static_cast<float>(getOpacity()), getScaleX(),
                  getScaleY()};
    }
}

void CEffectsParticle::parseParticleSprite() {
    // A particle enters again when the effects move to another scene.
    removeAllChildren();
    stopAllActions();
    _animations = ParticleExport::applyTo(*this, _variant.exportName);
}

void CEffectsParticle::onExit() {
    // Holds the actions that applyTo handed back; keyframe actions are not among them.
    for (engine::Action* animation : std::exchange(_animations, {}))
        animation->stop();
    Sprite::onExit();
}

bool CEffectsParticle::updateParticle(float dt) {
    // Tested before the time advances, so the frame that crosses the end of life is still drawn. A
    // life of 0 ends here, before updateLook would divide by it.
    if (_elapsed >= _life || (_owner && _owner->isExpire()))
        return false;
    // Before the first entry there is no start to scale or fade from, so the particle's time does
    // not run yet.
    if (!_start)
        return true;

    _elapsed += dt;
    updateLook();
    _motion.step(dt);

    const Point origin = _owner ? _owner->getEffectPosition() : _start->origin;
    if (_variant.orientToParent && _variant.orientToMovement)
        return flyTowardsTarget(origin);
    setPosition(_motion.project(origin, getContentSize()));
    return true;
}

void CEffectsParticle::updateLook() {
    // Scales are percentages: from 100 to 50, half way through life, gives 0.75. That multiplies
    // the recorded start scale, not the current one, so frames do not compound.
    const auto scale =
        static_cast<float>(std::lerp(_variant.startScale * 0.01, _variant.endScale * 0.01, _elapsed / _life));
    setScale(_start->scaleX * scale, _start->scaleY * scale);
    setRotation(_rotation);

    const float fadeTime = seconds(_variant.fadeOutTime);
    const float timeLeft = _life - _elapsed;
    // With a fade of 500 ms, a start opacity of 200 and 0.25 s left, the opacity is 100. Time left
    // can be negative in the last frame, which gives 0.
    if (fadeTime > 0 && timeLeft < fadeTime)
        setOpacity(timeLeft < kEpsilon ? 0 : static_cast<std::uint8_t>(_start->opacity * timeLeft / fadeTime));
}

/// Lays the particle on the line from its source to its target, as far out as it has flown, and turns it that way.
bool CEffectsParticle::flyTowardsTarget(Point origin) {
    // With an owner the line runs from where the particle first entered to the owner's present
    // target. Without one it runs from the target point to where the particle first entered.
    const Point source = _owner ? _start->origin : _targetPoint;
    const Point target = _owner ? _owner->getTargetPosition() : _start->origin;
    // Two equal points give no direction to lay the particle on, so it ends.
    if (source == target) {
        setOpacity(0);
        return false;
    }

    const Point free = _motion.project(_owner ? origin : source, getContentSize());
    const float aim = getAngle(source, target);
    // getAngle counts clockwise and turnedAbout counterclockwise, so the difference brings the
    // free position onto the line: free at 90 degrees and aim at 30 turn it back by 60. A speed
    // trail is instead turned by nearly half a circle about the source.
    const Point aimed = turnedAbout(source, free, _variant.isSpeedTrail ? kTrailTurn : getAngle(source, free) - aim);
    const bool overshoots = _stopsAtTarget && engine::distance(aimed, origin) > engine::distance(origin, target);
    setPosition(overshoots ? target : aimed);
    setRotation(aim * kDegreesPerRadian);
    // Replaces the horizontal scale that updateLook has just set; the vertical one still follows
    // the variant.
    if (_stretch >= kEpsilon) {
        setScaleX(_stretch);
        engine::log::debug("-------------+++++++++++-----------m_bStrengthX : ", _stretch);
    }
    return true;
}

}  // namespace kro::EffectsSystem
