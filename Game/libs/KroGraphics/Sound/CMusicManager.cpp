/*
 * Turns short names into sound files and hands them to the audio engine if the matching switch is
 * on. Effects must also win one of five slots, whose last start times are kept in the effects
 * cache, while the music path is kept here.
 */
#include "KroGraphics/Sound/CMusicManager.h"

#include "Engine/Base/Clock.h"
#include "Engine/Base/Text.h"
#include "Engine/Platform/Audio.h"
#include "Engine/Platform/Files.h"
#include "KroGraphics/Effects/CEffectsCache.h"

namespace kro::EffectsSystem {

namespace {

using engine::Audio;
using engine::Clock;

constexpr int kEffectSlots = 5;
constexpr auto kSlotRest = std::chrono::milliseconds(125);
constexpr int kLargestEffectCounter = 9'000'000;
constexpr float kEffectsVolume = 0.1f;

}  // namespace

CMusicManager* CMusicManager::sharedInstance() {
    static CMusicManager instance;
    return &instance;
}

void CMusicManager::setEnableMusic(bool enable) {
    _musicEnabled = enable;
    if (!enable)
        stopMusic();
}

void CMusicManager::playMusic(const std::string& name, bool loop) {
    const std::string file = "sounds/music/" + name + ".mp3";
    if (!_musicEnabled || name.empty() || !engine::files::exists(file))
        return;
    _musicPath = engine::files::fullPath(file);
    Audio::shared().playMusic(_musicPath, loop);
}

void CMusicManager::stopMusic() {
    Audio::shared().stopMusic();
}

void CMusicManager::playEffect(const std::string& name, float pitch, float pan, float gain) {
    const std::string file = "sounds/effect/" + name + ".ogg";
    // The slot is asked for last because asking uses up a turn; effects that are switched off or
    // missing cost none.
    if (!_effectsEnabled || name.empty() || !engine::files::exists(file) || !takeNextSlot())
        return;
    Audio::shared().setEffectsVolume(kEffectsVolume);
    Audio::shared().playEffect(engine::files::fullPath(file), pitch, pan, gain);
}

// Slots are tried in rotation. Five effects at 0 ms take slots 1, 2, 3, 4 and 0; a sixth at 50 ms
// meets slot 1 again and is refused, but at 125 ms it would pass. A refusal still advances the
// counter, yet leaves the slot's time alone.
bool CMusicManager::takeNextSlot() {
    _effectCounter = _effectCounter < kLargestEffectCounter ? _effectCounter + 1 : 0;
    const std::string slot = engine::concat("CMusicManager_Effect_", _effectCounter % kEffectSlots);

    const Clock::Duration now = Clock::monotonic();
    const boost::any stored = CEffectsCache::getKV(slot);
    // The cast gives null when the slot holds no start time yet, and the slot then counts as free.
    if (const auto* lastStart = boost::any_cast<Clock::Duration>(&stored); lastStart && now - *lastStart < kSlotRest)
        return false;
    CEffectsCache::setKV(slot, now);
    return true;
}

}  // namespace kro::EffectsSystem
