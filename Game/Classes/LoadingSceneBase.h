#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Engine/Nodes/Layer.h"
#include "Engine/Nodes/Scene.h"
#include "Engine/Nodes/Sprite.h"
#include "Scene/Game/UIBridge/UIManager.h"

namespace kro::Game {

class GameScene;
class ProgressBar;

namespace UI {
class CCDialog;
}

/// What the first load and a reload have in common: the loading screen, and the stages that end in the game scene.
class LoadingSceneBase : public engine::Layer {
public:
    /// Of the loading layer in its scene, and of the game scene in the next.
    static constexpr int kLayerTag = 10000;
    /// The atlas of the loading screen itself, loaded before everything else.
    static constexpr const char* kAtlas = "loading";

    /// Opens a dialog where there is no UI layer. Null without a parent, or when the layout is not that of a dialog.
    static UI::CCDialog* showDialog(engine::Node* parent, const std::string& layout, Core::Parameters parameters,
                                    UI::DialogCallback callback);
    static void closeDialog(engine::Node* dialog);

    /// The analytics label of a duration: "<5s", "5-6s" and so on up to ">=15s", for `first` 5 and `last` 15.
    static std::string timeBucket(float seconds, int first, int last);

    bool init() override;
    void onEnter() override;

protected:
    using Progress = std::shared_ptr<Utilities::ProgressIndicator>;
    using Step = std::function<void()>;

    LoadingSceneBase();
    ~LoadingSceneBase() override;

    static engine::Ref<engine::Scene> sceneAround(engine::Node* layer);

    /// Shows what comes before the loading screen, and then calls `DrawLoading`.
    virtual void DrawLogo() = 0;
    void DrawLoading();
    virtual void startLoading() = 0;
    /// The bar is full, and the game scene takes over in the next frame.
    virtual void onBarFull(float seconds) = 0;

    engine::Node& container() const { return *_container; }
    /// In the middle of the screen; null when the frame is missing.
    engine::Sprite* addPicture(std::string_view frame, int zOrder);
    void stretchOverScreen(engine::Sprite* picture) const;

    const Progress& barProgress() const;
    /// One of `steps` equal parts of `parent`. Once it is complete, `next` runs, unless this layer has gone.
    Progress stage(const Progress& parent, int steps, Step next);
    void logStageTime(std::string_view stage) const;

    /// The last two stages, each one of `steps` parts of `parent`: the model's tables, and the village on the map.
    void loadVillage(engine::Ref<GameScene> gameScene, const Progress& parent, int steps);

private:
    void drawTitle();
    void drawHint();
    void drawBar();
    float elapsedSeconds() const;
    void finish();
    void goGameScene();

    engine::Ref<engine::Node> _container;
    engine::Ref<ProgressBar> _progressBar;
    engine::Ref<GameScene> _gameScene;
    double _startTime = 0;
    bool _finished = false;
};

}  // namespace kro::Game
