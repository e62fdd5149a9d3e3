/*
 * Enters a wall piece into the playground's block grid and picks the animation that shows its
 * links. The free functions work on cells, so one piece also refreshes its neighbours. A move
 * collects the cells left behind in _concernPositions, and settle() uses that list up once the
 * piece stays. The grid has to be written before settle() runs, because the neighbours are looked
 * up there; during a group rotation they are looked up in the group instead.
 */
#include "Components/Buildings/Wall.h"

#include <algorithm>

#include "Engine/Base/Log.h"
#include "Model/ModelNames.h"
#include "Scene/Game/PlaygroundLayer.h"

namespace kro::Game::Components {

namespace Data = Model::Data;
using Model::BuildingClass;

namespace {

const Utilities::Creatable<Wall> kCreatable{"wall"};

constexpr Cell kAlongX{1, 0};
constexpr Cell kAlongY{0, 1};
constexpr int kJoinsAlongX = 1;
constexpr int kJoinsAlongY = 2;

/// The piece on a cell. While a group is being rotated, only its own pieces count.
Map::BuildingInfoPtr getWallAt(Cell cell, const BuildingInfos& group) {
    // Within a group the pieces' own cells are compared and the grid is not asked. An empty group
    // means that the whole map counts.
    if (!group.empty()) {
        engine::log::debug("Wall Limit Connect");
        const auto piece = std::ranges::find(group, cell, &Map::BuildingInfo::cell);
        return piece == group.end() ? nullptr : *piece;
    }
    const PlaygroundLayer* playground = currentPlayground();
    const auto building = playground ? playground->getBuildingEntityInBlock(cell, BuildingModel::Buildings) : nullptr;
    return building && building->buildingClass() == BuildingClass::Wall ? building : nullptr;
}

void updateWallAt(Cell cell, const BuildingInfos& group) {
    const auto piece = getWallAt(cell, group);
    if (!piece)
        return;
    const Cell at = piece->cell();
    // The two links add up to a number from 0 to 3: a neighbour at x - 1 alone gives 1, one at y -
    // 1 alone gives 2, both give 3 and thus "defense_wall_lvl_3".
    const int weight =
        (getWallAt(at - kAlongX, group) ? kJoinsAlongX : 0) + (getWallAt(at - kAlongY, group) ? kJoinsAlongY : 0);
    engine::log::debug("Wall: Connect Wall id:", piece->objectId(), ",pos:{", at.x, ",", at.y,
                       "},connect weight is:", weight);
    piece->entity()->runAnimation("defense_wall_lvl_" + std::to_string(weight));
}

/// Refreshes the pieces in front of each changed cell, and the piece on the last one.
void updateConcernWall(const std::vector<Cell>& changed, const BuildingInfos& group = {}) {
    for (const Cell cell : changed) {
        updateWallAt(cell + kAlongX, group);
        updateWallAt(cell + kAlongY, group);
    }
    // Callers put the cell where the piece now stands last, so that its own links are refreshed as
    // well.
    if (!changed.empty())
        updateWallAt(changed.back(), group);
}

std::vector<Cell> followedBy(std::vector<Cell> cells, Cell last) {
    cells.push_back(last);
    return cells;
}

}  // namespace

void Wall::onAttach() {
    registerMessageHandler(NOTIFICATION_ENTITY_END_MOVE, &Wall::onEndMove);
    registerMessageHandler(NOTIFICATION_ENTITY_BEGIN_MOVE, &Wall::onBeginMove);
    registerMessageHandler(NOTIFICATION_WALL_CONN_ROTATE_GROUP, &Wall::connLimitWall);
    registerMessageHandler(Data::NOTIFY_BUILDING_UPGRADE_COMPLETED, &Wall::updateComlpete);
    registerMessageHandler(NOTIFICATION_WALL_INITIALIZE_DIRECTION, &Wall::onPlaced);
    registerMessageHandler(NOTIFICATION_ENTITY_DESELECTED, &Wall::onDeselected);
}

void Wall::onPlaced() {
    enterGrid();
    settle();
}

void Wall::onBeginMove(const Core::Message& message) {
    if (message.get(PARAMETER_ENTITIES).empty() ||
        entityProperty(ENTITY_PROPERTY_BUILDING_CLASS) != BuildingClass::Wall)
        return;
    _lastCell = cell();
    engine::log::debug("Wall: id = ", objectId(), " rev begin move pos:{", _lastCell.x, ",", _lastCell.y,
                       "}.be added to NeedReanderWall");
    // Kept until settle(), so that the pieces in front of this cell can drop their links to it.
    _concernPositions.push_back(_lastCell);
}

void Wall::onEndMove() {
    // If no begin was recorded, the cell of the last settling stands in for the one left.
    if (_concernPositions.empty())
        _concernPositions.push_back(_lastCell);
    enterGrid();
    engine::log::debug("================reset Wall:id ", objectId(), " and push to NeedRenderWall===========");
    if (const PlaygroundLayer* playground = currentPlayground())
        playground->printBuildingInBlocks(BuildingModel::Buildings);
    settle();
}

void Wall::connLimitWall(const Core::Message& message) {
    if (!message.hasParameter(PARAMETER_WALL_GROUP)) {
        // Works on a copy of the list, so the cells left behind are still there when the move
        // ends.
        updateConcernWall(followedBy(_concernPositions, cell()));
        return;
    }
    // Ensures that there is a front and a back to use below.
    if (_concernPositions.empty())
        _concernPositions.push_back(_lastCell);
    // The first pass goes by the grid, around the cells left behind. The second goes by the group,
    // with the piece's current cell as the last one.
    updateConcernWall(_concernPositions);

    const Cell origin = _concernPositions.front();
    _concernPositions.back() = cell();
    updateConcernWall(_concernPositions, message.get(PARAMETER_WALL_GROUP));
    // The end of the move needs the old cell again.
    _concernPositions.back() = origin;
}

void Wall::updateComlpete(const Core::Message& event) {
    if (!isMine(event) || !event.hasParameter(Data::PARAMETER_LEVEL))
        return;
    setEntityProperty(ENTITY_PROPERTY_LEVEL, event.get(Data::PARAMETER_LEVEL));
    const std::string look = levelText(Model::LevelSpecifiedDataType::ExportName);
    entity()->changeSkin(look);
    // A wall gets its animation from settle(), by its links; anything else plays the one named
    // after its look.
    if (entityProperty(ENTITY_PROPERTY_BUILDING_CLASS) != BuildingClass::Wall)
        runAnimation(look);
    settle();
}

void Wall::onDeselected() {
    for (const std::string_view name : {"arrows", "left_up", "left_down", "right_up", "right_down"}) {
        if (engine::Node* node = namedNode(name)) {
            // Stopped first, so that a running action cannot change the node after its visibility
            // is set. The arrows are hidden, while the four others are shown.
            node->stopAllActions();
            node->setVisible(name != "arrows");
        }
    }
}

Cell Wall::cell() const {
    const auto record = Map::EntityInfo::of<Map::BuildingInfo>(*entity());
    return record ? record->cell() : _lastCell;
}

void Wall::enterGrid() const {
    if (PlaygroundLayer* playground = currentPlayground())
        playground->buildingInBlockVec(BuildingModel::Buildings).set(cell(), objectId());
}

void Wall::settle() {
    _lastCell = cell();
    // Empties the list for the next move and puts the own cell last. After a move from (2,3) to
    // (5,5), the cells refreshed are (3,3), (2,4), (6,5), (5,6) and (5,5).
    updateConcernWall(followedBy(std::exchange(_concernPositions, {}), _lastCell));
}

}  // namespace kro::Game::Components
