/*
 * Applies the battle computer's answers to the entities that asked for a target or a path. Both
 * handlers drop an asker that is gone or dead, then clear the flag that marked its question as
 * open, so that its behaviour tree can go on or ask again. A target goes through takeTarget, which
 * replaces the old one and notes whether walking is needed. A path goes to startWalking, and
 * onPathWalked begins the attack when the walk is done.
 */
#include "Components/Combat/CombatRules.h"
#include "Model/GameModel.h"
#include "Scene/Battle/BattleComputer.h"
#include "Scene/Battle/BattleManager.h"
#include "Scene/Battle/Trees/Roles.h"
#include "Scene/Game/GameScene.h"

namespace kro::Game {

using namespace Components;
using Battle::BattleManager;

namespace {

using EntityPtr = std::shared_ptr<Core::Entity>;

std::shared_ptr<Model::CharacterConfigElement> troopConfigOf(const Core::Entity& entity) {
    return Model::GameModel::sharedInstance()->characterConfigOfName(entity.property(ENTITY_PROPERTY_NAME));
}

// The old target is released and the attacker's walk and attack are ended before the new attack is
// ordered; in another order the stop messages would hit the new attack. All three entities must
// exist.
void changeTarget(const EntityPtr& attacker, const EntityPtr& oldTarget, const EntityPtr& newTarget) {
    oldTarget->sendMessage(NOTIFICATION_ENTITY_DESELECTED_AS_TARGET, {{PARAMETER_SOURCE, attacker}});
    if (attacker->property(ENTITY_PROPERTY_MOVING))
        attacker->sendMessage(REQUEST_MOVEABLE_STOP_MOVING);
    if (attacker->property(ENTITY_PROPERTY_ATTACKING))
        attacker->sendMessage(NOTIFICATION_ATTACKER_STOP_ATTACK);
    attacker->sendMessage(NOTIFICATION_ATTACKER_NO_MORE_TARGET);
    BattleManager::sharedInstance()->attackEntity(attacker, newTarget, /*needFindPath=*/false);
}

bool mustMove(const Core::Entity& attacker, const Core::Entity& target) {
    // A dragon is told to move even when the target is already within its range.
    if (Battle::isNamed(attacker, "Dragon"))
        return true;
    // An attacker without a troop configuration or the moveable component is never told to move;
    // the rest move when the target is outside their attack range.
    const auto config = troopConfigOf(attacker);
    return config && attacker.componentNamed("moveable") &&
           !config->attackDetial()->isPosAvaliable(centerOf(target), centerOf(attacker));
}

void takeTarget(const EntityPtr& attacker, const EntityPtr& target) {
    attacker->setProperty(ENTITY_PROPERTY_FINIAL_TARGET, target);
    // A current target that no longer exists locks to null and counts as none. Getting the same
    // target again takes the second branch, so it is not deselected first.
    if (const EntityPtr current = attacker->property(ENTITY_PROPERTY_CURRENT_TARGET).lock();
        current && current != target)
        changeTarget(attacker, current, target);
    else
        BattleManager::sharedInstance()->attackEntity(attacker, target, /*needFindPath=*/true);

    const bool isHealer = Battle::isNamed(*attacker, Battle::kHealerName);
    // Withheld from healers: with this flag set, copyTroopState would report her as not ready to
    // heal.
    if (!isHealer)
        attacker->setProperty(ENTITY_PROPERTY_DELAYFINDTARGET, true);
    attacker->setProperty(ENTITY_PROPERTY_PREPARINGATTACK, true);

    const bool needMove = mustMove(*attacker, *target);
    attacker->setProperty(ENTITY_PROPERTY_NEEDMOVE, needMove);
    attacker->invalidUpdateForBt();
    // A healer who reaches her patient from where she stands turns to it and begins at once. For a
    // walker, onPathWalked begins the attack.
    if (isHealer && !needMove) {
        attacker->sendMessage(REQUEST_ENTITY_CALC_DIRECTION, {{PARAMETER_TARGET, target}});
        attacker->sendMessage(REQUEST_ENTITY_BEGIN_ATTACK, {{PARAMETER_TARGET, target}});
    }
}

void onPathWalked(const WeakEntity& walker, const WeakEntity& goal) {
    const EntityPtr attacker = walker.lock();
    if (!attacker)
        return;
    // The end of the move is recorded with the position actually reached, and before the attack is
    // requested, so it precedes whatever that attack records.
    Battle::EndMoveCommand command;
    command.set_sourceid(attacker->property(ENTITY_PROPERTY_OBJECT_ID));
    Battle::setPoint(*command.mutable_position(), attacker->getPosition());
    BattleManager::sharedInstance()->addCommand(Battle::Command_EndMove, command);
    attacker->sendMessage(REQUEST_ENTITY_BEGIN_ATTACK, {{PARAMETER_TARGET, goal}});
}

// Records the whole path before the walk is requested; onPathWalked later records the matching
// end. The completion holds weak references, so a pending walk keeps neither the walker nor its
// goal alive.
void startWalking(const EntityPtr& attacker, const std::vector<engine::Point>& path, float speed,
                  const WeakEntity& goal) {
    Battle::BeginMoveCommand command;
    command.set_sourceid(attacker->property(ENTITY_PROPERTY_OBJECT_ID));
    for (const engine::Point point : path)
        Battle::setPoint(*command.add_path(), point);
    BattleManager::sharedInstance()->addCommand(Battle::Command_BeginMove, command);

    attacker->sendMessage(
        REQUEST_PATHMOVEABLE_START_PATH,
        {{PARAMETER_PATH, path},
         {PARAMETER_SPEED, speed},
         {PARAMETER_COMPLETION, [walker = WeakEntity(attacker), goal] { onPathWalked(walker, goal); }}},
        Core::Delivery::Deferred);
}

/// The asker of an answer, unless it has died since. The dead stay in being for a while.
EntityPtr livingAsker(const Core::Message& answer) {
    const EntityPtr asker = answer.get(CT_PARAMETER_ATTACKER).lock();
    // An entity without the alive property counts as living, and a trap is let through even when
    // it is marked as not alive.
    const bool isDead = asker && asker->hasProperty(ENTITY_PROPERTY_IS_ALIVE) &&
                        !asker->property(ENTITY_PROPERTY_IS_ALIVE) &&
                        asker->property(ENTITY_PROPERTY_TYPE) != Model::EntityType::Trap;
    return isDead ? nullptr : asker;
}

}  // namespace

void CT_onAckSelectTarget(const Core::Message& answer) {
    const EntityPtr attacker = livingAsker(answer);
    if (!attacker)
        return;

    // Cleared even when the answer holds no target; otherwise onAction_SelectTarget would report
    // running and never ask again.
    attacker->setProperty(ENTITY_PROPERTY_TARGET_FINDING, false);
    if (const EntityPtr target = answer.get(CT_PARAMETER_TARGET).lock())
        takeTarget(attacker, target);

    // It is meant that a trap without the defence component is never acknowledged, and so springs once a battle.
    GameScene* scene = GameScene::currentScene();
    // Sent after takeTarget, so a defence's busy flags are already set by then, and sent also when
    // no target was found.
    if (scene && (Battle::isDefence(*attacker) || Battle::isNamed(*attacker, Battle::kHealerName)))
        scene->computer().SendMessage(CT_ACKACK_SELECTTARGET, {{CT_PARAMETER_ATTACKER, attacker}});
}

void CT_onAckCalcPath(const Core::Message& answer) {
    const EntityPtr attacker = livingAsker(answer);
    if (!attacker)
        return;
    // Cleared before the target is tested, so an attacker whose target has vanished is free to ask
    // for another path.
    attacker->setProperty(ENTITY_PROPERTY_PATH_CALCING, false);
    const EntityPtr target = answer.get(CT_PARAMETER_TARGET).lock();
    if (!target)
        return;

    // onCondition_InvalidPath_Healer measures from this point how far the patient has strayed
    // since the path was made.
    attacker->setProperty(ENTITY_PROPERTY_HEALER_LAST_TARGET_POS, centerOf(*target));
    const EntityPtr wall = answer.get(CT_PARAMETER_WALL).lock();
    // A wall in the way replaces the target that was asked for, and the walk below then ends in an
    // attack on the wall.
    if (wall)
        changeTarget(attacker, target, wall);
    else
        BattleManager::sharedInstance()->attackEntity(attacker, target, /*needFindPath=*/true);

    // Replaces the negative id that onAction_SelectTarget stored, which the path conditions read
    // as having no path.
    attacker->setProperty(ENTITY_PROPERTY_PATHID, answer.get(CT_PARAMETER_PATHID));
    attacker->setProperty(ENTITY_PROPERTY_NEEDMOVE, true);
    if (const auto config = troopConfigOf(*attacker)) {
        startWalking(attacker, answer.get(CT_PARAMETER_PATH), config->realSpeed(), wall ? wall : target);
        attacker->invalidUpdateForBt();
    }
}

}  // namespace kro::Game
