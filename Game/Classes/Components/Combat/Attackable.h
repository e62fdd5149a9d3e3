#pragma once

#include <optional>
#include <vector>

#include "Components/Common/GameComponent.h"

namespace kro::Game::Components {

/// The hit points of a troop or a building: the one place where a hit, live or replayed, becomes lost life.
class Attackable : public GameComponent {
public:
    void onActive() override { restore(); }

    /// Those who have chosen this entity as their target, once for each choice.
    const std::vector<WeakEntity>& attackers() const { return _attackers; }

protected:
    void onAttach() override;

private:
    /// Empty for anything but a troop or a building with a configuration.
    std::optional<int> levelHitpoints() const;
    void restore();
    /// Also sets the maximum; the extra life comes on top.
    void setLife(int life);
    int lifePar() const;

    void onBeingAttacked(const Core::Message& message);
    void onNOTIFY_BATTLE_COMMAND_MAKE_DAMAGE(const Core::Message& command);
    void onSelectedAsTarget(const Core::Message& message);
    void onNOTIFICATION_ENTITY_DESELECTED_AS_TARGET(const Core::Message& message);

    /// A negative hit heals, up to `healedLife`.
    void takeHit(int hit, int healedLife);
    void reportLoss(int hit) const;
    void dieIfLifeless();

    int _life = 0;
    int _maxLife = 0;
    int _extraLife = 0;
    bool _alive = true;
    std::vector<WeakEntity> _attackers;
};

}  // namespace kro::Game::Components
