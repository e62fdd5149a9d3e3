#pragma once

#include <functional>

#include "Components/Common/GameComponent.h"
#include "Engine/Actions/Actions.h"

namespace kro::Game::Components {

/// Moves its entity along one straight line at a time.
class Moveable : public GameComponent {
protected:
    void onAttach() override;

private:
    void onSetDestination(const Core::Message& message);
    void onStop();
    void finish();

    /// Written as a percentage on top, read back as a factor. It is meant to affect only the move under way.
    float speedMuti() const { return _speedFactor; }
    void setSpeedMuti(float percent);

    engine::Ref<engine::SpeedAction> _move;
    std::function<void()> _completion;
    float _speedFactor = 1;
};

}  // namespace kro::Game::Components
