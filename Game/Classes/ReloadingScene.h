#pragma once

#include "LoadingSceneBase.h"

namespace kro::Game {

/// Builds the game again, with a new model and a new game scene, from the resources of the first load.
class ReloadingScene : public LoadingSceneBase {
public:
    static engine::Ref<engine::Scene> scene();
    /// Switches the guide off and replaces the running scene.
    static void FlipScene();
    static void StatReloadTime(float seconds);

private:
    void DrawLogo() override;
    void startLoading() override;
    void onReloadPrepared();
    void onBarFull(float seconds) override;
};

}  // namespace kro::Game
