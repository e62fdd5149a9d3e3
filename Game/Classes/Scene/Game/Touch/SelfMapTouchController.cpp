/*
 * Runs selection and moving in a village as a small state machine. A touch finds a building near
 * the finger; if that one is already selected or hanging, grabSelection readies it for dragging.
 * Moves pass cell steps to _controller, and the lift decides by _state whether to select,
 * deselect, put down or put back. Selected may exist without a controller, whereas Dragging and
 * Hung need one and fall back to Idle at the lift if it is gone.
 */
#include "Scene/Game/Touch/SelfMapTouchController.h"

#include <algorithm>
#include <array>

#include "Components/ComponentNames.h"
#include "KroFramework/Core/Entity.h"
#include "Model/GameModel.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/SceneOwner.h"
#include "Scene/Game/Touch/BuildingCreationController.h"
#include "Scene/Game/Touch/DragThreshold.h"
#include "Scene/Game/UIBridge/GuideState.h"
#include "Scene/Game/UIBridge/UINames.h"

namespace kro::Game::Playground {

using namespace Components;

namespace {

// A finger is wider than a wall, so the cells around it count too, after its own.
constexpr std::array<Cell, 9> kFingerCells{
    {{0, 0}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

/// Collects from a producer that holds enough to show it.
bool tryToCollect(const Core::Entity& entity) {
    if (isVisiting())
        return false;
    Model::GameModel& model = *Model::GameModel::sharedInstance();
    const StoredResources& stored = entity.property(ENTITY_PROPERTY_STORAGE_RESOUCES);
    const auto config = model.buildingConfigOfName(entity.property(ENTITY_PROPERTY_NAME));
    // Exactly one stored resource is required, which also makes the begin() below valid.
    if (stored.size() != 1 || !config || config->producesResource() == Model::ResourceType::None)
        return false;

    int amount = stored.begin()->second;
    const int level = entity.property(ENTITY_PROPERTY_LEVEL);
    // Below the limit for its level the tap goes on to select the building: with a limit of 10, a
    // store of 9 selects and 10 collects.
    if (amount < config->levelInt(Model::LevelSpecifiedDataType::ResourceIconLimit, level))
        return false;
    model.Collect(entity.property(ENTITY_PROPERTY_OBJECT_ID), amount);
    return true;
}

}  // namespace

SelfMapTouchController::SelfMapTouchController(PlaygroundLayer& playground) : MapTouchController(playground) {
    registerMessageHandler(UI::MESSAGE_DIALOG_SHOPDLG_ITEM, &SelfMapTouchController::onBeginBuildingCreation);
    registerMessageHandler(NOTIFICATION_ENTITY_FINISH_PLACE, &SelfMapTouchController::onFinishBuildingCreation);
    registerMessageHandler(UI::MESSAGE_UI_BUILDING_SELECTWALL, &SelfMapTouchController::onSelectWall);
    registerMessageHandler(UI::MESSAGE_UI_ROTATEWALL, &SelfMapTouchController::onRotateWall);
}

bool SelfMapTouchController::ccTouchBegan(const engine::Touch& touch) {
    // A second finger is refused while the first is down, so the touch fields describe one finger.
    if (_touchDown)
        return false;
    _playground.setTouchTaken(false);
    _touchStart = touch.getLocation();
    _touchMoved = false;

    _touchedBuilding = getBuildingOfTouchPos(_touchStart);
    // A recovering building is treated as open ground, so it can be neither selected nor grabbed.
    if (_touchedBuilding && _touchedBuilding->entity()->property(ENTITY_PROPERTY_BUILDING_IS_RECOVERING))
        _touchedBuilding.reset();
    if (isSelected(_touchedBuilding))
        grabSelection(*_touchedBuilding);

    // A village that the guide did not expect, as after leaving in its middle, may have the guide's spot taken.
    const auto unconfirmed = creation();
    _guideLetsDrag = UI::GuideState::isRunning() && unconfirmed && !unconfirmed->building()->isValidLocation();
    // A touch on open ground is claimed only if something is selected or hanging, because its lift
    // must then deselect or put down. An unclaimed touch leaves the flag false, so the next one is
    // not blocked.
    _touchDown = _touchedBuilding || _state != SelfTouchState::Idle;
    return _touchDown;
}

void SelfMapTouchController::ccTouchMoved(const engine::Touch& touch) {
    // Once under way, a drag follows the finger back to where it began.
    const bool dragging = _state == SelfTouchState::Dragging;
    if ((UI::GuideState::isRunning() && !_guideLetsDrag) ||
        !(dragging || isPastDragThreshold(_touchStart, touch.getLocation())))
        return;
    // Input is being processed only if the finger grabbed the selection. Otherwise the drag
    // belongs to the map, and marking it keeps the lift from counting as a tap.
    if (!_playground.isProcessingInput()) {
        _touchMoved = true;
        return;
    }

    const Cell cell = cellAt(touch.getLocation());
    if (cell == _touchCell)
        return;
    // The step is taken from the last cell, not from the start: a finger going through x = 40, 42,
    // 43 sends 2 and then 1. The local pointer holds the controller in case a handler lets go of
    // it.
    if (const auto controller = _controller)
        controller->offset(cell - _touchCell);
    _touchCell = cell;
    _state = SelfTouchState::Dragging;
}

void SelfMapTouchController::ccTouchEnded(const engine::Touch&) {
    _touchDown = false;
    const auto controller = _controller;
    // Guards the Dragging and Hung cases below, which use the controller. Selected is exempt
    // because its controller is made at the grab.
    if (!controller && _state != SelfTouchState::Selected)
        _state = SelfTouchState::Idle;

    switch (_state) {
        case SelfTouchState::Idle:
            _playground.deselectBuildings();
            if (!_touchMoved && _touchedBuilding)
                reallySelectBuilding({_touchedBuilding});
            break;
        case SelfTouchState::Selected:
            if (!_touchMoved)
                tapWhileSelected();
            break;
        case SelfTouchState::Dragging:
            // A refused finish leaves the buildings hanging where they are, to be dragged on or
            // settled by a tap.
            _state = controller->finish() ? SelfTouchState::Selected : SelfTouchState::Hung;
            break;
        case SelfTouchState::Hung:
            // A tap does not settle a new building, which waits for its finish message.
            if (!_touchMoved && !creation())
                tapWhileHung();
            break;
    }
    _playground.setIsProcessingInput(false);
}

void SelfMapTouchController::ccTouchCancelled(const engine::Touch&) {
    _touchDown = false;
    _playground.setIsProcessingInput(false);
    // A new building keeps hanging where it is, while a move is undone and its controller dropped.
    if (creation()) {
        _state = SelfTouchState::Hung;
    } else if (const auto controller = std::exchange(_controller, nullptr)) {
        controller->cancel();
        _state = SelfTouchState::Idle;
    }
}

Cell SelfMapTouchController::cellAt(engine::Point world) const {
    return cellOf(_playground.locationOnMap(world));
}

bool SelfMapTouchController::isSelected(const Map::BuildingInfoPtr& building) const {
    return std::ranges::count(_playground.selectedBuildings(), building) > 0;
}

Map::BuildingInfoPtr SelfMapTouchController::buildingAt(Cell cell) const {
    // While they hang, selected buildings are in no grid.
    for (const auto& building : _playground.selectedBuildings()) {
        if (building->occupies(locationOf(cell)))
            return building;
    }
    // The order decides which one is found if a cell has an entry in more than one grid. Traps are
    // passed over on a visit, so a visitor's touch does not reveal them.
    for (const BuildingModel model : {BuildingModel::Buildings, BuildingModel::Traps, BuildingModel::Obstacles}) {
        if (model == BuildingModel::Traps && isVisiting())
            continue;
        if (auto building = _playground.getBuildingEntityInBlock(cell, model))
            return building;
    }
    return nullptr;
}

Map::BuildingInfoPtr SelfMapTouchController::getBuildingOfTouchPos(engine::Point world) const {
    const Cell center = cellAt(world);
    // The first hit wins, not the nearest: with the finger's own cell empty, a building at (1, 1)
    // is found before one at (1, 0).
    for (const Cell offset : kFingerCells) {
        if (auto building = buildingAt(center + offset))
            return building;
    }
    return nullptr;
}

void SelfMapTouchController::grabSelection(const Map::BuildingInfo& touched) {
    // A selected building can be lifted unless it is an obstacle. A hanging one is already off the
    // ground and just needs its drag to start again.
    const bool canLift =
        _state == SelfTouchState::Selected && touched.buildingClass() != Model::BuildingClass::Obstacle;
    if (!canLift && _state != SelfTouchState::Hung)
        return;
    // Made at the first grab. A controller already there is kept, since it may carry more than the
    // touched building.
    if (canLift && !_controller)
        _controller = _playground.createMoveController({_touchedBuilding});
    _touchCell = cellAt(_touchStart);
    // On a visit this stays unset, so ccTouchMoved sends no offsets and the buildings stay put.
    if (!isVisiting())
        _playground.setIsProcessingInput(true);
}

void SelfMapTouchController::tapWhileSelected() {
    // Worked out before deselectBuildings, which changes the selection that isSelected looks at.
    const bool onAnother = _touchedBuilding && !isSelected(_touchedBuilding);
    _playground.deselectBuildings();
    if (onAnother) {
        reallySelectBuilding({_touchedBuilding});
    } else {
        _controller.reset();
        _state = SelfTouchState::Idle;
    }
}

void SelfMapTouchController::tapWhileHung() {
    // The controller is not null, as ccTouchEnded has checked. Taking it out of the member here
    // drops it when this method returns.
    const auto controller = std::exchange(_controller, nullptr);
    // A copy, because the selection is cleared before the loop below goes through it.
    const Map::BuildingList selection = _playground.selectedBuildings();
    // Whatever the ground, nothing is left hanging: buildings that cannot stand here go back to
    // where they last stood.
    if (!controller->finish())
        controller->cancel();
    _state = SelfTouchState::Idle;
    _playground.deselectBuildings();
    for (const auto& building : selection)
        building->entity()->sendMessage(NOTIFICATION_WALL_CONN_ROTATE_GROUP);
}

void SelfMapTouchController::reallySelectBuilding(const Map::BuildingList& buildings) {
    // A controller carries the buildings it was made for, so a new selection must begin without
    // the old one.
    _controller.reset();
    for (const auto& building : buildings) {
        Core::Entity& entity = *building->entity();
        // A tap that collects ends here, before this building is selected.
        if (tryToCollect(entity)) {
            _playground.setIsProcessingInput(false);
            return;
        }
        _playground.selectBuilding(building);
        // These two messages are for a building selected alone; a group gets just the one below.
        if (buildings.size() == 1) {
            entity.sendMessage(NOTIFICATION_ENTITY_MAKESURE_UISHOW);
            entity.sendMessage(NOTIFICATION_ENTITY_SELECTED);
        }
        entity.sendMessage(NOTIFICATION_TROOP_HOUSING_CELEBRATE);
    }
    _state = SelfTouchState::Selected;
}

}  // namespace kro::Game::Playground
