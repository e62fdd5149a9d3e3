#pragma once

#include "Components/Common/GameComponent.h"

namespace kro::Game::Components {

/// The confirm and cancel buttons over a building that the player has bought and is still placing.
class Creatable : public GameComponent, public Core::DynamicCreationSupport {
private:
    void onAttach() override;
    void describe(Core::LayoutBindings& layout) override;

    void onInitialPlace();
    void onCanFinishPlace();
    void doAction(engine::Node* sender);

    std::shared_ptr<Core::Entity> _buttons;
};

}  // namespace kro::Game::Components
