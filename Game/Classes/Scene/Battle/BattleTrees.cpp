/*
 * Builds the behavior trees by which troops and defending buildings choose a target and fight.
 * Both kinds share battleRoot, which puts choosing a target ahead of fighting; troops also get an
 * approach branch that finds a path and moves. Healers and mortars differ only in the condition
 * functions put into the leaves.
 */
#include "Scene/Battle/BattleTrees.h"

#include "Scene/Battle/Trees/Leaves.h"
#include "Scene/Battle/Trees/Roles.h"

namespace kro::Game {

using namespace BehaviorTree;
using Components::WeakEntity;

namespace {

using Task = std::unique_ptr<BtTask>;

// Children are moved in, so the composite takes ownership, and their order here is the order in
// which it holds them.
template <class... Tasks>
Task branch(BT_NODE_TYPE kind, const char* name, Tasks... children) {
    return std::make_unique<BtComposite>(kind, name, std::move(children)...);
}

Task leaf(const char* name, const WeakEntity& owner, BtLeafTask_Kro::Function function) {
    return std::make_unique<BtLeafTask_Kro>(name, owner, function);
}

/// Whoever has no valid target looks for one; the others fight.
Task battleRoot(const WeakEntity& owner, BtLeafTask_Kro::Function invalidTarget, Task fight) {
    // The check is phrased as a failure: with a valid target the first leaf fails, the sequence
    // ends before Select Target, and the selector goes on to the fight.
    Task chooseTarget = branch(BT_SEQUENCE, "Choose Target", leaf("Invalid Target", owner, invalidTarget),
                               leaf("Select Target", owner, onAction_SelectTarget));
    return branch(BT_PRIORITY_SELECTOR, "Battle Root", std::move(chooseTarget), std::move(fight));
}

Task approach(const WeakEntity& owner, BtLeafTask_Kro::Function invalidPath) {
    // Works like the target check: a path that is still valid fails the first leaf, so no new one
    // is calculated and the selector falls to IsMoving.
    Task findPath = branch(BT_SEQUENCE, "Find Path", leaf("Invalid Path", owner, invalidPath),
                           leaf("Calc Path", owner, onAction_CalcPath));
    Task moveWithPath = branch(BT_PRIORITY_SELECTOR, "Move With Path", std::move(findPath),
                               leaf("IsMoving", owner, onCondition_IsMoving));
    return branch(BT_SEQUENCE, "Move", leaf("Need Move", owner, onCondition_NeedMove), std::move(moveWithPath));
}

}  // namespace

Task createCharacterBehaviorTree(std::string_view name, const WeakEntity& entity) {
    if (name == Battle::kHealerName) {
        return battleRoot(entity, onCondition_InvalidTarget_Healer,
                          branch(BT_NON_PRIORITY_SELECTOR, "Heal", approach(entity, onCondition_InvalidPath_Healer),
                                 leaf("IsHealing", entity, onCondition_IsAttacking_Healer)));
    }
    return battleRoot(entity, onCondition_InvalidTarget,
                      branch(BT_NON_PRIORITY_SELECTOR, "Fight", approach(entity, onCondition_InvalidPath),
                             leaf("IsAttacking", entity, onCondition_IsAttacking)));
}

// A building has no approach branch, as it fights from where it stands. If the entity is already
// gone, the tree gets the ordinary target check.
Task createBuildingBehaviorTree(const WeakEntity& entity) {
    const auto building = entity.lock();
    const bool isMortar = building && Battle::isNamed(*building, "Mortar");
    return battleRoot(entity, isMortar ? onCondition_InvalidTarget_Mortar : onCondition_InvalidTarget,
                      leaf("IsAttacking", entity, onCondition_IsAttacking));
}

}  // namespace kro::Game
