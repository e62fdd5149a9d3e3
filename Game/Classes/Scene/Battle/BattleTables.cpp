/*
 * Keeps the tables of who takes part in a battle and answers target searches from them. Buildings
 * are filed by class and troops by type, then both by object id, so a search can go straight to
 * the preferred group. initBuildingsAndEnemies fills the building side from the playground and
 * gives the defenders their behavior trees; the add and remove functions keep the tables current
 * afterwards. Searches return null when the entity, its configuration or a fitting target is
 * lacking.
 */
#include "KroFramework/Core/Entity.h"
#include "Model/GameModel.h"
#include "Scene/Battle/BattleManager.h"
#include "Scene/Battle/BattleTrees.h"
#include "Scene/Battle/NearestBuilding.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/PlaygroundLayer.h"

namespace kro::Game::Battle {

using namespace Components;

namespace {

// Null once the entity is gone, so callers test the result before using it.
template <class Record>
std::shared_ptr<Record> recordOf(const WeakEntity& weak) {
    const std::shared_ptr<Core::Entity> entity = weak.lock();
    return entity ? Map::EntityInfo::of<Record>(*entity) : nullptr;
}

int idOf(const Map::EntityInfo& record) {
    return record.entity()->property(ENTITY_PROPERTY_OBJECT_ID);
}

Model::CharacterType typeOf(const Map::CharacterInfo& record) {
    return record.entity()->property(ENTITY_PROPERTY_CHARACTER_TYPE);
}

std::shared_ptr<Model::CharacterConfigElement> configOf(const Map::CharacterInfo& record) {
    return Model::GameModel::sharedInstance()->characterConfigOfName(record.entity()->property(ENTITY_PROPERTY_NAME));
}

}  // namespace

// The target seekers are not touched here; callers that end a battle clear them separately.
void BattleManager::clearTables() {
    _defenders.clear();
    _buildingsByClass.clear();
    _enemiesByType.clear();
}

void BattleManager::initBuildingsAndEnemies() {
    clearTables();
    const GameScene* scene = GameScene::currentScene();
    if (!scene)
        return;

    for (const Map::BuildingInfoPtr& building : scene->playground()->buildings()) {
        const EntityPtr& entity = building->entity();
        addBuilding(entity);
        // Only a building with both components fights by itself, so only it gets a tree and is
        // ticked by update.
        if (entity->componentNamed("attacker") && entity->componentNamed("defense")) {
            entity->setBehaviorTree(createBuildingBehaviorTree(entity));
            _defenders.push_back(entity);
        }
    }
}

void BattleManager::addBuilding(const WeakEntity& entity) {
    // Adding the same object id again replaces its record instead of making a second one.
    if (const auto record = recordOf<Map::BuildingInfo>(entity))
        _buildingsByClass[record->buildingClass()][idOf(*record)] = record;
}

void BattleManager::removeBuilding(const WeakEntity& entity) {
    const auto record = recordOf<Map::BuildingInfo>(entity);
    // The lookup by index below would otherwise create an empty entry for a class that was never
    // filed.
    if (!record || !_buildingsByClass.contains(record->buildingClass()))
        return;
    _buildingsByClass[record->buildingClass()].erase(idOf(*record));
    // Goes by the alive property and not by the building passed in, so it drops whichever
    // defenders are dead by now.
    std::erase_if(_defenders, [](const EntityPtr& defender) { return !defender->property(ENTITY_PROPERTY_IS_ALIVE); });
}

void BattleManager::addEnemy(const WeakEntity& entity) {
    if (const auto record = recordOf<Map::CharacterInfo>(entity))
        _enemiesByType[typeOf(*record)][idOf(*record)] = record;
}

void BattleManager::removeEnemy(const WeakEntity& entity) {
    const auto record = recordOf<Map::CharacterInfo>(entity);
    // Leaves the type's entry in place even when its last troop goes, which is why
    // findFavouriteCharacter also tests for an empty group.
    if (record && _enemiesByType.contains(typeOf(*record)))
        _enemiesByType[typeOf(*record)].erase(idOf(*record));
}

Map::BuildingInfoPtr BattleManager::findNearestBuildings(const Buildings& buildings, Location location) {
    const GameScene* scene = GameScene::currentScene();
    if (!scene)
        return nullptr;

    BuildingPlaces places;
    // The search works on ids and locations alone; the id it returns is one of these keys, so it
    // can be looked up in the same map afterwards.
    for (const auto& [id, record] : buildings)
        places[id] = record->renderLocation();
    const CellGrid& grid = scene->playground()->buildingInBlockVec(BuildingModel::Buildings);
    const std::optional<int> id = nearestBuilding(places, location, grid, RingCenter::FourCells);
    return id ? buildings.at(*id) : nullptr;
}

Map::BuildingInfoPtr BattleManager::findFavouriteBuilding(const WeakEntity& unit) const {
    const auto record = recordOf<Map::CharacterInfo>(unit);
    const auto config = record ? configOf(*record) : nullptr;
    if (!config)
        return nullptr;
    // Only the preferred class is searched. If it has no entry, the result is null, even when
    // buildings of other classes stand.
    const auto buildings = _buildingsByClass.find(config->preferedTargetBuildingClass());
    return buildings == _buildingsByClass.end() ? nullptr : findNearestBuildings(buildings->second, record->location());
}

Map::CharacterInfoPtr BattleManager::findFavouriteCharacter(const WeakEntity& building) const {
    const EntityPtr entity = building.lock();
    if (!entity)
        return nullptr;
    const auto config =
        Model::GameModel::sharedInstance()->buildingConfigOfName(entity->property(ENTITY_PROPERTY_NAME));
    if (!config)
        return nullptr;

    const engine::Point center = entity->property(ENTITY_PROPERTY_CENTER);
    const auto isInRange = [&](const Map::CharacterInfo& troop) {
        return config->attackDetial()->isPosAvaliable(troop.entity()->property(ENTITY_PROPERTY_CENTER), center);
    };
    // The building's target type is a set of bits, and the troop's flying flag picks the one that
    // has to be set. A troop without a configuration cannot be hit.
    const auto canHit = [&](const Map::CharacterInfo& troop) {
        const auto troopConfig = configOf(troop);
        return troopConfig &&
               (config->targetType() & (troopConfig->isisFlying() ? Model::kTargetsAir : Model::kTargetsGround));
    };

    // As in the battle computer, nobody else is chosen while a troop of the preferred type lives, however far away.
    const auto preferred = _enemiesByType.find(config->PreferredTargetType());
    // The type None stands for no preference and falls through to the general search. If the
    // preferred type has two living troops and both are out of range, the result is null, even
    // with another type in range.
    if (preferred != _enemiesByType.end() && preferred->first != Model::CharacterType::None &&
        !preferred->second.empty()) {
        for (const auto& [id, troop] : preferred->second)
            if (isInRange(*troop))
                return troop;
        return nullptr;
    }
    // Takes the first match in order of type and then id, not the nearest. If troops 4 and 9 of
    // one type are both in range and can be hit, 4 is chosen.
    for (const auto& [type, troops] : _enemiesByType)
        for (const auto& [id, troop] : troops)
            if (canHit(*troop) && isInRange(*troop))
                return troop;
    return nullptr;
}

}  // namespace kro::Game::Battle
