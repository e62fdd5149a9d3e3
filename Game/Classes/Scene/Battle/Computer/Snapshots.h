#pragma once

#include <optional>

#include "Scene/Battle/Computer/Battlefield.h"

namespace kro::Game {
class PlaygroundLayer;
}

// The copies that the main thread makes for the battle computer. An entity without a configuration gives none.
namespace kro::Game::Battle {

EntityKey keyOf(const Core::Entity& entity);
Battlefield::Village copyVillage(const PlaygroundLayer& playground);
std::optional<Troop> copyTroop(const std::shared_ptr<Core::Entity>& entity);
TroopState copyTroopState(const Core::Entity& entity);
std::optional<Defender> copyDefender(const std::shared_ptr<Core::Entity>& entity);

/// Whether a defence or a trap is in working order and has nothing to do.
bool wantsTarget(const Core::Entity& defender);

}  // namespace kro::Game::Battle
