/*
 * Emits particles at a steady rate and steps them until none is left. Starting registers the item
 * with the shared effects node, which then calls updateItem in its own update. Each such call
 * emits what is due, moves the particles, and either begins another run or ends the item. Ending
 * goes through stop or Delete, and both take the item off the node's list and its particles out of
 * the scene.
 */
#include "KroGraphics/Effects/CEffectsSystemItem.h"

#include <algorithm>

#include "Engine/Base/Random.h"
#include "KroGraphics/Effects/CEffectsBatchNode.h"
#include "KroGraphics/Effects/CEffectsParticle.h"

namespace kro::EffectsSystem {

namespace {

// Keeps an absurd count or factor from overflowing, or from stalling a frame.
constexpr float kMostParticlesPerRun = 10'000;

}  // namespace

engine::Ref<CEffectsSystemItem> CEffectsSystemItem::create(const std::string& name, engine::Point position,
                                                           bool releaseWhenOver, float factor, engine::Point offset) {
    const auto item = engine::make<CEffectsSystemItem>();
    return factor > 0 && item->initWithConf(name, position, releaseWhenOver, factor, offset) ? item : nullptr;
}

bool CEffectsSystemItem::initWithConf(const std::string& name, engine::Point position, bool releaseWhenOver,
                                      float factor, engine::Point offset) {
    auto variants = variantsOfEmitter(name);
    if (variants.empty())
        return false;

    _variants = std::move(variants);
    // The first variant sets the count and the emission time for the whole emitter. A count of 30
    // with a factor of 0.5 gives 15 particles; the limit is applied before the conversion to int.
    const float count = static_cast<float>(_variants.front().particleCount) * factor;
    _particlesPerRun = count > 0 ? static_cast<int>(std::min(count, kMostParticlesPerRun)) : 0;
    _emissionTime = static_cast<float>(_variants.front().emissionTime) / 1000;
    _name = name;
    _position = position;
    _offset = offset;
    _releaseWhenOver = releaseWhenOver;
    return true;
}

void CEffectsSystemItem::start() {
    // A running item leaves the node's list first, or it would be on it twice and be updated twice
    // a frame.
    stop();
    _self = this;
    _running = true;
    _paused = false;
    beginRun();
    CEffectsBatchNode::sharedInstance()->AddItem(this);
}

void CEffectsSystemItem::stop() {
    // Clearing the flag first makes a second stop do nothing.
    if (!std::exchange(_running, false))
        return;
    CEffectsBatchNode::sharedInstance()->RemoveItem(this);
    for (CEffectsParticle* particle : std::exchange(_particles, {}))
        particle->removeFromParent();
}

void CEffectsSystemItem::Delete() {
    stop();
    // This may release the last reference and destroy the item, so nothing may touch its members
    // afterwards.
    _self.reset();
}

bool CEffectsSystemItem::updateItem(float dt) {
    // A paused item reports that it is still running, but its particles stand still and its
    // owner's expiry is not looked at until it resumes.
    if (!_running || _paused)
        return _running;
    if (_owner && _owner->isExpire())
        return OnItemDisplayOver();

    // Emitting comes before moving, so a new particle takes its first step in the same frame.
    OnAddParticle(dt);
    OnUpdate(dt);
    if (_emitted >= _particlesPerRun)
        OnEmitterOver();
    // The item is over when the run is fully emitted and no particle is left. After a repeat has
    // begun, the emitted count is back at 0, which keeps the item going.
    return _emitted < _particlesPerRun || !_particles.empty() || OnItemDisplayOver();
}

void CEffectsSystemItem::beginRun() {
    _emitted = 0;
    _emissionClock = 0;
}

void CEffectsSystemItem::OnAddParticle(float dt) {
    _emissionClock += dt;
    // An emission time of 2 s for 20 particles gives 0.1 s. A frame of 0.35 s then emits 3 and
    // carries 0.05 s over. The lower bound of 1 avoids dividing by 0.
    const float interval = _emissionTime / static_cast<float>(std::max(_particlesPerRun, 1));
    // A particle that cannot be made counts too, so that every run ends.
    for (; _emitted < _particlesPerRun && _emissionClock > interval; ++_emitted) {
        emitParticle();
        _emissionClock -= interval;
    }
}

void CEffectsSystemItem::emitParticle() {
    // Drawn anew for each particle, so one run can mix the variants.
    const _tagPARTICLEPARAM& variant = _variants[engine::Random::shared().next() % _variants.size()];
    const auto particle = CEffectsParticle::create(&variant, _owner);
    if (!particle)
        return;

    particle->setTargetPoint(_offset);
    // Must come before the particle joins a batch, because without an owner its onEnter takes the
    // start position from here.
    particle->setPosition(_owner ? _owner->getEffectPosition() : _position);
    if (variant.additiveBlend)
        CEffectsBatchNode::sharedInstance()->AddChildBlend(particle);
    else
        CEffectsBatchNode::sharedInstance()->AddChildNormal(particle);
    _particles.push_back(particle);
}

void CEffectsSystemItem::OnUpdate(float dt) {
    std::erase_if(_particles, [dt](CEffectsParticle* particle) {
        const bool isOver = !particle->updateParticle(dt);
        if (isOver)
            particle->removeFromParent();
        return isOver;
    });
}

// A repeat count of 2 gives three runs in all, and a negative one is not counted down. The next
// run begins while particles of the last may still be flying.
void CEffectsSystemItem::OnEmitterOver() {
    if (_repeatsLeft != 0)
        beginRun();
    if (_repeatsLeft > 0)
        --_repeatsLeft;
}

bool CEffectsSystemItem::OnItemDisplayOver() {
    if (_releaseWhenOver)
        Delete();
    else
        stop();
    return false;
}

}  // namespace kro::EffectsSystem
