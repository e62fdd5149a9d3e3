/*
 * Runs an attack as a chain of timed actions on the entity. onBeginAttack records the attack and
 * starts the chain, onAttackTimerTick sends one blow and books the next, and cancelCycle breaks it
 * off; a replayed command enters at startCycle and records nothing. Two flags steer it: _attacking
 * marks an attack under way, and _loopAgain decides whether a blow books another. A search for a
 * target clears _loopAgain, so the chain ends after its next blow unless something sets the flag
 * again.
 */
#include "Components/Combat/Attacker.h"

#include <algorithm>

#include "Components/Combat/CombatRules.h"
#include "Engine/Base/Log.h"
#include "Model/Config/BuildingConfigElement.h"
#include "Model/Config/CharacterConfigElement.h"
#include "Scene/Battle/BattleManager.h"

namespace kro::Game::Components {
namespace {

using Battle::BattleManager;
using Core::Delivery;
using Model::EntityType;

const Utilities::Creatable<Attacker> kCreatable{"attacker"};

}  // namespace

// The other methods use _attack without a check, so an entity whose configuration lacks attack
// details must fail here.
bool Attacker::initWithContainer(const std::shared_ptr<Core::ComponentContainer>& container, const FptNode& node) {
    if (!GameComponent::initWithContainer(container, node))
        return false;
    // A building or trap may not have its type yet.
    const auto element = entityProperty(ENTITY_PROPERTY_TYPE) == EntityType::Character ? config() : buildingConfig();
    _attack = element ? element->attackDetial() : nullptr;
    return _attack != nullptr;
}

void Attacker::onAttach() {
    registerWritableProperty(ENTITY_PROPERTY_CURRENT_TARGET, &Attacker::_currentTarget);
    registerWritableProperty(ENTITY_PROPERTY_TARGET_FINDING, &Attacker::_finding);
    registerWritableProperty(ENTITY_PROPERTY_ATTACKING, &Attacker::_attacking);
    registerWritableProperty(ENTITY_PROPERTY_NEEDMOVE, &Attacker::_needMove);
    registerWritableProperty(ENTITY_PROPERTY_FINIAL_TARGET, &Attacker::_finalTarget);

    registerMessageHandler(REQUEST_ATTACKER_SELECT_TARGET, &Attacker::onSelectTarget);
    registerMessageHandler(NOTIFICATION_ATTACKER_TARGET_SELECTED, &Attacker::onNOTIFICATION_ATTACKER_TARGET_SELECTED);
    registerMessageHandler(REQUEST_ENTITY_BEGIN_ATTACK, &Attacker::onBeginAttack);
    registerMessageHandler(NOTIFICATION_ENTITY_DIE, &Attacker::onEntityDie);
    registerMessageHandler(NOTIFICATION_ATTACKER_STOP_ATTACK, &Attacker::onStopAttack);
    // Decided once, when the component is attached: only in a live battle does placing the entity
    // make it look for a target. In a replay the recorded commands name the target.
    if (BattleManager::sharedInstance()->isLive())
        registerMessageHandler(REQUEST_ENTITY_CAN_FINISH_PLACE, &Attacker::onSelectTarget);
    registerMessageHandler(Battle::NOTIFY_BATTLE_COMMAND_SELECT_TARGET,
                           &Attacker::onNOTIFY_BATTLE_COMMAND_SELECT_TARGET);
    registerMessageHandler(Battle::NOTIFY_BATTLE_COMMAND_BEGIN_ATTACK, &Attacker::onNOTIFY_BATTLE_COMMAND_BEGIN_ATTACK);
    registerMessageHandler(Battle::NOTIFY_BATTLE_COMMAND_END_ATTACK, &Attacker::onNOTIFY_BATTLE_COMMAND_END_ATTACK);
    registerMessageHandler(Battle::NOTIFY_BATTLE_COMMAND_END, &Attacker::onNOTIFY_BATTLE_COMMAND_END);
    registerMessageHandler(NOTIFICATION_ATTACKER_MAGIC_SPEED_UP, &Attacker::resetAttackLoop);
}

// A tower's defenders have no id, so the record knows them as the tower.
template <class Command>
Command Attacker::commandFromSelf() const {
    const Core::Entity& source = objectId() == 0 ? containerOrSelf(*entity()) : *entity();
    Command command;
    command.set_sourceid(source.property(ENTITY_PROPERTY_OBJECT_ID));
    command.set_sourcetype(static_cast<int>(source.property(ENTITY_PROPERTY_TYPE)));
    return command;
}

// With _loopAgain cleared, a blow already booked still falls, but it books no other. A new attack
// sets the flag again.
void Attacker::onSelectTarget() {
    _loopAgain = false;
    BattleManager::sharedInstance()->selectTarget(sharedEntity());
}

void Attacker::onNOTIFICATION_ATTACKER_TARGET_SELECTED(const Core::Message& message) {
    if (!message.hasParameter(PARAMETER_TARGET))
        return;
    // Locked before the field is overwritten, or the old target could no longer be told. Selecting
    // the same target again tells it nothing.
    const auto previous = _currentTarget.lock();
    _currentTarget = message.get(PARAMETER_TARGET);
    _noRealDamage = message.get(PARAMETER_NOREALDAMAGE);
    if (previous && previous != _currentTarget.lock()) {
        engine::log::debug("Attacker tell last dif target deselect ");
        previous->sendMessage(NOTIFICATION_ENTITY_DESELECTED_AS_TARGET, {{PARAMETER_SOURCE, weakEntity()}},
                              Delivery::Deferred);
    }
}

void Attacker::onBeginAttack(const Core::Message& message) {
    if (entity()->hasProperty(ENTITY_PROPERTY_IS_ALIVE) && !entityProperty(ENTITY_PROPERTY_IS_ALIVE))
        return;
    _loopAgain = true;
    bool goesAhead = true;
    // Outside a battle the entity only turns to the target it already has. In a battle the message
    // decides, and a target that is already gone ends the request before anything is recorded.
    if (BattleManager::sharedInstance()->status() == Battle::BattleStatus::Idle) {
        sendMessage(REQUEST_ENTITY_CALC_DIRECTION, {{PARAMETER_TARGET, _currentTarget}});
    } else {
        if (message.hasParameter(PARAMETER_TARGET))
            _currentTarget = message.get(PARAMETER_TARGET);
        goesAhead = !message.get(PARAMETER_TARGET).expired();
    }
    // Set before the early return, so that a request without a living reference also writes false.
    if (isMortar())
        setEntityProperty(ENTITY_PROPERTY_DELAYSTOPATTACK, goesAhead);
    if (!goesAhead)
        return;

    standReady();
    const auto target = _currentTarget.lock();
    if (!target) {
        engine::log::debug("currentTarget is Lost!");
        return;
    }
    auto command = commandFromSelf<Battle::BeginAttackCommand>();
    command.set_targetid(target->property(ENTITY_PROPERTY_OBJECT_ID));
    command.set_targettype(static_cast<int>(target->property(ENTITY_PROPERTY_TYPE)));
    BattleManager::sharedInstance()->addCommand(Battle::Command_BeginAttack, command);

    updateSecondaryPos();
    // An offset longer than the configured wait gives 0, not a negative delay. With a wait of 0.5
    // s, an offset of 0.3 s and a factor of 2, the first blow falls after 0.1 s.
    const float wait = std::max(_attack->waitForTime() - message.get(PARAMETER_TURNOFFSET_TIME), 0.f);
    startCycle(wait / purpleStoneFactor(*entity()));
}

void Attacker::standReady() const {
    sendMessage(REQUEST_MOVEABLE_STOP_MOVING);
    sendMessage(NOTIFICATION_DEFENSE_PREPARATION_FINISHED);
}

// Any earlier chain is cancelled first, so two never run side by side. Both the live and the
// replayed begin of an attack end up here.
void Attacker::startCycle(float wait) {
    cancelCycle();
    // A search that is still to come would end this attack after its first blow.
    entity()->stopAction(_nextSearch);
    // Must follow cancelCycle, which clears both flags.
    _attacking = _loopAgain = true;
    _nextBlow = runAfter(wait, [this] {
        setEntityProperty(ENTITY_PROPERTY_DELAYFINDTARGET, true);
        onAttackTimerTick();
    });
}

// Keeps _currentTarget and records nothing; callers that want the target forgotten or the end
// recorded see to it themselves.
void Attacker::cancelCycle() {
    entity()->stopAction(_nextBlow);
    _nextBlow = nullptr;
    _attacking = _loopAgain = false;
}

// The origin stands for "no position": onAttackTimerTick then leaves the secondary target out of
// the blow.
void Attacker::updateSecondaryPos() {
    const auto target = _currentTarget.lock();
    if (!target)
        _secondaryPosition = {};
    else if (target->hasProperty(ENTITY_PROPERTY_HIT_POSITION))
        _secondaryPosition = target->property(ENTITY_PROPERTY_HIT_POSITION);
    else
        _secondaryPosition = target->getPosition();
}

// The early returns book no further blow but leave _attacking set, so that a later onStopAttack
// still records the end of this attack.
void Attacker::onAttackTimerTick() {
    const auto target = _currentTarget.lock();
    if (!target)
        return;
    // A mortar skips both checks and fires on as long as the target object exists. For the others
    // a dead target ends the chain, and one out of range also starts a new search.
    if (!isMortar()) {
        if (!target->property(ENTITY_PROPERTY_IS_ALIVE))
            return;
        if (hasLeftRange(*target)) {
            giveUpTarget();
            return;
        }
    }
    aimEffectsAt(*target);

    Core::Parameters blow{{PARAMETER_TARGET, _currentTarget}, {PARAMETER_NOREALDAMAGE, _noRealDamage}};
    // This position was taken when the cycle began, not now, so a blow aimed at it can miss a
    // target that has moved since.
    if (_secondaryPosition != engine::Point{})
        blow.set(PARAMETER_SECONDARYTARGET, _secondaryPosition);
    sendMessage(REQUEST_ENTITY_PERFORM_ATTACK, std::move(blow), Delivery::Deferred);

    // The position for the next blow is taken only after this blow has been filled in. Both blows
    // would otherwise aim one cycle later than intended.
    if (_loopAgain) {
        updateSecondaryPos();
        // The factor is read at each booking, so a change of speed leaves the blow already booked
        // alone and counts from the one after it. A loop time of 2 s at factor 2 gives 1 s.
        _nextBlow = runAfter(_attack->loopTime() / _loopFactor, [this] { onAttackTimerTick(); });
    }
}

// Troops are meant never to check again.
bool Attacker::hasLeftRange(const Core::Entity& target) const {
    return entityProperty(ENTITY_PROPERTY_TYPE) == EntityType::Building &&
           !_attack->isPosAvaliable(centerOf(target), centerOf(*entity()));
}

// Waits one loop before the new search, so changing targets is no faster than striking again. The
// handle in _nextSearch lets startCycle call the search off if an attack begins in the meantime.
void Attacker::giveUpTarget() {
    _currentTarget.reset();
    setEntityProperty(ENTITY_EFFECT_PROPERTY_TARGET, WeakEntity());
    entity()->stopAction(_nextSearch);
    // At once when it is due: a request left for the next frame could no longer be called off by a new attack.
    _nextSearch = runAfter(_attack->loopTime() / purpleStoneFactor(*entity()),
                           [this] { sendMessage(REQUEST_ATTACKER_SELECT_TARGET); });
}

void Attacker::aimEffectsAt(const Core::Entity& target) const {
    // A defender on a tower shows its effects through the tower, so the target is set there.
    Core::Entity& owner = containerOrSelf(*entity());
    owner.setProperty(ENTITY_EFFECT_PROPERTY_TARGET, _currentTarget);
    owner.setProperty(ENTITY_EFFECT_TARGET_OFFSET_POSITION,
                      target.property(ENTITY_PROPERTY_HIT_POSITION) - target.getPosition());
}

// A given speed is a percentage on top of the normal rate: 100 makes the factor 2 and halves the
// loop time. Without one the stone decides. The factor stays until the next such message.
void Attacker::resetAttackLoop(const Core::Message& message) {
    _loopAgain = true;
    _loopFactor =
        message.hasParameter(PARAMETER_SPEED) ? 1 + message.get(PARAMETER_SPEED) / 100 : purpleStoneFactor(*entity());
}

// The guard and the clearing of _attacking in cancelCycle together make a repeated stop harmless
// to the record: the second call adds no command.
void Attacker::onStopAttack() {
    if (!_attacking)
        return;
    BattleManager::sharedInstance()->addCommand(Battle::Command_EndAttack, commandFromSelf<Battle::EndAttackCommand>());
    cancelCycle();
}

void Attacker::stopAttackAction() {
    if (!_attacking)
        return;
    onStopAttack();
    _currentTarget.reset();
}

// Clears _attacking without recording an end, so a stop that arrives after the death adds no
// command either. The target is told only if the message names this entity as the one that died.
void Attacker::onEntityDie(const Core::Message& message) {
    cancelCycle();
    if (const auto target = _currentTarget.lock(); target && isFromSelf(message))
        target->sendMessage(NOTIFICATION_ENTITY_DESELECTED_AS_TARGET, {{PARAMETER_SOURCE, weakEntity()}});
}

// A command for another entity, or one whose target is not on the map, leaves the present target
// as it is.
void Attacker::onNOTIFY_BATTLE_COMMAND_SELECT_TARGET(const Core::Message& command) {
    if (const auto target = isCommandOf(command, *entity()) ? commandTarget(command) : nullptr)
        _currentTarget = target;
}

// Unlike onBeginAttack this adds no command, since the attack comes from the record. It also waits
// the plain configured time, without an offset or a stone.
void Attacker::onNOTIFY_BATTLE_COMMAND_BEGIN_ATTACK(const Core::Message& command) {
    const auto target = isCommandOf(command, *entity()) ? commandTarget(command) : nullptr;
    if (!target)
        return;
    _currentTarget = target;
    standReady();
    startCycle(_attack->waitForTime());
}

void Attacker::onNOTIFY_BATTLE_COMMAND_END_ATTACK(const Core::Message& command) {
    if (hasSourceId(command, objectId()) && command.hasParameter(Battle::PARAMETER_SOURCE_OBJECT_TYPE))
        onNOTIFY_BATTLE_COMMAND_END();
}

void Attacker::onNOTIFY_BATTLE_COMMAND_END() {
    cancelCycle();
    _currentTarget.reset();
}

}  // namespace kro::Game::Components
