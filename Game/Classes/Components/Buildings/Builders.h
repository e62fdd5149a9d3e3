#pragma once

namespace kro::Game::Components {

/// Frees the builder who works on a building or an obstacle, and has him walk back to his hut. Nobody walks when the
/// map shows no such builder, as after the village was reloaded. True when one was sent.
bool sendBuilderHome(int objectId);

}  // namespace kro::Game::Components
