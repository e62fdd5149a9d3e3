/*
 * Configures a particle system from a preset and gives each particle slot a frame to show. The
 * constructor writes defaults, lays the preset over them and deals the frames. After that the base
 * class drives the work through two overrides: one sizes a new particle by its frame, the other
 * steps the frame as quads are written. Both find their frame through the particle's slot number,
 * which indexes `_slots`.
 */
#include "KroGraphics/Particles/KROParticleSystem.h"

#include <algorithm>

#include "Engine/Application/Director.h"
#include "Engine/Base/Random.h"

namespace {

using Range = engine::ParticleSystem::Varying<float>;

// Quad updates that a frame stays on show: at 60 updates a second, an animation runs at 20 frames
// a second.
constexpr unsigned kUpdatesPerFrame = 3;

struct Preset {
    unsigned kind;
    bool animates;
    float gravity;
    float duration;
    Range speed;
    Range angle;
    float startSpin;
    Range life;
    float minScale;
    float maxScale;
    float emissionsPerSecond;  ///< How often in a second the whole number of particles is emitted.
    float startAlpha = 1;
    engine::Color4F endColorVariance{0, 0, 0, 0};
};

constexpr float kEndless = engine::ParticleSystem::kEndless;

// Looked up by `kind`, not by position, so the last row answers to 5 and kinds 3 and 4 match
// nothing.
constexpr std::array kPresets{
    Preset{0, true, -1200, 0.2f, {648, 175}, {90, 15}, 0, {0.8f}, 0.5f, 0.8f, 1 / 0.8f},
    Preset{1, false, -600, 0.3f, {375, 175}, {90, 15}, 0, {1}, 0.5f, 1.1f, 4},
    Preset{2, false, -1120, 0.6f, {392, 335}, {0, 360}, 90, {0.6f}, 0.7f, 1, 24, 1, {1, 1, 1, 0.5f}},
    Preset{5, false, -1200, kEndless, {500, 135}, {0, 360}, 90, {0.9f, 0.5f}, 1, 2.4f, 1 / 0.9f, 0.251f},
};

}  // namespace

KROParticleSystem::KROParticleSystem(unsigned totalParticles, unsigned kind, Frames frames)
    : ParticleSystem(totalParticles), _frames(std::move(frames)), _slots(totalParticles) {
    // Later code dereferences the frames unchecked, so nulls must go before any are dealt.
    std::erase_if(_frames, [](const engine::SpriteFrame* frame) { return !frame; });
    stopSystem();
    setPosition(engine::Director::shared().getWinSize().center());
    settings() = {.emissionRate = static_cast<float>(totalParticles),
                  .life = {1},
                  .angle = {90},
                  .startSize = {21},
                  .endSize = {37},
                  .startSpin = {90},
                  .endSpin = {0, 90}};
    // No preset touches this mean, so particles fade towards transparent in every kind; kind 2
    // only spreads it through its variance.
    settings().endColor.mean.a = 0;
    initSpriteFrames(kind);
}

engine::Ref<KROParticleSystem> KROParticleSystem::sharedKROParticleSystem(unsigned totalParticles, unsigned kind,
                                                                          Frames frames) {
    return engine::make<KROParticleSystem>(totalParticles, kind, std::move(frames));
}

void KROParticleSystem::initSpriteFrames(unsigned kind) {
    // Cleared here because an unknown kind makes applyPreset return before it sets anything. The
    // other settings then stay as they were.
    _animates = false;
    applyPreset(kind);
    if (_frames.empty())
        return;

    // A generator of its own, so that seeding it leaves the rest of the game's chances alone.
    engine::Random random(static_cast<std::uint64_t>(engine::Clock::calendarSeconds()));
    // The remainder keeps each index within the list, which the check above has shown not to be
    // empty. Systems dealt within the same second start from the same seed.
    for (int index = 0; Slot & slot : _slots) {
        slot.frame = random.next() % _frames.size();
        setDisplayFrame(*_frames[slot.frame], /*all=*/false, index++);
    }
}

void KROParticleSystem::applyPreset(unsigned kind) {
    const auto preset = std::ranges::find(kPresets, kind, &Preset::kind);
    if (preset == kPresets.end())
        return;

    _animates = preset->animates;
    _minScale = preset->minScale;
    _maxScale = preset->maxScale;

    Settings& system = settings();
    system.gravity = {0, preset->gravity};
    system.duration = preset->duration;
    system.speed = preset->speed;
    system.angle = preset->angle;
    system.startSpin.mean = preset->startSpin;
    system.life = preset->life;
    // With 20 particles, kind 1 emits 20 * 4 = 80 a second, which over its 0.3 seconds comes to
    // 24.
    system.emissionRate = static_cast<float>(getTotalParticles()) * preset->emissionsPerSecond;
    system.startColor.mean.a = preset->startAlpha;
    system.endColor.variance = preset->endColorVariance;
}

void KROParticleSystem::initTexCoordsWithRect(const engine::Rect& rect, bool all, int index) {
    // Any other negative index turns into a huge unsigned number, fails the range check below and
    // is ignored.
    const std::size_t chosen = index == kCurrentParticle ? _currentSlot : static_cast<std::size_t>(index);
    if (all) {
        for (std::size_t slot = 0; slot < _slots.size(); ++slot)
            setTextureRect(slot, rect);
    } else if (chosen < _slots.size()) {
        setTextureRect(chosen, rect);
    }
}

void KROParticleSystem::setDisplayFrame(const engine::SpriteFrame& frame, bool all, int index) {
    setTextureWithRect(frame.getTexture(), frame.getRect(), all, index);
}

// The texture is set for the whole system even when the rectangle goes to one slot, so all frames
// have to lie on the same texture.
void KROParticleSystem::setTextureWithRect(engine::Texture* texture, const engine::Rect& rect, bool all, int index) {
    setTexture(texture);
    initTexCoordsWithRect(rect, all, index);
}

// The base class goes first, as its choice of lifetime is needed here. For a frame 40 wide, scales
// 0.5 and 0.8 and a life of 0.8 seconds, the size starts at 20 and grows by 40 * 0.3 / 0.8 = 15 a
// second, reaching 32 at the end. Without frames the base class's sizes stand.
void KROParticleSystem::initParticle(Particle& particle) {
    ParticleSystem::initParticle(particle);
    if (_frames.empty())
        return;
    const float width = _frames[_slots[particle.slot].frame]->getOriginalSize().width;
    particle.size = width * _minScale;
    particle.sizePerSecond = particle.timeToLive > 0 ? width * (_maxScale - _minScale) / particle.timeToLive : 0;
}

void KROParticleSystem::updateQuad(const Particle& particle) {
    ParticleSystem::updateQuad(particle);
    // Recorded before the early return, so that `kCurrentParticle` names the right slot in systems
    // that do not animate too.
    _currentSlot = particle.slot;
    if (!_animates || _frames.empty())
        return;

    Slot& slot = _slots[particle.slot];
    // The frame moves on at the 3rd, 6th and 9th update. The count belongs to the slot and is not
    // reset for a new particle.
    if (++slot.updates % kUpdatesPerFrame == 0)
        slot.frame = (slot.frame + 1) % _frames.size();
    setDisplayFrame(*_frames[slot.frame], /*all=*/false, kCurrentParticle);
}
