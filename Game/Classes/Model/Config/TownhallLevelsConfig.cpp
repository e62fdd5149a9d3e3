/*
 * Turns the town hall table into two lists of equal length, the full counts of each level and its
 * gains over the level below, so lookups need no arithmetic.
 */
#include "Model/Config/TownhallLevelsConfig.h"

#include "Model/Config/TableTools.h"

namespace kro::Game::Model {

void TownhallLevelsConfig::initialize(const FptNode& root) {
    constexpr int kMaxLevels = 20;
    // A level restates only what it changes.
    Counts limits;
    for (const FptNode* level : numberedChildren(root, kMaxLevels)) {
        Counts additions;
        for (const auto& [name, value] : *level) {
            const int count = value.get_value<int>();
            // A count of 2 followed by 3 adds 1; an equal or lower one adds no entry. The
            // comparison must come before `limits` takes the new count.
            const auto before = limits.find(name);
            if (before == limits.end())
                additions[name] = count;
            else if (count > before->second)
                additions[name] = count - before->second;
            limits[name] = count;
        }
        // The attack cost is no building, so it leaves the additions but stays in the limits for
        // `townhallData`.
        additions.erase(kAttackCost);
        // A copy, since `limits` carries on into the next level.
        _limits.push_back(limits);
        _additions.push_back(std::move(additions));
    }
}

const TownhallLevelsConfig::Counts& TownhallLevelsConfig::buildings(int level) const {
    return entryOrNothing(_limits, level);
}

const TownhallLevelsConfig::Counts& TownhallLevelsConfig::newBuildings(int level) const {
    return entryOrNothing(_additions, level);
}

int TownhallLevelsConfig::townhallData(int level, const std::string& key) const {
    return valueOrNothing(buildings(level), key);
}

}  // namespace kro::Game::Model
