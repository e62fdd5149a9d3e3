#pragma once

#include "Components/Common/GameComponent.h"

namespace kro::Game::Components {

/// Sends `NOTIFICATION_RANDOM_ACTION_FIRED` at a period of its own, until its entity first leaves the scene.
class RandomAction : public GameComponent {
public:
    void onActive() override;
    void onDeactive() override;

protected:
    void onAttach() override;

private:
    void onTimer();

    engine::Ref<engine::Action> _timer;
};

}  // namespace kro::Game::Components
