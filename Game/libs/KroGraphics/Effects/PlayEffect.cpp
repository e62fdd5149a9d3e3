/*
 * Starts the effects that the config names and takes them down again. The overloads of
 * `PlayEffect` lead to the one with all parameters, which creates an item for each emitter of the
 * entry, starts it, and then plays one sound. Nothing is handed back to the caller: a started
 * effect ends by itself, with its owner or through `RemoveAllEffect`.
 */
#include "KroGraphics/Effects/PlayEffect.h"

#include "Engine/Base/Random.h"
#include "KroGraphics/Effects/CEffectsBatchNode.h"
#include "KroGraphics/Effects/CEffectsCache.h"
#include "KroGraphics/Effects/CEffectsSystemItem.h"
#include "KroGraphics/Effects/EffectsConfig.h"
#include "KroGraphics/Effects/EffectsMath.h"
#include "KroGraphics/Sound/CMusicManager.h"

namespace kro::EffectsSystem {

namespace {

void playSound(const FptNode& effect) {
    const int sounds = configValueCount(effect, "Sound");
    if (sounds == 0)
        return;

    // One index serves the sound and its pitch and volume, so these lists must run parallel to
    // "Sound".
    const int chosen = randomFrom(0, sounds);
    const auto percent = [&](std::string_view key) {
        // A missing value counts as 100 percent: with only a "MaxPitch" of 120, the pitch is drawn
        // between 1 and 1.2.
        const FptNode* value = configValueAt(effect, key, chosen);
        return value ? value->get_value<int>() : 100;
    };
    const float pitch = static_cast<float>(randomFrom(percent("MinPitch"), percent("MaxPitch"))) / 100;
    const float gain = static_cast<float>(percent("Volume")) / 100;
    CMusicManager::sharedInstance()->playEffect(getConfigValue_string(effect, "Sound", chosen), pitch, /*pan=*/0, gain);
}

}  // namespace

void PlayEffect(const std::string& name, const std::shared_ptr<CEffectsObject>& owner, engine::Point position,
                float factor, int repeat, engine::Point offset) {
    // A factor of 0 or less skips the lookup, and with it the sound as well as the emitters.
    const FptNode* effect = factor > 0 ? effectNamed(name) : nullptr;
    if (!effect)
        return;

    for (int index = 0; index < configValueCount(*effect, "ParticleEmitter"); ++index) {
        const std::string emitter = getConfigValue_string(*effect, "ParticleEmitter", index);
        // An emitter that yields no item is passed over; the others and the sound still play.
        // Repeat count and owner are set before the start, so that the first run already has them.
        if (const auto item = CEffectsSystemItem::create(emitter, position, /*releaseWhenOver=*/true, factor, offset)) {
            item->setRepeatCount(repeat);
            item->setOwner(owner);
            item->start();
        }
    }
    playSound(*effect);
}

void PlayEffect(const std::string& name, engine::Point position, float factor, int repeat, engine::Point offset) {
    PlayEffect(name, nullptr, position, factor, repeat, offset);
}

void PlayEffect(const std::string& name, const std::shared_ptr<CEffectsObject>& owner, float factor, int repeat) {
    PlayEffect(name, owner, {}, factor, repeat, {});
}

void RemoveAllEffect() {
    CEffectsBatchNode::sharedInstance()->StopAllParticles();
}

void shutDownEffects() {
    CEffectsBatchNode::destroyInstance();
    // `variantsOfEmitter` asks the cache before the config, so variants left here would outlive
    // the config they were read from.
    CEffectsCache::purge();
    forgetEffectsConfig();
}

}  // namespace kro::EffectsSystem
