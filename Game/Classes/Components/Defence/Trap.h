#pragma once

#include "Components/Common/GameComponent.h"

namespace kro::Game::Components {

/// Keeps a trap out of sight in other players' villages, and shows it for the moment in which it springs. The battle
/// worker finds its victim, and its attacker and damage maker do the harm.
class Trap : public GameComponent {
protected:
    void onAttach() override;

private:
    void onTrapAppear();
    void onNOTIFICATION_ATTACKER_TARGET_SELECTED(const Core::Message& message);
    void onNOTIFY_TRAP_REPAIR_COMPLETED();
};

}  // namespace kro::Game::Components
