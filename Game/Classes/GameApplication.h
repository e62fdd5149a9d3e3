#pragma once

#include "AppFrontend.h"
#include "Around/AppGlobal.h"
#include "Around/AppShell.h"
#include "Engine/Application/Application.h"

namespace kro::Game {
class LoadingScene;
}

/// The application delegate: it launches the game, follows it into the background and back, and takes it down.
class GameApplication : public engine::Application, private kro::Game::AppShell {
public:
    /// Null before the launch.
    static GameApplication* shared() { return dynamic_cast<GameApplication*>(current()); }

    GameApplication();
    ~GameApplication() override;

    bool onLaunch();
    void onEnterBackground();
    void onEnterForeground();

    bool applicationDidFinishLaunching() override { return onLaunch(); }
    void applicationDidEnterBackground() override { onEnterBackground(); }
    void applicationWillEnterForeground() override { onEnterForeground(); }

    /// Only the first call does anything, so a channel's late or repeated answer cannot disturb the running game.
    void startLoadingScene();

private:
    void chooseDesignSize();
    void startChannelOrLoading();
    void goOnWithoutChannelAnswer();

    void startReload() override;
    void logOutOfGameServer(int reason) override;
    void catchUpTimers(float seconds) override;
    bool showConfirmDialog(const std::string& title, const std::string& text, std::function<void(int)> onResult,
                           int useGemsType) override;

    AppGlobal _global{*this};
    kro::Game::AppFrontend _frontend;
    bool _loadingStarted = false;
    engine::WeakRef<kro::Game::LoadingScene> _firstLoad;
};
