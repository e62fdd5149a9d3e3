#pragma once

#include <map>
#include <string>
#include <vector>

namespace kro {
class FptNode;
}

namespace kro::Game::Model {

/// What each town hall level allows, from "townhall_levels.json". Levels count from 0, and one outside the table has
/// nothing.
class TownhallLevelsConfig {
public:
    using Counts = std::map<std::string, int>;

    /// The key of the gold that a search for an opponent costs.
    static constexpr const char* kAttackCost = "AttackCost";

    void initialize(const FptNode& root);

    int levelCount() const { return static_cast<int>(_limits.size()); }

    /// How many of each building may stand, beside other values such as the attack cost.
    const Counts& buildings(int level) const;

    /// How many more of each building may stand than at the level below.
    const Counts& newBuildings(int level) const;

    /// One value of `buildings(level)`, or 0.
    int townhallData(int level, const std::string& key) const;

private:
    std::vector<Counts> _limits;
    std::vector<Counts> _additions;
};

}  // namespace kro::Game::Model
