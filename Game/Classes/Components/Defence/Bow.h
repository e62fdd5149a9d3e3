#pragma once

#include "Components/Common/GameComponent.h"

namespace kro::Game::Components {

/// A defence's limited ammunition. With the last round the building becomes unable to attack, until it is reloaded.
class Bow : public GameComponent {
protected:
    void onAttach() override;

private:
    void onNOTIRICATION_BULLET_SHOOT();
    void onNOTIFICATION_BOW_RELOAD();

    int _bulletLeft = 0;  // Shots already under way may take it below 0.
};

}  // namespace kro::Game::Components
