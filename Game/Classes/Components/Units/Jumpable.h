#pragma once

#include "Components/Common/GameComponent.h"

namespace kro::Game::Components {

/// The hop over a wall. It is only for show: the walk carries the unit across.
class Jumpable : public GameComponent {
protected:
    void onAttach() override;

private:
    void onJump();

    engine::Ref<engine::Action> _jump;
};

}  // namespace kro::Game::Components
