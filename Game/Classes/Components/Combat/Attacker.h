#pragma once

#include "Components/Common/GameComponent.h"

namespace kro::Game::Model {
class AttackDetial;
}

namespace kro::Game::Components {

/// The attack cycle of a troop, a defence or a trap. While an attack lasts it sends `REQUEST_ENTITY_PERFORM_ATTACK` to
/// its entity in the configured rhythm; what a blow does is up to other components. It records the begin and the end of
/// each attack, and replays them.
class Attacker : public GameComponent {
public:
    /// False for an entity without a configuration.
    bool initWithContainer(const std::shared_ptr<Core::ComponentContainer>& container, const FptNode& node) override;
    void onDeactive() override { cancelCycle(); }

    /// Ends an attack under way and forgets its target.
    void stopAttackAction();
    /// Whether another cycle follows the next blow.
    void setActionNextTime(bool again) { _loopAgain = again; }
    void updateSecondaryPos();
    void onAttackTimerTick();

protected:
    void onAttach() override;

private:
    void onSelectTarget();
    void onNOTIFICATION_ATTACKER_TARGET_SELECTED(const Core::Message& message);
    void onBeginAttack(const Core::Message& message);
    void onStopAttack();
    void onEntityDie(const Core::Message& message);
    void resetAttackLoop(const Core::Message& message);

    void onNOTIFY_BATTLE_COMMAND_SELECT_TARGET(const Core::Message& command);
    void onNOTIFY_BATTLE_COMMAND_BEGIN_ATTACK(const Core::Message& command);
    void onNOTIFY_BATTLE_COMMAND_END_ATTACK(const Core::Message& command);
    void onNOTIFY_BATTLE_COMMAND_END();

    /// Its shells keep falling on a target that has died or walked away.
    bool isMortar() const { return entityName() == "Mortar"; }
    void standReady() const;
    void startCycle(float wait);
    void cancelCycle();
    bool hasLeftRange(const Core::Entity& target) const;
    void giveUpTarget();
    void aimEffectsAt(const Core::Entity& target) const;
    template <class Command>
    Command commandFromSelf() const;

    std::shared_ptr<const Model::AttackDetial> _attack;
    float _loopFactor = 1;

    WeakEntity _currentTarget;
    engine::Point _secondaryPosition;  ///< Where the target stood as the cycle began.
    engine::Ref<engine::Action> _nextBlow;
    engine::Ref<engine::Action> _nextSearch;
    bool _loopAgain = true;
    bool _noRealDamage = false;
    bool _attacking = false;

    // Kept for the behaviour trees.
    WeakEntity _finalTarget;
    bool _finding = false;
    bool _needMove = false;
};

}  // namespace kro::Game::Components
