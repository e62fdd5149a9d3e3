#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "Engine/Base/Color.h"
#include "Engine/Nodes/Layer.h"
#include "KroFramework/Core/MessageSupport.h"

namespace kro::Utilities {
class ProgressIndicator;
}

namespace kro::Game {

class BackgroundLayer;
class BattleComputer;
class CloudsLayer;
class PlaygroundLayer;

namespace UI {
class UIManager;
}

/// The one scene of the game: the camera with the map in it, the UI and the clouds. It is a layer, which its maker puts
/// into an `engine::Scene`.
///
/// A message goes to its own handlers, the playground, the UI and the camera, in that order.
class GameScene : public engine::Layer, public Core::MessageSupport {
public:
    using Progress = std::shared_ptr<Utilities::ProgressIndicator>;
    /// Makes the UI layer, which is an `engine::Node` as well. The new scene is already the current one.
    using UIFactory = std::function<std::shared_ptr<UI::UIManager>()>;

    /// Without a factory, scenes have no UI.
    static void setUIFactory(UIFactory factory);

    /// The current scene, or else a new one. The caller keeps it alive.
    static engine::Ref<GameScene> create();
    /// Always a new one, which becomes the current scene.
    static engine::Ref<GameScene> recreate();
    /// Null while there is none.
    static GameScene* currentScene();

    GameScene();

    const std::shared_ptr<BackgroundLayer>& background() const { return _background; }
    const std::shared_ptr<PlaygroundLayer>& playground() const { return _playground; }
    const std::shared_ptr<UI::UIManager>& uiManager() const { return _uiManager; }
    const std::shared_ptr<CloudsLayer>& clouds() const { return _clouds; }
    BattleComputer& computer() { return *_computer; }

    /// Puts the scene owner's village on the map and then its UI on the screen, as actions of the running scene.
    /// `progress` is full when both are there.
    void reloadContent(const Progress& progress, bool playback = false);

    /// Shows a line of text from the next frame on; an empty one is ignored.
    void showPrompt(std::string text, engine::Color3 color, float seconds);
    void clearPrompt();
    void shake();

    /// Like `sendMessage`, but of all entities only the building that `PARAMETER_ID` names gets it, if there is one.
    void sendMessageToObj(Name id, Core::Parameters parameters, Core::Delivery delivery = Core::Delivery::Immediate);
    void sendMessageToObj(const Core::MessagePtr& message, Core::Delivery delivery = Core::Delivery::Immediate);
    /// To the scene's own handlers and the UI.
    void sendMessageToUi(Name id, Core::Parameters parameters, Core::Delivery delivery = Core::Delivery::Immediate);
    /// To the scene's own handlers and the entity that a battle command names; without one, to the playground's.
    void sendCommandToObj(Name id, Core::Parameters parameters, Core::Delivery delivery = Core::Delivery::Immediate);

    /// Takes an answer of the battle computer, on any thread, for one of the next updates.
    void threadSendMessage(Name id, Core::Parameters parameters);

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;
    void keyBackClicked() override;

protected:
    ~GameScene() override;

    void dispatchMessage(const Core::MessagePtr& message, Core::Delivery delivery) override;
    void dispatchMessages(const std::vector<Core::MessagePtr>& messages, Core::Delivery delivery) override;

private:
    using Step = std::function<void()>;

    bool loadLayers();
    void onReloadFinished(const Progress& progress, bool playback);
    void sendToUiAndCamera(const std::vector<Core::MessagePtr>& messages, Core::Delivery delivery);
    Core::MessagePtr takeReply();
    void askToQuit();

    // SceneSwitches.cpp
    void onSearchEnemyRequested(const Core::Message& message);
    void onVisitRequested(const Core::Message& message);
    void onBackToSelfRequested();
    void onPlaybackRequested(const Core::Message& message);
    void onPlaybackDataReceived(const std::string& record);
    void closeClouds(Step onClosed);
    void reloadBehindClouds(bool playback);
    void openClouds(bool playback);
    void reloadInPeace();

    /// Wraps a callback so that it does nothing once the scene is gone.
    template <class Callback>
    auto whileAlive(Callback callback) {
        return [self = engine::WeakRef<GameScene>(this), callback = std::move(callback)](const auto&... arguments) {
            if (const engine::Ref<GameScene> held = self.get())
                callback(arguments...);
        };
    }

    std::shared_ptr<BackgroundLayer> _background;
    std::shared_ptr<PlaygroundLayer> _playground;
    std::shared_ptr<UI::UIManager> _uiManager;
    std::shared_ptr<CloudsLayer> _clouds;
    bool _firstLoad = true;

    std::mutex _replyLock;
    std::deque<Core::MessagePtr> _replies;
    std::unique_ptr<BattleComputer> _computer;
};

}  // namespace kro::Game
