#pragma once

namespace kro::Game {

/// Whether the village shown is flagged as the local player's. A visited one is too.
bool isOwnerLocal();

/// Whether the owner of the village shown has the id of the model's local user.
bool isOwnerLocalUser();

/// Whether the village shown is another player's, on a visit.
bool isVisiting();

}  // namespace kro::Game
