/*
 * Runs the map from frame to frame: it lets villagers out, updates the characters and takes away
 * the entities that are scheduled for removal. Code that wants an entity gone schedules it, and
 * the next walk in update removes it from the lists that fit its kind. New workers, builders and
 * villagers alike, are loaded, positioned and then added as characters, after which messages set
 * them walking.
 */
#include <algorithm>
#include <chrono>

#include "Components/ComponentNames.h"
#include "Engine/Base/Log.h"
#include "KroFramework/Core/Entity.h"
#include "KroFramework/Resources/ResourceManager.h"
#include "Scene/Game/Map/SwapRemove.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/SceneOwner.h"

namespace kro::Game {

using namespace Components;
using Core::Delivery;

namespace {

// Villagers come out one by one until there are this many people about, builders included.
constexpr std::size_t kPopulation = 8;
constexpr std::chrono::seconds kVillagerInterval{1};

constexpr float kBuilderSpeed = 2;
constexpr float kVillagerSpeed = 66;
// For a gate at (10, 10), the doorstep is (12, 10).
constexpr Location kOutOfTheDoor{2, 0};

Map::BuildingInfoPtr firstOfClass(const Map::BuildingList& buildings, Model::BuildingClass wanted) {
    const auto found = std::ranges::find(buildings, wanted, &Map::BuildingInfo::buildingClass);
    return found != buildings.end() ? *found : nullptr;
}

void stepOutAndWander(const PlaygroundLayer::EntityPtr& villager, engine::Point doorstep) {
    // She may be gone before the path ends, and the callback travels in a message to herself; a
    // weak pointer keeps it from holding her alive.
    const auto wander = [weakVillager = WeakEntity(villager)] {
        if (const auto living = weakVillager.lock())
            living->sendMessage(REQUEST_WORKER_MOVE_TO_BUILDING, Delivery::Deferred);
    };
    villager->sendMessage(REQUEST_PATHMOVEABLE_START_PATH,
                          {{PARAMETER_PATH, PlaygroundLayer::Path{villager->getPosition(), doorstep}},
                           {PARAMETER_SPEED, kVillagerSpeed},
                           {PARAMETER_COMPLETION, wander}},
                          Delivery::Deferred);
}

}  // namespace

Map::EntityInfoPtr PlaygroundLayer::createNewWorker(bool girl, Map::BuildingInfoPtr home,
                                                    const Map::BuildingInfoPtr& target) {
    if (!home)
        home = firstOfClass(buildings(), girl ? Model::BuildingClass::TownHall : Model::BuildingClass::Worker);
    // A builder needs somewhere to go, while a villager wanders and needs no target. Callers must
    // expect null here and when the model does not load.
    if (!home || (!girl && !target))
        return nullptr;
    const EntityPtr worker = Core::ResourceManager::sharedInstance()->loadEntityWithModelName(
        girl ? "character.villagergirl" : "character.worker", Core::ownedBy(this));
    if (!worker)
        return nullptr;

    worker->changeSkin(girl ? "Villager Girl" : "Worker");
    worker->setProperty(ENTITY_PROPERTY_WORKER_IS_GIRL, girl);
    // Must come before addCharacter, which files the record in a block by its position.
    worker->setPosition(blockPositon(home->gateBlockIndex()));
    Map::EntityInfoPtr record = addCharacter(worker);
    _workers.push_back(record);

    if (girl) {
        stepOutAndWander(worker, blockPositon(home->gateBlockIndex() + kOutOfTheDoor));
    } else {
        home->entity()->runAnimation("stopZ");
        worker->sendMessage(
            REQUEST_WORKER_MOVE_TO_BUILDING,
            {{PARAMETER_TARGET, target->entity()}, {PARAMETER_SPEED, kBuilderSpeed}, {PARAMETER_FIRST_DISPATCH, true}});
    }
    return record;
}

void PlaygroundLayer::update(float dt) {
    // Comes before the walk, so a new villager is updated in the same frame.
    spawnVillager();

    // Those who arrive during the walk wait for the next frame.
    for (std::size_t i = 0, count = _entities.size(); i < std::min(count, _entities.size());) {
        // A copy, not a reference: removeEntity overwrites this slot while it still uses the
        // record.
        const Map::EntityInfoPtr record = _entities[i];
        if (record->entity()->isscheduledForRemove()) {
            removeEntity(record);
            --count;
            continue;
        }
        if (const auto character = std::dynamic_pointer_cast<Map::CharacterInfo>(record))
            updateCharacter(character, dt);
        ++i;
    }
}

void PlaygroundLayer::spawnVillager() {
    const auto now = engine::Clock::monotonic();
    const bool due = !_lastVillagerTime || now - *_lastVillagerTime > kVillagerInterval;
    // Builders count too: with five of them, three villagers come out.
    if (due && _workers.size() < kPopulation && isOwnerLocal()) {
        // Set before the attempt, so one that fails is repeated after the interval and not in each
        // frame.
        _lastVillagerTime = now;
        createNewWorker(/*girl=*/true, nullptr, nullptr);
    }
}

void PlaygroundLayer::updateCharacter(const Map::CharacterInfoPtr& character, float dt) {
    const bool moved = character->updateLocation() != character->location();
    // Null when the character is in no block. Such a character, or one whose block is not on the
    // map, is not filed anew.
    const MapBlock* block = MapBlock::holding(*character);
    // It is meant that a world point is tested against the block's rectangle in the layer.
    if (moved && block && _renderOrder.isOnMap(*block) && !block->rect().contains(character->position()))
        addEntityToRenderLocation(character);

    // The dead get no more updates, but stay listed until they are scheduled for removal.
    if (Core::Entity& entity = *character->entity(); entity.property(ENTITY_PROPERTY_IS_ALIVE))
        entity.updateForBt(dt);
}

void PlaygroundLayer::removeEntity(const Map::EntityInfoPtr& record) {
    engine::log::debug("Enter Remove in playground");
    // The result tells whether the record was a bullet. Its sprite is detached separately from the
    // entity.
    if (swapRemove(_bullets, record)) {
        if (engine::Node* sprite = record->entity()->getObject("bullet"))
            sprite->removeFromParent();
    } else if (const auto building = std::dynamic_pointer_cast<Map::BuildingInfo>(record)) {
        removeBuilding(building, getBuildingModel(building->entity()));
    } else {
        // Does nothing for a character who is not a worker.
        swapRemove(_workers, record);
        // Her task goes to another villager when it is next announced.
        std::erase_if(_taskers, [&](const auto& tasker) { return tasker.second == record; });
        removeEntityFromRenderLocation(record);
        record->removeFromMap();
    }
    // Done for every kind, ruins included: a ruin stays in its group and in the bottom block, but
    // update no longer visits it.
    swapRemove(_entities, record);
}

// Obstacles, and buildings of the local user's village, leave the selection, the list, the id
// record and the grid. A ruin returns early and keeps its place in all of them.
void PlaygroundLayer::removeBuilding(const Map::BuildingInfoPtr& building, BuildingModel model) {
    Core::Entity& entity = *building->entity();
    if (model == BuildingModel::Buildings && !isOwnerLocal()) {
        // What is destroyed in a battle stays as a ruin, under everything else.
        entity.setProperty(ENTITY_EFFECT_OFFSET_POSITION, engine::Point{});
        entity.sendMessage(REQUEST_OBJECT_PLAY_EFFECT, {{PARAMETER_EFFECT_TYPE, Model::EffectType::Destroy}});
        putEntityToBottomRenderLocation(building);
        return;
    }

    removeEntityFromRenderLocation(building);
    if (model == BuildingModel::Traps) {
        engine::log::warning("ERROR! Trying to delete traps");
        entity.removeFromParent();
        return;
    }
    swapRemove(_selectedBuildings, building);
    swapRemove(getBuildingsByModel(model), building);
    removeBuildingInRecord(building->objectId());
    building->removeFromMap();
    // Has to follow the removal from the list, or the refill would write the building's id back
    // into the grid.
    initBuildingInBlocks(model);
}

}  // namespace kro::Game
