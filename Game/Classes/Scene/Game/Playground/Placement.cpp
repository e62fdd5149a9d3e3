/*
 * Carries new and moved buildings from the first touch to their final place. The create methods
 * return a controller and give it handlers for how the placing ends; these handlers lift the
 * building to the top, put it down again, and bring the block table, the searcher and the model up
 * to date. A new building is listed and added to the layer at once, so cancelling has to take it
 * out again, while a cancelled move only puts the buildings down.
 */
#include "Components/ComponentNames.h"
#include "Engine/Base/Log.h"
#include "KroFramework/Core/Entity.h"
#include "KroFramework/Core/MemPool.h"
#include "Model/GameModel.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/Map/SwapRemove.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/Touch/BuildingCreationController.h"
#include "Scene/Game/UIBridge/UINames.h"

namespace kro::Game {

using namespace Components;

namespace {

void tellEach(const Map::BuildingList& buildings, Name notification) {
    for (const auto& building : buildings)
        building->entity()->sendMessage(notification, {{PARAMETER_ENTITIES, buildings}});
}

void reportPlaces(const Map::BuildingList& buildings) {
    Model::GameModel& model = *Model::GameModel::sharedInstance();
    // One building is reported by itself, several go to the model in a single call with their
    // cells keyed by object id.
    if (buildings.size() == 1) {
        const Map::BuildingInfo& building = *buildings.front();
        model.Move(building.objectId(), building.cell().x, building.cell().y);
        return;
    }
    std::map<int, engine::Point> places;
    for (const auto& building : buildings)
        places[building->objectId()] = building->cell().toPoint();
    model.BatchMove(places);
}

}  // namespace

std::shared_ptr<Playground::BuildingCreationController> PlaygroundLayer::createNewBuilding(
    const std::string& name, Location location, const BuildingHandler& created, BuildingHandler finished,
    BuildingHandler canceled) {
    // Null, for an unknown name for instance, ends it here, before any handler has been called. No
    // object id is set and no entry is made in the building record.
    const Map::BuildingInfoPtr building = listBuilding(loadBuildingEntity(name, cellOf(location)));
    if (!building)
        return nullptr;
    addEntity(building);

    auto controller = makePooled<Playground::BuildingCreationController>(building);
    created(building);
    controller->setFinishedEventHandler(std::move(finished));
    controller->setCanceledEventHandler(std::move(canceled));
    // Sent last, when the created handler has run and the controller has both of its other
    // handlers.
    building->entity()->sendMessage(REQUEST_ENTITY_INITIAL_PLACE);
    return controller;
}

std::shared_ptr<Playground::BuildingCreationController> PlaygroundLayer::createNewBuilding(const std::string& name,
                                                                                           Location location,
                                                                                           BuildingHandler finished,
                                                                                           BuildingHandler canceled) {
    // The caller's finished handler runs while the building is still selected, the canceled one
    // when it has already left the lists. The handlers hold a plain this, so the controller must
    // not call them once the layer is gone.
    return createNewBuilding(
        name, location, std::bind_front(&PlaygroundLayer::onBuildingCreated, this),
        [this, finished = std::move(finished)](const Map::BuildingInfoPtr& building) {
            finished(building);
            onBuildingCreationFinished(building);
        },
        [this, canceled = std::move(canceled)](const Map::BuildingInfoPtr& building) {
            onBuildingCreationCanceled(building);
            canceled(building);
        });
}

void PlaygroundLayer::onBuildingCreated(const Map::BuildingInfoPtr& building) {
    _selectedBuildings.push_back(building);
    bringEntityToTopRenderLocation(building);
    building->showBoxBlock();
}

void PlaygroundLayer::onBuildingCreationFinished(const Map::BuildingInfoPtr& building) {
    building->entity()->sendMessage(REQUEST_ENTITY_CAN_FINISH_PLACE);
    putDown(building);
    deselectBuildings();
    // Comes after the building has been put down, so that later paths take it into account.
    regenerateBitMap();
}

// Undoes listBuilding and addEntity. The building is deselected while it is still listed, and
// leaves the map last.
void PlaygroundLayer::onBuildingCreationCanceled(const Map::BuildingInfoPtr& building) {
    deselectBuildings();
    swapRemove(getBuildingsByModel(getBuildingModel(building->entity())), building);
    swapRemove(_entities, building);
    removeEntityFromRenderLocation(building);
    building->removeFromMap();
}

// The counterpart to showing the box and bringing the entity to the top; both a finished and a
// cancelled placement end with it.
void PlaygroundLayer::putDown(const Map::BuildingInfoPtr& building) {
    building->hideBoxBlock();
    restoreEntityRenderLocation(building);
}

std::shared_ptr<Playground::BuildingMoveController> PlaygroundLayer::createMoveController(
    const Map::BuildingList& buildings) {
    // An empty list is refused here, so reportPlaces gets at least one building from a move.
    if (buildings.empty()) {
        engine::log::debug("No selected Building");
        return nullptr;
    }
    auto controller = makePooled<Playground::BuildingMoveController>(buildings);
    tellEach(buildings, NOTIFICATION_ENTITY_BEGIN_MOVE);
    controller->setBeginEventHandler(std::bind_front(&PlaygroundLayer::onBuildingsMoveBegan, this));
    controller->setFinishedEventHandler(std::bind_front(&PlaygroundLayer::onBuildingsMoveFinished, this));
    controller->setCanceledEventHandler(std::bind_front(&PlaygroundLayer::onBuildingsMoveCanceled, this));
    return controller;
}

void PlaygroundLayer::onBuildingsMoveBegan(const Map::BuildingList& buildings, bool hung) {
    clearSelectBuildingInBlock(hung);
    for (const auto& building : buildings) {
        // Only a building whose box could be shown is brought to the top.
        if (building->showBoxBlock())
            bringEntityToTopRenderLocation(building);
    }
    GameScene::currentScene()->sendMessage(UI::MESSAGE_ENTITY_DESELECTED);
}

// If the buildings were not placed, nothing is changed or announced. If they were placed but not
// moved, just the relocation message is left out; the model is still told their cells.
void PlaygroundLayer::onBuildingsMoveFinished(bool placed, bool moved, const Map::BuildingList& buildings) {
    if (!placed)
        return;
    // The block table is renewed before any of the messages below go out.
    initAllBuildingInBlocks();
    for (const auto& building : buildings) {
        const EntityPtr& entity = building->entity();
        putDown(building);
        if (moved)
            entity->sendMessage(NOTIFICATION_BUILDING_RELOCATED, {{PARAMETER_TARGET, entity}},
                                Core::Delivery::Deferred);
        // Turrets at rest look away from the town hall.
        if (building->buildingClass() == Model::BuildingClass::TownHall)
            sendMessage(NOTIFICATION_BARREL_OFF_TOWNHALL);
        else if (building->buildingClass() == Model::BuildingClass::Defense)
            entity->sendMessage(NOTIFICATION_BARREL_OFF_TOWNHALL);
    }
    regenerateBitMap();
    reportPlaces(buildings);
    tellEach(buildings, NOTIFICATION_ENTITY_END_MOVE);
    // Rebuilds the tiles from the new positions, so it follows the placing. The pulse is white and
    // slow, unlike the one in a battle.
    showFadeOfOutside(/*red=*/false, kSlowPulse);
    GameScene::currentScene()->sendMessage(UI::MESSAGE_ENTITY_SELECTED, {{UI::PARAMETER_ENTITYS, buildings}});
}

// Neither the searcher nor the model is touched, as both still hold the places from before the
// move.
void PlaygroundLayer::onBuildingsMoveCanceled(const Map::BuildingList& buildings) {
    for (const auto& building : buildings)
        putDown(building);
    initAllBuildingInBlocks();
    tellEach(buildings, NOTIFICATION_ENTITY_END_MOVE);
    deselectBuildings();
}

}  // namespace kro::Game
