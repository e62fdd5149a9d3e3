#pragma once

#include "Components/Common/GameComponent.h"

namespace kro::Game::Components {

/// Turns each attack of a close-combat troop or a trap into one hit, in live battles only.
class MeleeAttacker : public GameComponent {
protected:
    void onAttach() override;

private:
    void onPerformAttack(const Core::Message& message);
    void hit(const WeakEntity& target);
};

}  // namespace kro::Game::Components
