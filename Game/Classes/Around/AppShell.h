#pragma once

#include <functional>
#include <string>

namespace kro::Game {

/// What the application state asks of the layers above it. The application delegate implements it.
class AppShell {
public:
    virtual ~AppShell() = default;

    /// Clears the battle manager and replaces the running scene with the reloading scene.
    virtual void startReload() = 0;

    virtual void logOutOfGameServer(int reason) = 0;

    /// Advances every timer of the village by the time spent in the background.
    virtual void catchUpTimers(float seconds) = 0;

    /// Opens the in-game confirm dialog; false when there is no game scene.
    virtual bool showConfirmDialog(const std::string& title, const std::string& text, std::function<void(int)> onResult,
                                   int useGemsType) = 0;
};

}  // namespace kro::Game
