#pragma once

#include <functional>
#include <string>

#include "Engine/Base/Color.h"
#include "KroFramework/Core/MessageHandler.h"

namespace kro::Game::Model {

/// The model's one way up, to the game scene, the loading screen and the guide. As it stands it is a frontend with
/// none of them, so each upper layer overrides what it has.
class ModelFrontend {
public:
    virtual ~ModelFrontend() = default;

    /// The frontend of every model from now on, until null is installed. It is not owned.
    static void install(ModelFrontend* frontend);
    static ModelFrontend& current();

    /// Whether there is a game scene. Messages are only sent while there is one.
    virtual bool hasScene() const { return false; }

    /// To the scene, the building that `PARAMETER_ID` names, the playground, the UI and the background.
    virtual void sendMessageToObj(Name, const Core::Parameters&, Core::Delivery) {}

    /// To the scene and the UI only.
    virtual void sendMessageToUi(Name, const Core::Parameters&, Core::Delivery) {}

    /// A floating line of text over the game scene, if there is one.
    virtual void showPrompt(const std::string& /*text*/, engine::Color3, float /*seconds*/) {}

    /// Opens the dialog of that layout on the running loading screen, and calls `onClosed` once the dialog has gone,
    /// whatever the answer, and also when it goes without one. False when nothing was opened.
    virtual bool showLoadingDialog(const std::string& /*layout*/, std::function<void()> /*onClosed*/) { return false; }

    /// Switches the guide for new players on.
    virtual void enableGuide() {}
};

}  // namespace kro::Game::Model
