/*
 * Turns a selected wall into the unbroken line through it, and rotates that line. Selecting picks
 * an axis, gathers the walls along it, selects them afresh and gives a longer line to a new move
 * controller; rotating uses the existing controller, or creates one, and leaves the walls hung.
 * `_lineAlongX` ties the two together: gathering sets it, rotating flips it, and the arrows at the
 * two ends are chosen by it.
 */
#include "Components/ComponentNames.h"
#include "Engine/Base/Log.h"
#include "KroFramework/Core/Entity.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/Touch/BuildingMoveController.h"
#include "Scene/Game/Touch/SelfMapTouchController.h"

namespace kro::Game::Playground {

namespace {

constexpr Cell kAlongX{1, 0};
constexpr Cell kAlongY{0, 1};

}  // namespace

void SelfMapTouchController::onSelectWall() {
    const Map::BuildingList& selection = _playground.selectedBuildings();
    if (selection.empty() || _state == SelfTouchState::Dragging || _state == SelfTouchState::Hung)
        return;
    // A pan since the selecting tap has touched something else.
    const Cell origin = (isSelected(_touchedBuilding) ? _touchedBuilding : selection.front())->cell();
    const Map::BuildingList line = extendLineBuildings(origin);
    if (line.empty())
        return;

    _playground.deselectBuildings();
    reallySelectBuilding(line);
    if (line.size() > 1) {
        adjuestLineShow(line);
        _controller = _playground.createMoveController(line);
    }
}

void SelfMapTouchController::onRotateWall() {
    // Copied, as the list is still needed for the group message and the arrows after calls that
    // work on the playground's selection.
    const Map::BuildingList line = _playground.selectedBuildings();
    _playground.clearSelectBuildingInBlock(/*hung=*/false);
    if (!_controller)
        _controller = _playground.createMoveController(line);
    const auto controller = _controller;
    if (!controller) {
        engine::log::warning("Error! _controller create failed in Rotate Wall");
        return;
    }

    // Flipped after the check for a controller, so a failed rotation keeps the old axis, and
    // before adjuestLineShow(), which reads it.
    _lineAlongX = !_lineAlongX;
    controller->rotate();
    _state = SelfTouchState::Hung;
    for (const auto& wall : line) {
        wall->entity()->sendMessage(Components::NOTIFICATION_WALL_CONN_ROTATE_GROUP,
                                    {{Components::PARAMETER_WALL_GROUP, line}});
    }
    adjuestLineShow(line);
}

bool SelfMapTouchController::checkWallAtPos(Cell cell) const {
    const auto building = _playground.getBuildingEntityInBlock(cell, BuildingModel::Buildings);
    return building && building->buildingClass() == Model::BuildingClass::Wall;
}

int SelfMapTouchController::wallsBeyond(Cell cell, Cell step) const {
    int count = 0;
    // The cell itself is not counted. With walls at x = 5, 6 and 7, going from 5 by {1, 0} finds 6
    // and 7, stops at 8 and gives 2.
    while (checkWallAtPos(cell + step * (count + 1)))
        ++count;
    return count;
}

Map::BuildingList SelfMapTouchController::extendLineBuildings(Cell cell) {
    const auto neighboursAlong = [&](Cell axis) { return wallsBeyond(cell, axis) + wallsBeyond(cell, -axis); };
    const int alongX = neighboursAlong(kAlongX);
    const int alongY = neighboursAlong(kAlongY);
    // A wall without neighbours keeps the axis of the line before it.
    if (alongX + alongY > 0)
        _lineAlongX = alongX > alongY;

    const Cell axis = _lineAlongX ? kAlongX : kAlongY;
    const int last = wallsBeyond(cell, axis);
    Map::BuildingList line;
    // Going from the far negative end upwards puts the lowest cell at the front, which the arrows
    // depend on. Two walls behind and one ahead give steps -2 to 1, so four walls.
    for (int step = -wallsBeyond(cell, -axis); step <= last; ++step) {
        if (auto wall = _playground.getBuildingEntityInBlock(cell + axis * step, BuildingModel::Buildings))
            line.push_back(std::move(wall));
    }
    return line;
}

void SelfMapTouchController::adjuestLineShow(const Map::BuildingList& line) {
    if (line.empty())
        return;
    for (const auto& wall : line) {
        _playground.selectBuilding(wall);
        _playground.hideElement(wall, "arrows");
        wall->entity()->runAnimation("Flicker");
    }
    // Each end shows the arrows that do not point into the line.
    _playground.showElement(line.front(), "arrows");
    _playground.showElement(line.back(), "arrows");
    // Hidden after both ends have been shown, because a single wall is front and back at once and
    // must lose both arrows.
    _playground.hideElement(line.front(), _lineAlongX ? "right_down" : "left_down");
    _playground.hideElement(line.back(), _lineAlongX ? "left_up" : "right_up");
}

}  // namespace kro::Game::Playground
