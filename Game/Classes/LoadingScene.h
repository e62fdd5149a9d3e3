#pragma once

#include <string>
#include <vector>

#include "LoadingSceneBase.h"

namespace kro::Game {

/// The first scene of the process: the splash, and then the load of everything.
class LoadingScene : public LoadingSceneBase {
public:
    static engine::Ref<engine::Scene> scene();
    static void FlipScene();
    static void StatLoadTime(float seconds);
    /// The atlases loaded behind the loading screen: all that the game draws from, but `kAtlas`.
    static std::vector<std::string> atlases();

    /// Runs `successor` in place of building the game scene, as soon as the atlases, models and layouts are loaded.
    void giveWayTo(Step successor);

private:
    void DrawLogo() override;
    void PrepareGameModel();
    void startLoading() override;
    void onTexturesLoaded();
    void onModelsLoaded(const Progress& secondHalf);
    void onUiLoaded(const Progress& secondHalf);
    void onBarFull(float seconds) override { StatLoadTime(seconds); }

    bool _resourcesLoaded = false;
    Step _successor;
};

}  // namespace kro::Game
