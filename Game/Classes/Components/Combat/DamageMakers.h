#pragma once

#include "Components/Common/GameComponent.h"

namespace kro::Game::Components {

// Each of these answers the `REQUEST_ENTITY_MAKE_DAMAGE` that a troop, trap or projectile sends to itself; an entity
// may combine several. Damage to others goes through the battle's batch processor.

/// Hurts the one target.
class DamageMaker : public GameComponent {
protected:
    void onAttach() override;

private:
    void onMakeDamage(const Core::Message& message);
};

/// Hurts every building around a troop, or hurts or heals every troop around a point of impact, all in full.
class AreaDamageMaker : public GameComponent {
protected:
    void onAttach() override;

private:
    void onMakeDamage(const Core::Message& message);
    void hitBuildings(const Model::CharacterConfigElement& troop, int damage) const;
    void hitTroops(engine::Point impact, int radius, int damage) const;
};

/// Shakes the camera.
class HugeDamage : public GameComponent {
protected:
    void onAttach() override;
};

/// Kills its own entity.
class WallBreaker : public GameComponent {
protected:
    void onAttach() override;

private:
    void onREQUEST_ENTITY_MAKE_DAMAGE();
};

}  // namespace kro::Game::Components
