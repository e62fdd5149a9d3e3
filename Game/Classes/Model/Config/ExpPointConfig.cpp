/*
 * Keeps the "ExpPoints" list of each building that has one and answers by name and level.
 * Buildings without a list are left out, and asking for one of them leaves a line in the debug
 * log.
 */
#include "Model/Config/ExpPointConfig.h"

#include "Engine/Base/Log.h"
#include "Model/Config/TableTools.h"

namespace kro::Game::Model {

void ExpPointConfig::initialize(const FptNode& root) {
    for (const auto& [name, building] : root) {
        if (building.get_child_optional("ExpPoints"))
            _points.emplace(name, readList<int>(building, "ExpPoints"));
    }
}

int ExpPointConfig::levelExpPointsBuildings(const std::string& name, int level) const {
    if (!_points.contains(name))
        engine::log::debug("levelExpPointsBuildings not found, type ", name, " level ", level);
    return entryOrLast(valueOrNothing(_points, name), level);
}

}  // namespace kro::Game::Model
