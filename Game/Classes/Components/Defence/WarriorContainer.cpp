/*
 * Fills a tower with defenders and passes the tower's fight on to them. A status change of the
 * tower clears the platform and, if the status is normal, places one defender for each point of
 * the matching layout. Targets come by two routes, as a selected target or as a battle command
 * addressed to the tower, and on both the front defender gets the real order while the rest
 * receive a selection marked as harmless. The list of defenders is the state that these handlers
 * share, and its order decides who is the front one.
 */
#include "Components/Defence/WarriorContainer.h"

#include <algorithm>
#include <utility>

#include "Components/Combat/CombatRules.h"
#include "KroFramework/Resources/ResourceManager.h"
#include "Model/GameModel.h"
#include "Scene/Battle/BattleNames.h"
#include "Scene/Game/SceneOwner.h"

namespace kro::Game::Components {
namespace {

using Model::CharacterStatus;

const Utilities::Creatable<WarriorContainer> kCreatable{"warriorContainer"};

// The tower's picture is drawn at half its size, and its children with it.
constexpr float kWarriorScale = 2;

/// A record knows only the tower; a defender answers to the id 0.
Core::Parameters addressedToWarrior() {
    return {{Battle::PARAMETER_SOURCE_OBJECT_ID, 0},
            {Battle::PARAMETER_SOURCE_OBJECT_TYPE, Model::EntityType::Character}};
}

}  // namespace

// Reads the layouts from the configuration: each child of "positions" is one layout and each child
// of that is a point. The names of the entries are not looked at, and their order is kept. A
// second call would add to the layouts, not replace them.
void WarriorContainer::setProperty(const std::string& key, const FptNode& node) {
    if (key != "positions")
        return;
    for (const FptEntry& layout : node) {
        auto& places = _positions.emplace_back();
        for (const FptEntry& place : layout.second)
            places.push_back(place.second.get_value<engine::Point>());
    }
}

void WarriorContainer::onAttach() {
    registerMessageHandler(NOTIFICATION_ATTACKER_TARGET_SELECTED,
                           &WarriorContainer::onNOTIFICATION_ATTACKER_TARGET_SELECTED);
    registerMessageHandler(NOTIFICATION_ATTACKER_NO_MORE_TARGET,
                           &WarriorContainer::onNOTIFICATION_ATTACKER_NO_MORE_TARGET);
    registerMessageHandler(Battle::NOTIFY_BATTLE_COMMAND_BEGIN_ATTACK,
                           &WarriorContainer::onNOTIFICATION_ENTITY_COMMAND_BEGIN_ATTACK);
    registerMessageHandler(Battle::NOTIFY_BATTLE_COMMAND_END_ATTACK,
                           &WarriorContainer::onNOTIFICATION_ENTITY_COMMAND_END_ATTACK);
    registerMessageHandler(Battle::NOTIFY_BATTLE_COMMAND_END, &WarriorContainer::onNOTIFY_BATTLE_COMMAND_END);
    registerMessageHandler(NOTIFICATION_BUILDING_STATUS_CHANGED,
                           &WarriorContainer::onNOTIFICATION_BUILDING_STATUS_CHANGED);
}

void WarriorContainer::onNOTIFICATION_BUILDING_STATUS_CHANGED(const Core::Message& message) {
    engine::Node* platform = entity()->getObject("mainBuilding");
    if (!platform || !isFromSelf(message))
        return;
    // Clearing comes first, so that a repeated change to normal builds the defenders anew and
    // doesn't double them. In any other status the platform stays empty.
    hideWarriors();
    if (entityProperty(ENTITY_PROPERTY_BUILDING_STATUS) == Model::BuildingStatus::Normal)
        showWarriors(*platform);
}

void WarriorContainer::showWarriors(engine::Node& platform) {
    const auto config = buildingConfig();
    if (!config)
        return;
    const int count = config->levelInt(Model::LevelSpecifiedDataType::DefenderCount, level());
    // A layout is found by its number of points, not by its index: for a count of 3 the first
    // layout with three points is taken. If none has that size, nobody is shown.
    const auto layout = std::ranges::find(_positions, count, std::ranges::ssize);
    if (layout == _positions.end())
        return;

    // Points are fractions of the picture: on a platform of 200 by 120, the fraction (0.5, 0.25)
    // becomes (100, 30).
    const engine::Size size = platform.getContentSize();
    for (const engine::Point fraction : *layout)
        addWarrior(platform, levelText(Model::LevelSpecifiedDataType::DefenderCharacter),
                   {fraction.x * size.width, fraction.y * size.height});
}

void WarriorContainer::addWarrior(engine::Node& platform, const std::string& skin, engine::Point place) {
    // Any tower but the "Archer Tower" gets wizards, so a new kind of tower with other defenders
    // needs a case here.
    const char* model = entityName() == "Archer Tower" ? "character.archer" : "character.wizard";
    const char* set = isOwnerLocal() ? "inSelfTower" : "inBattleTower";
    const auto warrior =
        Core::ResourceManager::sharedInstance()->loadEntityWithModelName(model, Core::ownedBy(this, {set}));
    if (!warrior)
        return;

    warrior->changeSkin(skin);
    warrior->setProperty(ENTITY_PROPERTY_CHARACTER_STATUS, CharacterStatus::Idle);
    warrior->setProperty(ENTITY_PROPERTY_CONTAINER, weakEntity());
    warrior->setPosition(place);
    // Defenders are appended in the order of the layout, so the one at its first point becomes the
    // front one, who attacks for real. One that fails to load is left out, and the next moves up.
    _warriors.push_back(warrior);
    // A purple stone speeds up the tower's attack, and as the defenders do the shooting its value
    // has to be handed to each of them.
    if (entityProperty(ENTITY_PROPERTY_MAGIC_STONE_TYPE) == Model::MAGICSTONE_TYPE_PURPLE_STR)
        warrior->sendMessage(NOTIFICATION_ATTACKER_MAGIC_SPEED_UP,
                             {{PARAMETER_SPEED, entityProperty(ENTITY_PROPERTY_MAGIC_STONE_VALUE)}});
    platform.addChild(warrior)->setScale(kWarriorScale);
}

void WarriorContainer::hideWarriors() {
    // The member is emptied before the loop starts, so code called during the removal finds no
    // defenders. The exchanged list keeps them alive until both the entity tree and the node tree
    // have let go of them.
    for (const auto& warrior : std::exchange(_warriors, {})) {
        entity()->removeSubEntity(warrior);
        warrior->removeFromParent();
    }
}

void WarriorContainer::letOthersPretend(const std::shared_ptr<Core::Entity>& target) const {
    // Starts at 1 because the front defender has its own order; with one defender or none the loop
    // does nothing.
    for (std::size_t i = 1; i < _warriors.size(); ++i)
        _warriors[i]->sendMessage(NOTIFICATION_ATTACKER_TARGET_SELECTED,
                                  {{PARAMETER_TARGET, target}, {PARAMETER_NOREALDAMAGE, true}});
}

void WarriorContainer::onNOTIFICATION_ATTACKER_TARGET_SELECTED(const Core::Message& message) {
    // The target may be gone by the time the message arrives, and then no defender is told
    // anything.
    const auto target = message.get(PARAMETER_TARGET).lock();
    if (!target || _warriors.empty())
        return;
    _warriors.front()->sendMessage(NOTIFICATION_ATTACKER_TARGET_SELECTED, {{PARAMETER_TARGET, target}});
    letOthersPretend(target);
}

void WarriorContainer::onNOTIFICATION_ATTACKER_NO_MORE_TARGET() {
    for (const auto& warrior : _warriors) {
        warrior->sendMessage(NOTIFICATION_ATTACKER_STOP_ATTACK);
        warrior->setProperty(ENTITY_PROPERTY_CHARACTER_STATUS, CharacterStatus::Idle);
    }
}

bool WarriorContainer::isForFirstWarrior(const Core::Message& command) const {
    return !_warriors.empty() && command.hasParameter(Battle::PARAMETER_SOURCE_OBJECT_TYPE) &&
           command.hasParameter(Battle::PARAMETER_SOURCE_OBJECT_ID) &&
           command.get(Battle::PARAMETER_SOURCE_OBJECT_ID) == objectId();
}

// Replaces the tower as the source and copies the target: a command from tower 17 against object 4
// reaches the front defender with the source id 0 and the target id 4. The others don't get the
// command, only a selected target, and that only if the target can be found.
void WarriorContainer::onNOTIFICATION_ENTITY_COMMAND_BEGIN_ATTACK(const Core::Message& message) {
    if (!isForFirstWarrior(message) || !message.hasParameter(Battle::PARAMETER_TARGET_OBJECT_ID) ||
        !message.hasParameter(Battle::PARAMETER_TARGET_OBJECT_TYPE))
        return;
    Core::Parameters relayed = addressedToWarrior();
    relayed.set(Battle::PARAMETER_TARGET_OBJECT_ID, message.get(Battle::PARAMETER_TARGET_OBJECT_ID));
    relayed.set(Battle::PARAMETER_TARGET_OBJECT_TYPE, message.get(Battle::PARAMETER_TARGET_OBJECT_TYPE));
    _warriors.front()->sendMessage(Battle::NOTIFY_BATTLE_COMMAND_BEGIN_ATTACK, std::move(relayed));
    if (const auto target = commandTarget(message))
        letOthersPretend(target);
}

void WarriorContainer::onNOTIFICATION_ENTITY_COMMAND_END_ATTACK(const Core::Message& message) {
    if (!isForFirstWarrior(message))
        return;
    _warriors.front()->sendMessage(Battle::NOTIFY_BATTLE_COMMAND_END_ATTACK, addressedToWarrior());
    // The end command goes to the front defender alone, so the idle status is set here for the
    // whole list, including those who only pretended.
    for (const auto& warrior : _warriors)
        warrior->setProperty(ENTITY_PROPERTY_CHARACTER_STATUS, CharacterStatus::Idle);
}

void WarriorContainer::onNOTIFY_BATTLE_COMMAND_END(const Core::MessagePtr& message) {
    for (const auto& warrior : _warriors)
        warrior->sendMessage(message);
}

}  // namespace kro::Game::Components
