#pragma once

#include "Components/Common/GameComponent.h"

namespace kro::Game::Components {

/// Turns each shot of an attacker into a projectile. A defender on a tower shoots as the tower, with its damage.
class RangedAttacker : public GameComponent {
protected:
    void onAttach() override;

private:
    void onPerformAttack(const Core::MessagePtr& message);
    void onNOTIFY_BATTLE_COMMAND_PERFORM_ATTACK(const Core::Message& message);
    void fire(const Core::Message& request) const;
    std::shared_ptr<Core::Entity> createBullet() const;
};

}  // namespace kro::Game::Components
