#pragma once

#include "Protocols/gameModel.pb.h"

namespace kro::Game::Model {

inline constexpr int kUnknownTownHall = -1;
inline constexpr int kUnknownStorage = -10;

/// Lays a village's `resources` into the `storage` lists of its buildings: the town hall fills first, and the storages
/// share the rest evenly. It gives 0, or one of the codes above at a building without a configuration.
int StoreResource(Data::PlayerData& village);

}  // namespace kro::Game::Model
