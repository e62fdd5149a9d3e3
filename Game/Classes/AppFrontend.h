#pragma once

#include "Model/ModelFrontend.h"

namespace kro::Game {

/// Takes what the model has to say to the game scene, the loading screen and the guide.
class AppFrontend : public Model::ModelFrontend {
public:
    bool hasScene() const override;
    void sendMessageToObj(Name id, const Core::Parameters& parameters, Core::Delivery delivery) override;
    void sendMessageToUi(Name id, const Core::Parameters& parameters, Core::Delivery delivery) override;
    void showPrompt(const std::string& text, engine::Color3 color, float seconds) override;
    bool showLoadingDialog(const std::string& layout, std::function<void()> onClosed) override;
    void enableGuide() override;
};

}  // namespace kro::Game
