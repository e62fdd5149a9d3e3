/*
 * Reads the global numbers and the experience table, and computes gem prices. `initialize` stores
 * the table values; the boost getters then prefer a dynamic value over the stored one. Prices come
 * from constant curves, so they work without any loading. Experience is kept as running totals,
 * which lets a binary search turn points into a level.
 */
#include "Model/Config/GlobalsConfig.h"

#include <span>

#include "Around/DyncConfigNames.h"
#include "KroFramework/Utilities/AnyCast.h"
#include "Model/Config/Arithmetic.h"
#include "Model/Config/TableTools.h"

namespace kro::Game::Model {

namespace {

constexpr int kDefaultWorkerCost = 2'000;
constexpr int kMaxExperienceLevels = 200;
constexpr int kDarkElixirWorth = 10;

int overridden(Name key, int tableValue) {
    const auto& value = dynamicValue(key);
    // An empty dynamic value means that there is no override. The check is made at each call, so a
    // later override takes effect without a reload.
    return value.empty() ? tableValue : Utilities::any_cast<int>(value, key);
}

int stallOf(std::span<const int> stalls, int value) {
    // Needs ascending stalls. For resources, 1000 gives index 1 and 1001 gives index 2.
    const auto stall = std::ranges::lower_bound(stalls, value);
    return stall == stalls.end() ? -1 : static_cast<int>(stall - stalls.begin());
}

/// `slack` narrows the way between two stalls before it is cut into one step for each gem.
int priceOf(int value, std::span<const int> stalls, std::span<const int> prices, int slack) {
    if (value < 1)
        return 0;
    const int stall = stallOf(stalls, value);
    // Anything from 1 up to the first stall costs the first price, and anything above the last
    // stall is unaffordable.
    if (stall <= 0)
        return stall == 0 ? prices.front() : GlobalsConfig::kUnaffordable;
    const auto above = static_cast<std::size_t>(stall);
    const auto below = above - 1;
    // For 550 resources the step is (1000 - 0 - 100) / (5 - 1) = 225, and the price is 1 + 450 /
    // 225 = 3. Both divisions drop the remainder. Neighbouring prices must differ, or this divides
    // by zero.
    const int step = (stalls[above] - slack - stalls[below]) / (prices[above] - prices[below]);
    return prices[below] + (value - stalls[below]) / step;
}

}  // namespace

void GlobalsConfig::initialize(const FptNode& globals, const FptNode& experienceLevels) {
    const auto number = [&](const char* key, int fallback = 0) {
        return globals.child(key).get("NumberValue", fallback);
    };
    // The first worker is free. Assigning the list also discards the costs of an earlier load.
    _workerCosts = {0};
    for (const char* key : {"WORKER_COST_2ND", "WORKER_COST_3RD", "WORKER_COST_4TH", "WORKER_COST_5TH"})
        _workerCosts.push_back(number(key, kDefaultWorkerCost));
    _productionBoost = {number("RESOURCE_PRODUCTION_BOOST_MINS"), number("RESOURCE_PRODUCTION_BOOST_MULTIPLIER")};
    _barracksBoost = {number("BARRACKS_BOOST_MINS"), number("BARRACKS_BOOST_MULTIPLIER")};
    _spellFactoryBoost = {number("SPELL_FACTORY_BOOST_MINS"), number("SPELL_FACTORY_BOOST_MULTIPLIER")};
    _spellCancelPercent = number("SPELL_CANCEL_MULTIPLIER");
    _buildCancelPercent = number("BUILD_CANCEL_MULTIPLIER");
    _trainCancelPercent = number("TRAIN_CANCEL_MULTIPLIER");
    _heroUpgradeCancelPercent = number("HERO_UPGRADE_CANCEL_MULTIPLIER");
    _attackPreparationSeconds = number("ATTACK_PREPARATION_LENGTH_SEC");

    _experienceThresholds.clear();
    int total = 0;
    for (const FptNode* level : numberedChildren(experienceLevels, kMaxExperienceLevels)) {
        // Points of 30, 50 and 80 are stored as 30, 80 and 160. Saturating keeps a huge total from
        // wrapping to a negative number, which would break the ascending order that
        // `ExperienceToLevel` searches.
        total = saturatingAdd(total, level->get("ExpPoints", 0));
        _experienceThresholds.push_back(total);
    }
}

int GlobalsConfig::WorkerCost(int n) const {
    if (n < 1)
        return 0;
    // With five costs loaded, n = 2 reads the second entry and n = 6 is unaffordable.
    return n > std::ssize(_workerCosts) ? kUnaffordable : entryOrNothing(_workerCosts, n - 1);
}

int GlobalsConfig::ResourceProductionBoostMins() const {
    return overridden(Data::DYNC_CFG_RESOURCE_PRODUCT_BOOST_MINS, _productionBoost.minutes);
}

int GlobalsConfig::BarracksBoostMins() const {
    return overridden(Data::DYNC_CFG_BARRACKS_BOOST_MINS, _barracksBoost.minutes);
}

int GlobalsConfig::SpellFactoryBoostMins() const {
    return overridden(Data::DYNC_CFG_SPELLFACTORY_BOOST_MINS, _spellFactoryBoost.minutes);
}

int GlobalsConfig::ResourceProductionBoostMultiplier() const {
    return overridden(Data::DYNC_CFG_RESOURCE_PRODUCT_BOOST_MULTIPLIER, _productionBoost.multiplier);
}

int GlobalsConfig::BarracksBoostMultiplier() const {
    return overridden(Data::DYNC_CFG_BARRACKS_BOOST_MULTIPLIER, _barracksBoost.multiplier);
}

int GlobalsConfig::SpellFactoryBoostMultiplier() const {
    return overridden(Data::DYNC_CFG_SPELLFACTORY_BOOST_MULTIPLIER, _spellFactoryBoost.multiplier);
}

int GlobalsConfig::ResourceToPrice(int amount) {
    return priceOf(amount, g_ayResourceStalls, g_ayPriceStalls, /*slack=*/0);
}

int GlobalsConfig::DarkResourceToPrice(int amount) {
    // 100 dark elixir is priced as 1000 of the ordinary resource, which is 5 gems. An amount too
    // big to multiply saturates and so ends above the last stall.
    return ResourceToPrice(saturatingMul(amount, kDarkElixirWorth));
}

int GlobalsConfig::TimeToPrice(int seconds) {
    return priceOf(seconds, g_ayTimeStalls, g_ayTimePriceStalls, /*slack=*/1);
}

int GlobalsConfig::GetResourceStall(int amount) {
    return stallOf(g_ayResourceStalls, amount);
}

int GlobalsConfig::GetTimeStall(int seconds) {
    return stallOf(g_ayTimeStalls, seconds);
}

int GlobalsConfig::ExperienceToLevel(int exp, int& expInLevel, int& levelSize) const {
    // With totals 30, 80 and 160, 100 points give level 2, 20 points into a level of 80. Exactly
    // 80 points already count as level 2.
    const auto next = std::ranges::upper_bound(_experienceThresholds, exp);
    const auto level = static_cast<int>(next - _experienceThresholds.begin());
    if (next != _experienceThresholds.end()) {
        // At level 0 this asks for index -1, which lies outside the table and gives the start
        // value 0.
        const int start = LevelToExperience(level - 1);
        expInLevel = exp - start;
        levelSize = *next - start;
    }
    return level;
}

int GlobalsConfig::LevelToExperience(int level) const {
    return entryOrNothing(_experienceThresholds, level);
}

}  // namespace kro::Game::Model
