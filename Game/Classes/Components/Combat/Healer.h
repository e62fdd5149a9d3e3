#pragma once

#include "Components/Common/GameComponent.h"

namespace kro::Game::Components {

/// Tells the battle computer whether a healer is busy. The healing itself is a ranged attack of negative damage.
class Healer : public GameComponent {
public:
    /// Lets the search for a new target go on once the heal in flight has had its effect.
    void DelayedResetFlag();

protected:
    void onAttach() override;

private:
    void onTargetSelected(const Core::Message& message);

    bool _healing = false;
    engine::Point _targetLastPosition;
    float _bulletDuration = 0;
    bool _delayFindTarget = false;
    bool _resetScheduled = false;
};

}  // namespace kro::Game::Components
