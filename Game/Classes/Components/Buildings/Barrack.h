#pragma once

#include "Components/Common/GameComponent.h"

namespace kro::Game::Components {

/// Shows that troops are in training, and lets the trained ones out at the gate, bound for the nearest camp.
class Barrack : public GameComponent {
private:
    void onAttach() override;
    void onNOTIFY_CHARACTER_TRAINING(const Core::Message& event);
    void onNOTIFY_CHARACTER_TRAINING_COMPLETED(const Core::Message& event);
};

}  // namespace kro::Game::Components
