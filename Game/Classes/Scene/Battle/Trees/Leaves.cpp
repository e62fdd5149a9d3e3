/*
 * Holds the conditions and actions that the battle's behaviour trees run on troops, defences and
 * healers. The conditions on targets and paths succeed when something is invalid, and several of
 * them clear up the owner's state on the way. The two actions send a question to the battle
 * computer, set a flag on the owner and report running until the answer handler clears that flag.
 * State is kept in the owner's properties, so the functions themselves hold none and can serve
 * many entities.
 */
#include "Scene/Battle/Trees/Leaves.h"

#include "Components/Combat/Attacker.h"
#include "Components/Combat/CombatRules.h"
#include "Components/Combat/Healer.h"
#include "Components/Defence/Defense.h"
#include "Model/GameModel.h"
#include "Scene/Battle/BattleComputer.h"
#include "Scene/Battle/Trees/Roles.h"
#include "Scene/Game/GameScene.h"

namespace kro::Game {

using namespace Components;
using BehaviorTree::BT_FAILURE;
using BehaviorTree::BT_RUNNING;
using BehaviorTree::BT_SUCCESS;

namespace {

// How far, in layer points, a patient may stray before the healer follows, and may be out of range before she stops.
constexpr float kHealerSlack = 100;
// Must be below zero, since the path conditions take a negative id as invalid without asking the
// computer.
constexpr int kNoPath = -1;

BT_RESULT succeedIf(bool condition) {
    return condition ? BT_SUCCESS : BT_FAILURE;
}

// Needs a current scene; BtLeafTask_Kro::update checks for one before it calls a leaf function.
BattleComputer& computer() {
    return GameScene::currentScene()->computer();
}

void forgetTarget(Core::Entity& owner) {
    if (auto* attacker = owner.componentNamed<Attacker>("attacker")) {
        attacker->stopAttackAction();
        // The property is emptied, not removed, so a later check still finds it, locks null and
        // treats the target as lost.
        owner.setProperty(ENTITY_PROPERTY_FINIAL_TARGET, WeakEntity());
    }
}

// Succeeds in every case, so a condition can return it directly to say that the target was
// invalid.
BT_RESULT dropTarget(Core::Entity& owner) {
    owner.sendMessage(NOTIFICATION_ATTACKER_NO_MORE_TARGET);
    owner.sendMessage(REQUEST_MOVEABLE_STOP_MOVING);
    forgetTarget(owner);
    if (auto* defense = owner.componentNamed<Defense>("defense"))
        defense->DelayedResetFlag();
    return BT_SUCCESS;
}

void restHealer(Core::Entity& owner) {
    if (auto* healer = owner.componentNamed<Healer>("healer"))
        healer->DelayedResetFlag();
}

bool isOutOfRange(const Core::Entity& defence, const Core::Entity& target) {
    const auto config =
        Model::GameModel::sharedInstance()->buildingConfigOfName(defence.property(ENTITY_PROPERTY_NAME));
    // Without a configuration there is no range to judge by, and the target is kept.
    return config && !config->attackDetial()->isPosAvaliable(centerOf(target), centerOf(defence));
}

BT_RESULT dropTargetIfLost(Core::Entity& owner) {
    const auto target = owner.property(ENTITY_PROPERTY_FINIAL_TARGET).lock();
    if (!target)
        return dropTarget(owner);
    if (!target->property(ENTITY_PROPERTY_IS_ALIVE)) {
        // The target is dead but still in being. For a defence this flag makes wantsTarget false,
        // so no new target is assigned until it is cleared.
        owner.setProperty(ENTITY_PROPERTY_DELAYFINDTARGET, true);
        return dropTarget(owner);
    }
    // Only a defence gives up a living target because of its distance; for other owners the target
    // stays valid.
    if (!Battle::isDefence(owner) || !isOutOfRange(owner, *target))
        return BT_FAILURE;

    // The target still lives, so the attack on it has to be stopped explicitly. The no-more-target
    // message goes out here and again in dropTarget, so receivers must bear it twice.
    owner.sendMessage(NOTIFICATION_ATTACKER_STOP_ATTACK);
    owner.sendMessage(NOTIFICATION_ATTACKER_NO_MORE_TARGET);
    owner.setProperty(ENTITY_PROPERTY_DELAYFINDTARGET, true);
    dropTarget(owner);
    owner.setProperty(ENTITY_PROPERTY_ATTACKING, false);
    return BT_SUCCESS;
}

// A patient that is gone, dead or at full life needs nothing, and each of these ends the healing.
bool needsHealing(const std::shared_ptr<Core::Entity>& troop) {
    return troop && troop->property(ENTITY_PROPERTY_IS_ALIVE) &&
           troop->property(ENTITY_PROPERTY_LIFEPAR) < Battle::kFullLife;
}

bool canStillHeal(const Core::Entity& healer, const Core::Entity& patient) {
    const auto config = Model::GameModel::sharedInstance()->characterConfigOfName(std::string(Battle::kHealerName));
    const engine::Point center = centerOf(healer);
    const engine::Point way = centerOf(patient) - center;
    // Moves the tested point up to 100 points towards the healer: a patient 250 away is tested as
    // if 150 away, and one nearer than 100 as if it stood at her own centre.
    const engine::Point shortOfPatient = center + way.normalized() * std::max(0.0f, way.length() - kHealerSlack);
    return !config || config->attackDetial()->isPosAvaliable(shortOfPatient, center);
}

}  // namespace

BtLeafTask_Kro::BtLeafTask_Kro(std::string name, WeakEntity entity, Function function)
    : BtLeafTask(std::move(name)), _entity(std::move(entity)), _function(function) {}

BT_RESULT BtLeafTask_Kro::update() {
    const auto owner = _entity.lock();
    // A vanished owner, an empty function or a missing scene gives success without a call. The
    // locked pointer keeps the owner alive while the function runs.
    return owner && _function && GameScene::currentScene() ? _function(*owner) : BT_SUCCESS;
}

BT_RESULT onCondition_InvalidTarget(Core::Entity& owner) {
    // A Mine or Superbomb keeps its target whatever becomes of it, as this check never reports it
    // invalid.
    if (!owner.hasProperty(ENTITY_PROPERTY_FINIAL_TARGET) || Battle::isNamed(owner, "Mine") ||
        Battle::isNamed(owner, "Superbomb"))
        return BT_FAILURE;
    // Without arrows even a living target within range is dropped.
    return Battle::isOutOfArrows(owner) ? dropTarget(owner) : dropTargetIfLost(owner);
}

BT_RESULT onCondition_InvalidTarget_Mortar(Core::Entity& owner) {
    // While a delayed stop is pending the target is kept, even if it has died or left the range.
    if (owner.property(ENTITY_PROPERTY_DELAYSTOPATTACK) || !owner.hasProperty(ENTITY_PROPERTY_FINIAL_TARGET))
        return BT_FAILURE;
    return dropTargetIfLost(owner);
}

BT_RESULT onCondition_InvalidTarget_Healer(Core::Entity& owner) {
    if (!owner.hasProperty(ENTITY_PROPERTY_FINIAL_TARGET) ||
        needsHealing(owner.property(ENTITY_PROPERTY_FINIAL_TARGET).lock()))
        return BT_FAILURE;

    forgetTarget(owner);
    // The no-more-target message is sent only if she was healing, but the target is forgotten and
    // restHealer called in either case.
    if (owner.property(ENTITY_HEALER_HEALING)) {
        owner.setProperty(ENTITY_HEALER_HEALING, false);
        owner.sendMessage(NOTIFICATION_ATTACKER_NO_MORE_TARGET);
    }
    restHealer(owner);
    return BT_SUCCESS;
}

BT_RESULT onCondition_InvalidPath(Core::Entity& owner) {
    if (!owner.hasProperty(ENTITY_PROPERTY_PATHID))
        return BT_FAILURE;
    const int pathId = owner.property(ENTITY_PROPERTY_PATHID);
    // No path yet is reported as invalid without asking the computer, and no attack needs
    // stopping.
    if (pathId < 0)
        return BT_SUCCESS;
    if (computer().isPathValid(pathId))
        return BT_FAILURE;
    owner.sendMessage(NOTIFICATION_ATTACKER_STOP_ATTACK);
    return BT_SUCCESS;
}

BT_RESULT onCondition_InvalidPath_Healer(Core::Entity& owner) {
    if (!owner.hasProperty(ENTITY_PROPERTY_CURRENT_TARGET))
        return BT_FAILURE;
    const auto patient = owner.property(ENTITY_PROPERTY_CURRENT_TARGET).lock();
    if (!patient || !patient->property(ENTITY_PROPERTY_IS_ALIVE))
        return BT_SUCCESS;
    if (!owner.hasProperty(ENTITY_PROPERTY_PATHID))
        return BT_FAILURE;

    // The path holds while the patient is less than 100 points from where it was when the path was
    // answered: at 99 it is kept, at 100 a new one is needed.
    const bool staysPut =
        engine::distance(owner.property(ENTITY_PROPERTY_HEALER_LAST_TARGET_POS), centerOf(*patient)) < kHealerSlack;
    return succeedIf(owner.property(ENTITY_PROPERTY_PATHID) < 0 || !staysPut);
}

BT_RESULT onAction_SelectTarget(Core::Entity& owner) {
    // An owner that lacks the flag takes no part in target finding and passes straight through.
    if (!owner.hasProperty(ENTITY_PROPERTY_TARGET_FINDING))
        return BT_SUCCESS;
    if (owner.property(ENTITY_PROPERTY_TARGET_FINDING))
        return BT_RUNNING;

    // The old path belonged to the old target, so it is marked invalid before a new target is
    // sought.
    owner.setProperty(ENTITY_PROPERTY_PATHID, kNoPath);
    // Defences, traps and healers are served by the computer's periodic searches.
    if (owner.property(ENTITY_PROPERTY_TYPE) == Model::EntityType::Character &&
        owner.property(ENTITY_PROPERTY_CHARACTER_TYPE) != Model::CharacterType::Healer)
        computer().SendMessage(CT_REQ_FIND_BUILDING, {{CT_PARAMETER_ASKER, owner.weak_from_this()}});
    // Guards against a new request on each update; CT_onAckSelectTarget clears it when the answer
    // arrives.
    owner.setProperty(ENTITY_PROPERTY_TARGET_FINDING, true);
    return BT_RUNNING;
}

BT_RESULT onAction_CalcPath(Core::Entity& owner) {
    const WeakEntity target = owner.property(ENTITY_PROPERTY_FINIAL_TARGET);
    // With the target gone there is nothing to find a path to, so the leaf ends with success and
    // sends no request.
    if (target.expired() || !owner.hasProperty(ENTITY_PROPERTY_PATH_CALCING))
        return BT_SUCCESS;

    // One request is sent per question: later updates find the flag set and just report running
    // until CT_onAckCalcPath clears it.
    if (!owner.property(ENTITY_PROPERTY_PATH_CALCING)) {
        computer().SendMessage(CT_REQ_CALCPATH,
                               {{CT_PARAMETER_ATTACKER, owner.weak_from_this()}, {CT_PARAMETER_TARGET, target}});
        owner.setProperty(ENTITY_PROPERTY_PATH_CALCING, true);
    }
    return BT_RUNNING;
}

BT_RESULT onCondition_NeedMove(Core::Entity& owner) {
    return succeedIf(owner.property(ENTITY_PROPERTY_NEEDMOVE));
}

BT_RESULT onCondition_IsMoving(Core::Entity& owner) {
    return succeedIf(owner.property(ENTITY_PROPERTY_MOVING));
}

BT_RESULT onCondition_IsAttacking(Core::Entity& owner) {
    return succeedIf(owner.property(ENTITY_PROPERTY_ATTACKING));
}

BT_RESULT onCondition_IsAttacking_Healer(Core::Entity& owner) {
    const auto patient = owner.property(ENTITY_PROPERTY_CURRENT_TARGET).lock();
    if (!patient || !owner.property(ENTITY_PROPERTY_ATTACKING))
        return BT_FAILURE;
    // Reach is tested with the slack included, so a patient who steps slightly out of range does
    // not interrupt the healing.
    if (canStillHeal(owner, *patient))
        return BT_SUCCESS;

    // The repeat is meant.
    for (const Name id : {NOTIFICATION_ATTACKER_STOP_ATTACK, NOTIFICATION_ATTACKER_NO_MORE_TARGET,
                          NOTIFICATION_ATTACKER_NO_MORE_TARGET})
        owner.sendMessage(id);
    forgetTarget(owner);
    restHealer(owner);
    // Cleared along with the target, so the owner no longer counts as attacking, in line with the
    // failure returned here.
    owner.setProperty(ENTITY_PROPERTY_ATTACKING, false);
    return BT_FAILURE;
}

}  // namespace kro::Game
