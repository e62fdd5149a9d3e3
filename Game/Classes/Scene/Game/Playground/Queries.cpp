/*
 * Answers questions about what is on the map, by test, distance, location, cell or object id, and
 * keeps the cell grids in line with the building lists. The lists are the source: a grid holds
 * object ids and is refilled as a whole from a list. A lookup by cell goes from the grid's id
 * through the object id record to the entity and then to its building. That record holds weak
 * pointers, so an id may outlast its entity and then gives null.
 */
#include <algorithm>
#include <iomanip>
#include <sstream>

#include "Components/ComponentNames.h"
#include "Engine/Base/Log.h"
#include "KroFramework/Core/Entity.h"
#include "Scene/Game/PlaygroundLayer.h"

namespace kro::Game {

using namespace Components;

// Whatever is neither trap nor obstacle counts as Buildings, and so does null, after a warning.
// The result can thus be used as a group index without a check.
BuildingModel PlaygroundLayer::getBuildingModel(const EntityPtr& entity) {
    if (!entity) {
        engine::log::warning("get BuildingModel Error");
        return BuildingModel::Buildings;
    }
    switch (entity->property(ENTITY_PROPERTY_BUILDING_CLASS)) {
        case Model::BuildingClass::Trap: return BuildingModel::Traps;
        case Model::BuildingClass::Obstacle: return BuildingModel::Obstacles;
        default: return BuildingModel::Buildings;
    }
}

// Adds to what `selected` already holds. It walks the list itself, not a copy, so the test must
// not add or remove entities.
void PlaygroundLayer::select(const EntityTest& test, EntityList& selected) const {
    if (test)
        std::ranges::copy_if(_entities, std::back_inserter(selected), std::cref(test));
}

// The operation runs just for records that pass the test, and its first false ends the walk.
void PlaygroundLayer::filter(const EntityTest& test, const EntityOperation& operation) const {
    if (!test || !operation)
        return;
    const double start = engine::Clock::monotonicSeconds();
    // The copy lets the operation add or remove entities. A record removed meanwhile is still
    // visited, and one that is added is not.
    for (const Map::EntityInfoPtr& record : EntityList(_entities)) {
        if (test(record) && !operation(record))
            return;
    }

    constexpr unsigned kWalksPerReport = 5;
    static unsigned walks = 0;
    // Counts walks that reach the end, for all layers together, and reports the 1st, 6th, 11th and
    // so on. A walk that the operation stops has returned before this.
    if (walks++ % kWalksPerReport == 0)
        engine::log::debug("PlaygroundLayer::filter : using time: ", engine::Clock::monotonicSeconds() - start, " ");
}

// The centre is a layer point, like the entities' positions, not a world point. An entity exactly
// at the radius is included.
void PlaygroundLayer::performOperationOnObjectsInCircal(engine::Point center, float radius,
                                                        const EntityOperation& operation) const {
    filter([&](const auto& record) { return distance(record->entity()->getPosition(), center) <= radius; }, operation);
}

void PlaygroundLayer::enumerateBuildingsAtPosition(engine::Point world, const BuildingOperation& operation) const {
    enumerateBuildingsAtAtBlock(locationOnMap(world) + Location{1, 1}, operation);
}

void PlaygroundLayer::enumerateBuildingsAtAtBlock(Location location, const BuildingOperation& operation) const {
    for (const Map::BuildingInfoPtr& building : Map::BuildingList(buildings())) {
        if (building->occupies(location) && !operation(building))
            return;
    }
}

// Gives the first match in list order. Obstacles and traps are in other lists and are not found.
Map::BuildingInfoPtr PlaygroundLayer::getBuildingInfoAtBlock(Location location) const {
    const auto found = std::ranges::find_if(buildings(), [&](const auto& each) { return each->occupies(location); });
    return found != buildings().end() ? *found : nullptr;
}

PlaygroundLayer::EntityPtr PlaygroundLayer::getBuildingByObjectID(int objectId) const {
    const auto found = _buildingRecord.find(objectId);
    return found != _buildingRecord.end() ? found->second.lock() : nullptr;
}

void PlaygroundLayer::removeBuildingInRecord(int objectId) {
    if (const EntityPtr entity = getBuildingByObjectID(objectId))
        engine::log::debug("remove building ", entity->property(ENTITY_PROPERTY_NAME), " id: ", objectId);
    // Erased even when the entity is already gone; the lookup above serves the log line alone.
    _buildingRecord.erase(objectId);
}

// For a cell that holds id 7, the record gives the entity with id 7, and that gives its building.
// Each step that fails ends in null.
Map::BuildingInfoPtr PlaygroundLayer::getBuildingEntityInBlock(Cell cell, BuildingModel model) const {
    if (!positionIsValid(cell)) {
        engine::log::debug("Out AREA");
        return nullptr;
    }
    // An id of 0 marks an empty cell, so no building may use it.
    const int id = buildingInBlockVec(model).at(cell);
    const EntityPtr entity = id != 0 ? getBuildingByObjectID(id) : nullptr;
    return entity ? Map::EntityInfo::of<Map::BuildingInfo>(*entity) : nullptr;
}

void PlaygroundLayer::initBuildingInBlocks(BuildingModel model) {
    fillGrid(model, getBuildingsByModel(model));
}

// Takes the list as an argument so that clearSelectBuildingInBlock can pass a shortened one. As
// the grid is cleared first, a building missing from the list loses its cells.
void PlaygroundLayer::fillGrid(BuildingModel model, const Map::BuildingList& buildings) {
    CellGrid& grid = buildingInBlockVec(model);
    grid.clear();
    for (const Map::BuildingInfoPtr& building : buildings) {
        const int id = building->objectId();
        for (const Location location : building->usedBlockIndexies()) {
            // Locations are finer than cells, so not every location of a building writes its cell.
            if (standsForCell(location))
                grid.set(cellOf(location), id);
        }
    }
}

void PlaygroundLayer::initAllBuildingInBlocks() {
    for (const BuildingModel model : kBuildingModels)
        initBuildingInBlocks(model);
}

// Refills the whole grid of the entity's model. If the entity is gone, its model cannot be read
// and no grid changes.
void PlaygroundLayer::updateBuildingVec(const std::weak_ptr<Core::Entity>& entity) {
    if (const EntityPtr living = entity.lock())
        initBuildingInBlocks(getBuildingModel(living));
}

void PlaygroundLayer::clearAllVec() {
    for (const BuildingModel model : kBuildingModels)
        clearBuildingBlock(model);
}

void PlaygroundLayer::printBuildingInBlocks(BuildingModel model) const {
    // Checked first, to spare building strings that nobody would see.
    if (!engine::log::isOn(engine::log::Level::Debug))
        return;
    for (int x = CellGrid::kFirst; x <= CellGrid::kLast; ++x) {
        std::ostringstream line;
        for (int y = CellGrid::kFirst; y <= CellGrid::kLast; ++y) {
            const int id = buildingInBlockVec(model).at({x, y});
            line << std::setw(3) << (id != 0 ? std::to_string(id) : " * ");
        }
        engine::log::debug(line.str());
    }
}

}  // namespace kro::Game
