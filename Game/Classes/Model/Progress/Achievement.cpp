/*
 * Works out from one counter which levels of an achievement are reached, announced and paid. The
 * levels are kept sorted, and `highestReached` picks the one that `SetRewarded`, `Reward` and
 * `Rewarded` are about. The counter comes either from the server through `SetCurrentCount` or from
 * play through `OnActionCount`, and only the latter reports a level to announce.
 */
#include "Model/Progress/Achievement.h"

#include <algorithm>
#include <map>

#include "Model/Config/Arithmetic.h"

namespace kro::Game::Model::Data {
namespace {

const std::map<int, std::string> kTitles{
    {AchievementId::GoldStorage, "TID_ACHIEVEMENT_GOLDSTORAGE_TITLE"},
    {AchievementId::NpcStars, "TID_ACHIEVEMENT_NPC_STARS_TITLE"},
    {AchievementId::TownHall, "TID_ACHIEVEMENT_TOWN_HALL_TITLE"},
    {AchievementId::ClearObstacles, "TID_ACHIEVEMENT_CLEAR_OBSTACLES_TITLE"},
    {AchievementId::UnitUnlock, "TID_ACHIEVEMENT_UNIT_UNLOCK_TITLE"},
    {AchievementId::LootGold, "TID_ACHIEVEMENT_LOOT_GOLD_TITLE"},
    {AchievementId::LootElixir, "TID_ACHIEVEMENT_LOOT_ELIXIR_TITLE"},
    {AchievementId::VictoryPoints, "TID_ACHIEVEMENT_VICTORY_POINTS_TITLE"},
    {AchievementId::Castle, "TID_ACHIEVEMENT_CASTLE_TITLE"},
    {AchievementId::DestroyWalls, "TID_ACHIEVEMENT_DESTROY_WALLS_TITLE"},
    {AchievementId::DestroyTownHalls, "TID_ACHIEVEMENT_DESTROY_TOWNHALL_TITLE"},
    {AchievementId::DestroyBuilders, "TID_ACHIEVEMENT_DESTROY_BUILDER_TITLE"},
    {AchievementId::PvpAttacks, "TID_ACHIEVEMENT_PVP_ATTACKS_TITLE"},
    {AchievementId::PvpDefenses, "TID_ACHIEVEMENT_PVP_DEFENSES_TITLE"},
    {AchievementId::DonateUnits, "TID_ACHIEVEMENT_DONATE_UNITS_TITLE"},
    {AchievementId::DestroyMortars, "TID_ACHIEVEMENT_DESTROY_MORTARS_TITLE"},
    {AchievementId::LootDarkElixir, "TID_ACHIEVEMENT_LOOT_DARK_ELIXIR_TITLE"},
};

// Searches from the top, so the first hit is the last level in the order whose threshold is met.
// With thresholds of 10, 50 and 100, a count of 60 gives the level at 50, and a count of 5 gives
// null.
template <class Levels>
auto* highestReached(Levels& levels, int count) {
    const auto found =
        std::find_if(levels.rbegin(), levels.rend(), [&](const auto& level) { return level.actionCount <= count; });
    return found == levels.rend() ? nullptr : &*found;
}

}  // namespace

bool compare_SubAchievementLevel(const SubAchievement& a, const SubAchievement& b) {
    return a.level < b.level;
}

bool compare_Achievement(const Achievement& a, const Achievement& b) {
    return a.id() < b.id();
}

int Achievement::GetID(const std::string& tid) {
    const auto found = std::ranges::find_if(kTitles, [&](const auto& row) { return row.second == tid; });
    return found == kTitles.end() ? 0 : found->first;
}

// The empty text is static because the caller gets a reference to it.
const std::string& Achievement::GetID(int id) {
    static const std::string none;
    const auto found = kTitles.find(id);
    return found == kTitles.end() ? none : found->second;
}

// `_id` is declared before `_tid` and so is initialised first, while `tid` still has its text;
// swapping the two members would look up a moved-from string.
Achievement::Achievement(std::string tid, std::string infoTid, std::string action)
    : _id(GetID(tid)), _tid(std::move(tid)), _infoTid(std::move(infoTid)), _action(std::move(action)) {}

const SubAchievement& Achievement::GetSubAchievement(int index) const {
    static const SubAchievement none;
    return index >= 0 && index < std::ssize(_levels) ? _levels[index] : none;
}

bool Achievement::AddSubAchievement(const SubAchievement& level) {
    // A level goes behind those with the same number, so equal ones keep the order in which they
    // were added.
    _levels.insert(std::ranges::upper_bound(_levels, level, compare_SubAchievementLevel), level);
    return true;
}

void Achievement::SetCurrentCount(int count) {
    _count = count;
    // The flag is only ever set here: a lower count does not take it back.
    for (SubAchievement& level : _levels)
        level.reached |= reaches(level);
}

void Achievement::SetRewarded(bool rewarded) {
    // Marks every reached level first, then lets the highest take the given value. With thresholds
    // of 10, 50 and 100, a count of 60 and `rewarded` false, the level at 10 ends up rewarded and
    // the one at 50 does not.
    for (SubAchievement& level : _levels)
        level.rewarded |= reaches(level);
    if (SubAchievement* highest = highestReached(_levels, _count))
        highest->rewarded = rewarded;
}

bool Achievement::OnActionCount(int count, bool absolute) {
    _count = absolute ? std::max(_count, count) : saturatingAdd(_count, count);
    for (SubAchievement& level : _levels) {
        // Levels already paid are passed over, so a claim the server has reported is not announced
        // again.
        if (reaches(level) && !level.notified && !level.rewarded) {
            level.notified = level.reached = true;
            return true;
        }
    }
    return false;
}

// Does not ask whether the level was paid before; `AchievementManager::Reward` checks `Rewarded`
// first. On false, `exp` and `gems` keep their values.
bool Achievement::Reward(int& exp, int& gems) {
    SubAchievement* highest = highestReached(_levels, _count);
    if (!highest)
        return false;
    exp = highest->expReward;
    gems = highest->gemReward;
    // With `notified` set too, the level stays unannounced even if `SetRewarded(false)` later
    // clears `rewarded`.
    highest->notified = highest->rewarded = true;
    return true;
}

bool Achievement::Rewarded() const {
    const SubAchievement* highest = highestReached(_levels, _count);
    return !highest || highest->rewarded;
}

}  // namespace kro::Game::Model::Data
