/*
 * Keeps the current and maximum life of an entity and turns hits into loss, healing or death. Live
 * hits and replayed commands share takeHit, reportLoss and dieIfLifeless, but only a live hit is
 * handed to the battle manager as a command, so a replay does not record itself again. Activation
 * and a change of level set the life back to the full value of the level. Beside this, a list of
 * weak references follows who is targeting the entity.
 */
#include "Components/Combat/Attackable.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "Model/GameModel.h"
#include "Scene/Battle/BattleManager.h"

namespace kro::Game::Components {
namespace {

using Model::EntityType;

const Utilities::Creatable<Attackable> kCreatable{"attackable"};

}  // namespace

void Attackable::onAttach() {
    registerProperty(ENTITY_PROPERTY_LIFE, &Attackable::_life, &Attackable::setLife);
    // It is meant to read back as the maximum life.
    registerProperty(ENTITY_PROPERTY_EXTRALIFE, &Attackable::_maxLife, [this](int extra) { _extraLife = extra; });
    registerProperty(ENTITY_PROPERTY_LIFEPAR, &Attackable::lifePar);
    registerProperty(ENTITY_PROPERTY_IS_ALIVE, &Attackable::_alive);

    registerMessageHandler(NOTIFICATION_ENTITY_BEING_ATTACKED, &Attackable::onBeingAttacked);
    registerMessageHandler(NOTIFICATION_ENTITY_SELECTED_AS_TARGET, &Attackable::onSelectedAsTarget);
    registerMessageHandler(NOTIFICATION_ENTITY_DESELECTED_AS_TARGET,
                           &Attackable::onNOTIFICATION_ENTITY_DESELECTED_AS_TARGET);
    registerMessageHandler(Battle::NOTIFY_BATTLE_COMMAND_MAKE_DAMAGE, &Attackable::onNOTIFY_BATTLE_COMMAND_MAKE_DAMAGE);
    registerMessageHandler(NOTIFICATION_ENTITY_LEVEL_CHANGED, &Attackable::restore);
}

std::optional<int> Attackable::levelHitpoints() const {
    const EntityType type = entityProperty(ENTITY_PROPERTY_TYPE);
    // Other types get no element, so restore() leaves their life alone and hits on them are
    // ignored.
    const auto element = type == EntityType::Character || type == EntityType::Building ? config() : nullptr;
    if (!element)
        return std::nullopt;
    return element->levelInt(Model::LevelSpecifiedDataType::Hitpoints, level());
}

void Attackable::restore() {
    if (const auto hitpoints = levelHitpoints())
        setLife(*hitpoints);
}

void Attackable::setLife(int life) {
    // Extra life counts only from here on: setting it changes neither value until the life is next
    // set. A life of 100 with 20 extra makes both 120.
    _life = _maxLife = life + _extraLife;
}

int Attackable::lifePar() const {
    // The percentage is cut, not rounded: 1 of 300 reads as 0 although the entity still lives, so
    // it cannot serve as a test for death.
    return _maxLife > 0 ? static_cast<int>(static_cast<float>(_life) * 100 / static_cast<float>(_maxLife)) : 0;
}

void Attackable::onBeingAttacked(const Core::Message& message) {
    if (!message.hasParameter(PARAMETER_HIT_VALUE) || !levelHitpoints())
        return;
    const int hit = message.get(PARAMETER_HIT_VALUE);
    // A live heal may fill the extra life too, since the limit is the full maximum.
    takeHit(hit, _maxLife);

    Battle::MakeDamageCommand command;
    command.set_targetid(objectId());
    command.set_targettype(static_cast<int>(entityProperty(ENTITY_PROPERTY_TYPE)));
    // The raw hit is recorded, not the life actually lost; a replay puts it through takeHit again,
    // which applies the limits.
    command.set_value(hit);
    Battle::BattleManager::sharedInstance()->addCommand(Battle::Command_MakeDamage, command);

    sendMessage(NOTIFICATION_ENTITY_MAKESURE_UISHOW);
    // Sent before the death check, so listeners hear of the loss before they hear of the death.
    sendMessage(NOTIFICATION_ENTITY_LIFE_CHANGED, {{PARAMETER_HIT_VALUE, hit}});
    reportLoss(hit);
    dieIfLifeless();
}

void Attackable::onNOTIFY_BATTLE_COMMAND_MAKE_DAMAGE(const Core::Message& command) {
    if (!command.hasParameter(Battle::PARAMETER_TARGET_OBJECT_ID) || !command.hasParameter(Battle::PARAMETER_VALUE) ||
        command.get(Battle::PARAMETER_TARGET_OBJECT_ID) != objectId() ||
        command.get(Battle::PARAMETER_TARGET_OBJECT_TYPE) != entityProperty(ENTITY_PROPERTY_TYPE))
        return;
    const auto hitpoints = levelHitpoints();
    if (!hitpoints)
        return;
    const int hit = command.get(Battle::PARAMETER_VALUE);
    reportLoss(hit);
    takeHit(hit, *hitpoints);  // A replayed heal is meant to leave the extra life out.
    dieIfLifeless();
    sendMessage(NOTIFICATION_ENTITY_MAKESURE_UISHOW);
    sendMessage(NOTIFICATION_ENTITY_LIFE_CHANGED);
}

void Attackable::takeHit(int hit, int healedLife) {
    // A replayed hit can be any number.
    const std::int64_t life = std::max<std::int64_t>(std::int64_t{_life} - hit, 0);
    // The sum is made in 64 bits because subtracting an extreme hit could overflow an int. A hit
    // of 50 on a life of 30 gives 0; a hit of -40 on 80, with a limit of 100, comes to 120 and is
    // cut to 100. What is left for the cast fits an int.
    _life = hit < 0 && life >= healedLife ? healedLife : static_cast<int>(life);
}

// The model knows buildings by id alone, and a troop may have the id of one.
void Attackable::reportLoss(int hit) const {
    // The loss is passed on as a share of the maximum, extra life included: 50 of 200 is 0.25, and
    // a heal is negative.
    if (_maxLife > 0 && entityProperty(ENTITY_PROPERTY_TYPE) == EntityType::Building)
        Model::GameModel::sharedInstance()->hitBuilding(objectId(),
                                                        static_cast<float>(hit) / static_cast<float>(_maxLife));
}

void Attackable::dieIfLifeless() {
    if (_life > 0)
        return;
    _attackers.clear();
    // A dead entity that is hit again comes here too; the exchange lets the death message out only
    // the first time.
    if (std::exchange(_alive, false))
        sendMessage(NOTIFICATION_ENTITY_DIE, {{PARAMETER_SOURCE, weakEntity()}});
}

void Attackable::onSelectedAsTarget(const Core::Message& message) {
    // An attacker that is already gone is not added.
    if (const WeakEntity& attacker = message.get(PARAMETER_SOURCE); !attacker.expired())
        _attackers.push_back(attacker);
}

void Attackable::onNOTIFICATION_ENTITY_DESELECTED_AS_TARGET(const Core::Message& message) {
    const auto attacker = message.get(PARAMETER_SOURCE).lock();
    if (!attacker)
        return;
    const auto entry =
        std::ranges::find_if(_attackers, [&](const WeakEntity& known) { return known.lock() == attacker; });
    // Removes one entry only, so an attacker that chose this target twice stays listed once.
    if (entry != _attackers.end())
        _attackers.erase(entry);
}

}  // namespace kro::Game::Components
