#pragma once

namespace kro::Game::UI {

/// The battle time of the newest defence that the home screen has popped up, in the engine's store.
inline constexpr const char* UD_KEY_POPUPLOG_TIMESTAMP = "UD_KEY_POPUPLOG_TIMESTAMP";

}  // namespace kro::Game::UI
