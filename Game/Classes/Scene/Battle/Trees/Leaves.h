#pragma once

#include "Components/ComponentNames.h"
#include "KroFramework/BehaviorTree/BtTask.h"

namespace kro::Game {

using BehaviorTree::BT_RESULT;

/// A leaf that calls a condition or an action with the entity that owns the tree. It succeeds once that is gone.
class BtLeafTask_Kro : public BehaviorTree::BtLeafTask {
public:
    using Function = BT_RESULT (*)(Core::Entity& owner);

    BtLeafTask_Kro(std::string name, Components::WeakEntity entity, Function function);

protected:
    BT_RESULT update() override;

private:
    Components::WeakEntity _entity;
    Function _function;
};

/// These succeed, having dropped the target, when a new one must be chosen.
BT_RESULT onCondition_InvalidTarget(Core::Entity& owner);
BT_RESULT onCondition_InvalidTarget_Mortar(Core::Entity& owner);
BT_RESULT onCondition_InvalidTarget_Healer(Core::Entity& owner);

/// These succeed when a new path must be made.
BT_RESULT onCondition_InvalidPath(Core::Entity& owner);
BT_RESULT onCondition_InvalidPath_Healer(Core::Entity& owner);

/// These run until the battle computer has answered.
BT_RESULT onAction_SelectTarget(Core::Entity& owner);
BT_RESULT onAction_CalcPath(Core::Entity& owner);

BT_RESULT onCondition_NeedMove(Core::Entity& owner);
BT_RESULT onCondition_IsMoving(Core::Entity& owner);
BT_RESULT onCondition_IsAttacking(Core::Entity& owner);
BT_RESULT onCondition_IsAttacking_Healer(Core::Entity& owner);

}  // namespace kro::Game
