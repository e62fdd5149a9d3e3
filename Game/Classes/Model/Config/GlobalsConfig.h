#pragma once

#include <array>
#include <vector>

namespace kro {
class FptNode;
}

namespace kro::Game::Model {

/// The gem price curves: each stall has a price, and prices between two stalls lie on a line.
inline constexpr std::array g_ayResourceStalls{100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000};
inline constexpr std::array g_ayPriceStalls{1, 5, 25, 125, 600, 3'000};
inline constexpr std::array g_ayTimeStalls{60, 3'600, 86'400, 604'800, 1'209'600};
inline constexpr std::array g_ayTimePriceStalls{1, 20, 260, 1'000, 1'860};

/// The numbers of "globals.json" and "experience_levels.json", and the gem prices.
class GlobalsConfig {
public:
    /// The price of whatever lies beyond a table.
    static constexpr int kUnaffordable = 9999;

    void initialize(const FptNode& globals, const FptNode& experienceLevels);

    /// The gem price of the n-th worker, counted from 1.
    int WorkerCost(int n) const;

    /// The dynamic configuration can replace these six.
    int ResourceProductionBoostMins() const;
    int BarracksBoostMins() const;
    int SpellFactoryBoostMins() const;
    int ResourceProductionBoostMultiplier() const;
    int BarracksBoostMultiplier() const;
    int SpellFactoryBoostMultiplier() const;

    /// The refunded share of a cost, in percent.
    int SpellCancelMultiplier() const { return _spellCancelPercent; }
    int BuildCancelMultiplier() const { return _buildCancelPercent; }
    int TrainCancelMultiplier() const { return _trainCancelPercent; }
    int HeroUpgradeCancelMultiplier() const { return _heroUpgradeCancelPercent; }

    int AttackPreparationSec() const { return _attackPreparationSeconds; }

    static int ResourceToPrice(int amount);
    static int DarkResourceToPrice(int amount);
    static int TimeToPrice(int seconds);

    /// The index of the first stall at or above the value; -1 above the last.
    static int GetResourceStall(int amount);
    static int GetTimeStall(int seconds);

    /// The level, from 0. Beyond the last threshold the two outputs stay as they are.
    int ExperienceToLevel(int exp, int& expInLevel, int& levelSize) const;

    /// The total experience that completes a level; 0 outside the table.
    int LevelToExperience(int level) const;

private:
    struct Boost {
        int minutes = 0;
        int multiplier = 0;
    };

    std::vector<int> _workerCosts;
    Boost _productionBoost;
    Boost _barracksBoost;
    Boost _spellFactoryBoost;
    int _spellCancelPercent = 0;
    int _buildCancelPercent = 0;
    int _trainCancelPercent = 0;
    int _heroUpgradeCancelPercent = 0;
    int _attackPreparationSeconds = 0;
    std::vector<int> _experienceThresholds;
};

}  // namespace kro::Game::Model
