#pragma once

#include "Components/Common/GameComponent.h"

namespace kro::Game::Components {

/// Gives an entity a facing. `REQUEST_ENTITY_CALC_DIRECTION` turns it toward an entity or a point.
class DirectionSupport : public GameComponent {
protected:
    void onAttach() override;

private:
    void onCalcDirection(const Core::Message& message);

    int _direction = 0;
    float _angle = 0;
};

}  // namespace kro::Game::Components
