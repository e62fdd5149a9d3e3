/*
 * Takes a unit through a battle, from choosing a target over facing and attacking it to dying. One
 * set of handlers answers the combat messages; the other carries out battle commands, after
 * checking that the command belongs to this unit. Both turn the unit before they set a status,
 * because the animation is chosen from the current direction. Death runs in two stages:
 * `onEntityDie` withdraws the unit as an enemy, and `killSelf` removes it and lowers the placed
 * count.
 */
#include "Components/Combat/CombatRules.h"
#include "Components/Units/Character.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/Random.h"
#include "KroGraphics/Effects/PlayEffect.h"
#include "Model/Config/CharacterConfigElement.h"
#include "Scene/Battle/BattleComputer.h"
#include "Scene/Battle/BattleManager.h"
#include "Scene/Game/GameScene.h"

namespace kro::Game::Components {
namespace {

using Model::CharacterStatus;
using Model::CharacterType;

constexpr engine::Point kDieEffectOffset{0, 20};
constexpr float kDyingSeconds = 0.2f;

}  // namespace

void Character::registerBattleHandlers() {
    registerMessageHandler(NOTIFICATION_ATTACKER_TARGET_SELECTED, &Character::onTargetSelected);
    registerMessageHandler(REQUEST_ENTITY_BEGIN_ATTACK, &Character::onBeginAttack);
    registerMessageHandler(REQUEST_ENTITY_PERFORM_ATTACK, &Character::onPerformAttack);
    registerMessageHandler(NOTIFICATION_ATTACKER_NO_MORE_TARGET, &Character::onNoMoreTarget);
    registerMessageHandler(NOTIFICATION_ENTITY_DIE, &Character::onEntityDie);
    // This way out skips the ghost, the death effect and the delay of `onEntityDie`, but still
    // lowers the placed count.
    registerMessageHandler(NOTIFICATION_CHARACTER_SUICIDE, [this] { killSelf(false); });
    registerMessageHandler(Battle::NOTIFY_BATTLE_COMMAND_SELECT_TARGET,
                           &Character::onNOTIFY_BATTLE_COMMAND_SELECT_TARGET);
    registerMessageHandler(Battle::NOTIFY_BATTLE_COMMAND_PERFORM_ATTACK,
                           &Character::onNOTIFY_BATTLE_COMMAND_PERFORM_ATTACK);
    registerMessageHandler(Battle::NOTIFY_BATTLE_COMMAND_BEGIN_MOVE, &Character::onNOTIFY_BATTLE_COMMAND_BEGIN_MOVE);
    registerMessageHandler(Battle::NOTIFY_BATTLE_COMMAND_END_MOVE, &Character::onNOTIFY_BATTLE_COMMAND_END_MOVE);
}

// Measured from the unit's position to the center of the target. A unit without a config has
// nothing in range.
bool Character::isInRange(const Core::Entity& target) const {
    const auto unit = characterConfig();
    return unit && unit->attackDetial()->isPosAvaliable(centerOf(target), entity()->getPosition());
}

void Character::face(const WeakEntity& target) const {
    sendMessage(REQUEST_ENTITY_CALC_DIRECTION, {{PARAMETER_TARGET, target}});
}

void Character::markFirstTarget(const Core::Entity& target) const {
    const auto record = Map::EntityInfo::of(*entity());
    if (!record || !record->isNewlyPlaced())
        return;
    // Cleared along with the effect, so the reticle appears only for the first target after
    // placement.
    record->clearNewlyPlaced();
    EffectsSystem::PlayEffect("targeting_reticle", centerOf(target));
}

void Character::onTargetSelected(const Core::Message& message) {
    const auto target = message.get(PARAMETER_TARGET).lock();
    if (!target || !characterConfig())
        return;
    // A unit that can move and is too far away only marks its target here; no attack begins. One
    // without the "moveable" component goes on to the attack branch even when the target is out of
    // range.
    if (!isInRange(*target) && entity()->componentNamed("moveable")) {
        markFirstTarget(*target);
    } else if (entityName() != "Healer") {
        markFirstTarget(*target);
        face(target);
        // Sent after `face`, so the unit already looks at its target when the attack begins. A
        // Healer never gets here.
        sendMessage(REQUEST_ENTITY_BEGIN_ATTACK, {{PARAMETER_TARGET, target}});
    }
}

// A dragon keeps beating its wings all through an attack.
void Character::onBeginAttack(const Core::Message& message) {
    const WeakEntity& target = message.get(PARAMETER_TARGET);
    if (target.expired())
        return;
    face(target);
    setCharacterStatus(_type == CharacterType::Dragon ? CharacterStatus::Walking : CharacterStatus::Idle);
}

void Character::onPerformAttack(const Core::Message& message) {
    const WeakEntity& target = message.get(PARAMETER_TARGET);
    if (target.expired())
        return;
    face(target);
    const auto unit = characterConfig();
    if (!unit)
        return;
    // With two or more attack animations a draw of 0.3 plays the second and 0.7 the first. The
    // count is tested before the draw, so units with a single animation, like dragons, take no
    // number from the shared generator.
    if (_type == CharacterType::Dragon)
        setCharacterStatus(CharacterStatus::Walking);
    else if (unit->attackAnimationNum() >= 2 && engine::Random::shared().unit() <= 0.5f)
        setCharacterStatus(CharacterStatus::Attacking2);
    else
        setCharacterStatus(CharacterStatus::Attacking);
}

void Character::onNoMoreTarget() {
    // Only the first message sets the unit idle; repeats leave its current animation alone.
    if (!std::exchange(_noMoreTarget, true))
        setCharacterStatus(CharacterStatus::Idle);
}

void Character::onEntityDie(const Core::Message& message) {
    // Done for each death message, even when another entity died: the unit halts before it asks
    // for a new target below.
    sendMessage(REQUEST_MOVEABLE_STOP_MOVING);
    if (message.get(PARAMETER_SOURCE).expired())
        return;
    if (!isFromSelf(message)) {
        sendMessage(REQUEST_ATTACKER_SELECT_TARGET, Core::Delivery::Deferred);
        return;
    }
    // The unit leaves both the battle manager and the scene's computer right away, while its body
    // remains until `killSelf`.
    Battle::BattleManager::sharedInstance()->removeEnemy(weakEntity());
    if (GameScene* scene = GameScene::currentScene())
        scene->computer().SendMessage(CT_REQ_REMOVEENEMY, {{CT_PARAMETER_TARGET, weakEntity()}});
    setEntityProperty(ENTITY_EFFECT_OFFSET_POSITION, kDieEffectOffset);
    sendMessage(REQUEST_OBJECT_PLAY_EFFECT, {{PARAMETER_EFFECT_TYPE, Model::EffectType::Die}});
    // The unit still counts as placed during these 0.2 seconds. If a suicide message arrives in
    // between, that call does the work and the later one returns at once.
    runAfter(kDyingSeconds, [this] { killSelf(true); });
}

void Character::killSelf(bool withGhost) {
    // The end of a battle can catch a unit that is already dying, and it leaves the count only once.
    if (std::exchange(_killed, true))
        return;
    runAnimation("death");
    // This only marks the entity for removal; the lines below still use it.
    entity()->setScheduledForRemove(true);
    if (withGhost && _type != CharacterType::WallBreaker)
        EffectsSystem::PlayEffect("ghost", entity()->getPosition());

    Battle::BattleManager& battle = *Battle::BattleManager::sharedInstance();
    // Lowered before the test, so the last unit takes the count from 1 to 0 and triggers the
    // message that nobody is left.
    battle.setPlacedCount(battle.placedCount() - 1);
    if (GameScene* scene = GameScene::currentScene(); scene && battle.placedCount() < 1) {
        engine::log::debug("Tell UI Nobody Left");
        scene->sendMessage(Battle::NOTIFY_BATTLE_SCENENOBODY, Core::Delivery::Deferred);
    }
}

void Character::onNOTIFY_BATTLE_COMMAND_SELECT_TARGET(const Core::Message& command) {
    if (!isCommandOf(command, *entity()))
        return;
    // The command turns the unit only toward a target already in range; otherwise its facing is
    // left to the walk.
    if (const auto target = commandTarget(command); target && isInRange(*target))
        face(target);
}

void Character::onNOTIFY_BATTLE_COMMAND_PERFORM_ATTACK(const Core::Message& command) {
    if (!isCommandOf(command, *entity()) || !command.hasParameter(Battle::PARAMETER_TARGET_OBJECT_TYPE))
        return;
    // If the target is gone, `DirectionSupport` keeps the old facing and the attack still plays.
    // It is the first attack animation in every case, without a random choice.
    face(commandTarget(command));
    setCharacterStatus(CharacterStatus::Attacking);
}

void Character::onNOTIFY_BATTLE_COMMAND_BEGIN_MOVE(const Core::Message& command) {
    if (!hasSourceId(command, objectId()) || !command.hasParameter(Battle::PARAMETER_PATH))
        return;
    // The speed is sent along with the path, so `PathMoveable` doesn't have to look it up. Without
    // a config the unit stays where it is.
    if (const auto unit = characterConfig())
        sendMessage(REQUEST_PATHMOVEABLE_START_PATH,
                    {{PARAMETER_PATH, command.get(Battle::PARAMETER_PATH)}, {PARAMETER_SPEED, unit->realSpeed()}},
                    Core::Delivery::Deferred);
}

void Character::onNOTIFY_BATTLE_COMMAND_END_MOVE(const Core::Message& command) {
    // Puts the unit exactly where the command says, wherever its own walk has brought it.
    if (hasSourceId(command, objectId()) && command.hasParameter(Battle::PARAMETER_POSITION))
        entity()->setPosition(command.get(Battle::PARAMETER_POSITION));
}

}  // namespace kro::Game::Components
