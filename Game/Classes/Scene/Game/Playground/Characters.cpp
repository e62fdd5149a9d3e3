/*
 * Brings characters onto the map, looks them up and hands troops to their camps.
 * `createNewCharacter` does the basic work from the local user's army and the configuration;
 * `placeCharacter` adds the conversion from world points and a first direction. Two paths build on
 * that: `loadCharacterStep` spreads an army entry over the camps in turn, and
 * `onNOTIFY_PRESENT_CHARACTERS` sends a single new unit to the nearest camp with room. In both,
 * the camp takes over through a message that carries the unit's entity.
 */
#include <algorithm>
#include <limits>

#include "Components/ComponentNames.h"
#include "Engine/Base/Log.h"
#include "KroFramework/Core/Entity.h"
#include "KroFramework/Resources/ResourceManager.h"
#include "Model/GameModel.h"
#include "Scene/Game/PlaygroundLayer.h"

namespace kro::Game {

using namespace Components;

namespace {

constexpr Location kMiddleOfMap{100, 100};
// Where the army stands for the moment before its camps take it in.
constexpr engine::Point kMusterPoint{100, 100};

Map::BuildingList troopHousingsAmong(const Map::BuildingList& buildings) {
    Map::BuildingList housings;
    std::ranges::copy_if(buildings, std::back_inserter(housings), [](const auto& building) {
        return building->entity()->property(ENTITY_PROPERTY_NAME) == "Troop Housing";
    });
    return housings;
}

bool isUnfinished(const Map::BuildingInfo& housing) {
    return housing.status() == Model::BuildingStatus::Constructing;
}

// Asks only whether one space is left, not how much room a particular unit needs.
bool isFull(const Map::BuildingInfo& housing) {
    return housing.entity()->property(ENTITY_PROPERTY_TROOP_HOUSING_REMAIN_SPACE) < 1;
}

}  // namespace

// Null both for an unknown id and for an entity that has since died, as the record holds entities
// weakly. Searching with `find` avoids adding an empty entry for an unknown id.
PlaygroundLayer::EntityPtr PlaygroundLayer::getCharacterByObjectID(int objectId) const {
    const auto found = _characterRecord.find(objectId);
    return found == _characterRecord.end() ? nullptr : found->second.lock();
}

// A second entity with the same id replaces the first.
void PlaygroundLayer::addCharacterInRecord(int objectId, const std::weak_ptr<Core::Entity>& entity) {
    _characterRecord[objectId] = entity;
}

// `position` is in the playground's own space. The result is null when the local user's army has
// no entry of this name, or when the configuration or the model can't be loaded. The level comes
// from the army entry, whoever the owner is.
Map::CharacterInfoPtr PlaygroundLayer::createNewCharacter(const std::string& name, engine::Point position, int ownerId,
                                                          bool visible) {
    const Model::GameModel& model = *Model::GameModel::sharedInstance();
    const Model::PlayerData::Units& army = model.localUser()->characters();
    const auto units = std::ranges::find(army, name, &Model::Data::CharacterInfo::type);
    const auto& config = model.characterConfigOfName(name);
    const EntityPtr entity = units != army.end() && config ? loadEntity(config->model()) : nullptr;
    if (!entity)
        return nullptr;

    entity->setProperty(ENTITY_PROPERTY_LEVEL, units->level());
    entity->setProperty(ENTITY_PROPERTY_OWNER_ID, ownerId);
    // An entry without ids leaves the property untouched; reading the last element of an empty
    // list would be undefined.
    if (!units->ids().empty())
        entity->setProperty(ENTITY_PROPERTY_OBJECT_ID, *units->ids().rbegin());
    entity->changeSkin(config->levelText(Model::LevelSpecifiedDataType::ExportName, units->level()));
    // Set before the character is added, because a map record takes its location from the entity's
    // position when it is constructed.
    entity->setPosition(position);
    Map::CharacterInfoPtr character = addCharacter(entity);
    entity->setVisible(visible);
    return character;
}

// Takes a world point, unlike `createNewCharacter`, and has the new character work out its
// direction with the middle of the map as the target position.
Map::CharacterInfoPtr PlaygroundLayer::placeCharacter(engine::Point world, const std::string& name, bool visible) {
    const int ownerId = Model::GameModel::sharedInstance()->localUser()->id();
    Map::CharacterInfoPtr character = createNewCharacter(name, convertToNodeSpace(world), ownerId, visible);
    if (character)
        character->entity()->sendMessage(REQUEST_ENTITY_CALC_DIRECTION,
                                         {{PARAMETER_POSITION, blockPositon(kMiddleOfMap)}});
    return character;
}

// The point must lie in the playground area, and no building may occupy its location or have it in
// its box. Keeping clear of the box means that a free location right beside a building can be
// refused too.
bool PlaygroundLayer::canPlaceCharacterOnPosition(engine::Point world) const {
    const Location location = locationOnMap(world);
    const auto forbids = [location](const Map::BuildingInfoPtr& building) {
        return building->occupies(location) || std::ranges::count(building->boxBlockIndexies(), location) > 0;
    };
    return _playgroundArea.contains(location.toPoint()) && std::ranges::none_of(buildings(), forbids);
}

PlaygroundLayer::EntityPtr PlaygroundLayer::createDeathGhost(const EntityPtr& dead, const std::string& modelName) {
    if (!dead)
        return nullptr;
    EntityPtr ghost =
        Core::ResourceManager::sharedInstance()->loadEntityWithModelName(modelName, Core::ownedBy(dead.get()));
    if (!ghost) {
        engine::log::warning("create entity ", modelName, " fail!");
        return nullptr;
    }
    // The ghost appears at the dead entity's center, which need not be its position, and is placed
    // before it is added so that its record starts from there.
    ghost->setPosition(dead->property(ENTITY_PROPERTY_CENTER));
    addCharacter(ghost);
    return ghost;
}

PlaygroundLayer::EntityList PlaygroundLayer::getCharacters(Model::CharacterType type) const {
    EntityList characters;
    select([type](const auto& record) { return record->entity()->property(ENTITY_PROPERTY_CHARACTER_TYPE) == type; },
           characters);
    return characters;
}

// Changes the level property of the characters now on the map; their skin isn't changed here.
void PlaygroundLayer::updateCharacterDisplay(Model::CharacterType type, int level) {
    for (const auto& character : getCharacters(type))
        character->entity()->setProperty(ENTITY_PROPERTY_LEVEL, level);
}

void PlaygroundLayer::loadCharacterStep(const Model::Data::CharacterInfo& units) {
    const Map::BuildingList housings = troopHousingsAmong(buildings());
    std::size_t turn = 0;
    // `turn` only grows, and the remainder wraps it around the list. With no camps this would
    // divide by zero, so the loop has to check for that before calling it.
    const auto housingInTurn = [&]() -> const Map::BuildingInfo& { return *housings[turn % housings.size()]; };

    for (int count = 0; count < units.ids_size(); ++count) {
        // The muster point is in the playground's space, so it is converted to a world point that
        // `placeCharacter` converts back. Without camps the units are still placed, and stay
        // there.
        const auto unit = placeCharacter(convertToWorldSpace(kMusterPoint), units.type(), /*visible=*/true);
        if (!unit || housings.empty())
            continue;
        // The camps take turns. One unfinished and one full camp may pass, and no more.
        if (isUnfinished(housingInTurn()))
            ++turn;
        // Looks at the camp that is in turn after the first check. With A unfinished, B full and C
        // free, `turn` goes from 0 to 2 and C gets the unit; it then becomes 3, and the next unit
        // starts at A again.
        if (isFull(housingInTurn()))
            ++turn;
        housingInTurn().entity()->sendMessage(
            NOTIFICATION_TROOP_HOUSING_ADD_WARRIOR,
            {{PARAMETER_SOURCE, unit->entity()}, {PARAMETER_JUST_PLACE_INTO_TROOP_HOUSING, true}});
        ++turn;
    }
}

void PlaygroundLayer::onNOTIFY_PRESENT_CHARACTERS(const Core::Message& message) {
    // Without a camp to walk to, the unit is in the army but not on the map.
    const Map::BuildingList housings = troopHousingsAmong(buildings());
    if (housings.empty())
        return;
    const auto unit = placeCharacter({}, message.get(Model::Data::PARAMETER_CHARACTER_NAME), /*visible=*/true);
    if (!unit)
        return;
    const EntityPtr& entity = unit->entity();
    // Replaces the level that `createNewCharacter` took from the army entry.
    entity->setProperty(ENTITY_PROPERTY_LEVEL, message.get(Model::Data::PARAMETER_CHARACTER_LEVEL));

    // An unfinished or full camp counts as infinitely far away. For distances of 300, infinity and
    // 120 the third camp is chosen. If no camp is usable all are equal, and `min` gives the first,
    // which then still receives the message.
    const auto wayTo = [&](const Map::BuildingInfoPtr& housing) {
        return isUnfinished(*housing) || isFull(*housing) ? std::numeric_limits<float>::infinity()
                                                          : distance(housing->centerPosition(), entity->getPosition());
    };
    // `min` needs at least one element, which the early return for an empty list ensures.
    const Map::BuildingInfoPtr nearest = std::ranges::min(housings, {}, wayTo);
    nearest->entity()->sendMessage(NOTIFICATION_TROOP_HOUSING_ADD_WARRIOR, {{PARAMETER_SOURCE, entity}});
}

}  // namespace kro::Game
