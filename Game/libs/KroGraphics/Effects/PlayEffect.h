#pragma once

#include <memory>
#include <string>

#include "KroGraphics/Effects/CEffectsObject.h"

namespace kro::EffectsSystem {

/// Repeat counts; a positive one asks for that many further runs.
inline constexpr int kPlayOnce = 0;
inline constexpr int kPlayForever = -1;

/// Starts the emitters and the sound of an entry of "effects.json"; a name without an entry plays nothing.
/// `factor` scales the number of particles, and at 0 or less nothing plays. With an owner the effect shows where the
/// owner says, and ends when the owner expires. `offset` is the source of ownerless particles that aim.
void PlayEffect(const std::string& name, const std::shared_ptr<CEffectsObject>& owner, engine::Point position,
                float factor, int repeat, engine::Point offset);
void PlayEffect(const std::string& name, engine::Point position, float factor = 1, int repeat = kPlayOnce,
                engine::Point offset = {});
void PlayEffect(const std::string& name, const std::shared_ptr<CEffectsObject>& owner, float factor = 1,
                int repeat = kPlayOnce);

/// Ends every running emitter and takes its particles away.
void RemoveAllEffect();

/// Also drops the shared node and all that effects have loaded and cached. It is for taking the engine down while the
/// process goes on.
void shutDownEffects();

}  // namespace kro::EffectsSystem
