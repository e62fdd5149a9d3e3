/*
 * Builds the achievements from the configuration and moves their counters from two sides.
 * `UpdateAchievement` overwrites a counter with the server's figure and raises no event. The
 * `On...` methods turn something that happened in the game into an achievement id and a count,
 * which go through `add` or `raiseTo` to `progress`, where the event is raised. `initialize` has
 * to come first, because reports for an achievement that is not in the list are dropped.
 */
#include "Model/Progress/AchievementManager.h"

#include <algorithm>
#include <map>

#include "KroFramework/Fptree/FptNode.h"
#include "Model/ModelNames.h"

namespace kro::Game::Model::Data {
namespace {

const std::map<int, int> kUpgradeAchievements{
    {BuildingTypeId::GoldStorage, AchievementId::GoldStorage},
    {BuildingTypeId::TownHall, AchievementId::TownHall},
    {BuildingTypeId::AllianceCastle, AchievementId::Castle},
    {BuildingTypeId::Barrack, AchievementId::UnitUnlock},
};

// Each building of these types that is destroyed counts one; other types count nothing.
const std::map<int, int> kDestroyAchievements{
    {BuildingTypeId::WorkerBuilding, AchievementId::DestroyBuilders},
    {BuildingTypeId::TownHall, AchievementId::DestroyTownHalls},
    {BuildingTypeId::Wall, AchievementId::DestroyWalls},
};

}  // namespace

void AchievementManager::initialize(const FptNode& levels) {
    for (const auto& [key, entry] : levels) {
        const std::string tid = entry.get("TID", "");
        // Entries with the same `TID` are levels of one achievement. The first of them creates it,
        // and its `InfoTID` and `Action` are the ones kept. The pointer serves this entry only,
        // since a later `emplace_back` may move the elements.
        Achievement* achievement = find(tid);
        if (!achievement)
            achievement = &_achievements.emplace_back(tid, entry.get("InfoTID", ""), entry.get("Action", ""));
        achievement->AddSubAchievement({.expReward = entry.get("ExpReward", 0),
                                        .gemReward = entry.get("DiamondReward", 0),
                                        .actionCount = entry.get("ActionCount", 0),
                                        .actionData = entry.get("ActionData", ""),
                                        .level = entry.get("Level", 0)});
    }
    // Titles that `GetID` does not know all have id 0; the stable sort leaves those in the order
    // they were read.
    std::ranges::stable_sort(_achievements, compare_Achievement);
}

const Achievement& AchievementManager::GetAchievement(const std::string& tid) const {
    static const Achievement none;
    const auto found = std::ranges::find(_achievements, tid, &Achievement::tid);
    return found == _achievements.end() ? none : *found;
}

Achievement* AchievementManager::find(const std::string& tid) {
    const auto found = std::ranges::find(_achievements, tid, &Achievement::tid);
    return found == _achievements.end() ? nullptr : &*found;
}

int AchievementManager::UpdateAchievement(int id, int count, bool rewarded) {
    for (Achievement& achievement : _achievements) {
        if (achievement.id() == id) {
            // The count has to go in first, because `SetRewarded` finds the highest level reached
            // from it.
            achievement.SetCurrentCount(count);
            achievement.SetRewarded(rewarded);
        }
    }
    return 0;
}

bool AchievementManager::Reward(int id, int& exp, int& gems) {
    Achievement* achievement = find(Achievement::GetID(id));
    // The checks stop at the first that fails, so `exp` and `gems` are written only when a reached
    // level is still unpaid.
    return achievement && !achievement->Rewarded() && achievement->Reward(exp, gems);
}

// The building's level is itself the count, so it raises the counter instead of adding to it: a
// second storage finished at level 3 leaves a counter of 5 alone.
void AchievementManager::OnBuildingUpgradeCompleted(int buildingTypeId, int level) {
    if (const auto found = kUpgradeAchievements.find(buildingTypeId); found != kUpgradeAchievements.end())
        raiseTo(found->second, level);
}

void AchievementManager::OnRemoveStuff() {
    add(AchievementId::ClearObstacles, 1);
}

void AchievementManager::OnLootResource(Model::ResourceType type, int amount) {
    if (type == Model::ResourceType::Gold)
        add(AchievementId::LootGold, amount);
    else if (type == Model::ResourceType::Elixir)
        add(AchievementId::LootElixir, amount);
}

void AchievementManager::OnTrophiesChanged(int trophies) {
    // The counter holds the highest number of trophies seen: a fall from 450 to 400 leaves it at
    // 450.
    raiseTo(AchievementId::VictoryPoints, trophies);
}

void AchievementManager::OnDestroyedBuilding(int buildingTypeId) {
    if (const auto found = kDestroyAchievements.find(buildingTypeId); found != kDestroyAchievements.end())
        add(found->second, 1);
}

void AchievementManager::OnBattleResult(bool won) {
    if (won)
        add(AchievementId::PvpAttacks, 1);
}

void AchievementManager::OnOfferCharacters(int count) {
    add(AchievementId::DonateUnits, count);
}

void AchievementManager::OnNpcStars(int stars) {
    add(AchievementId::NpcStars, stars);
}

// Raises at most one event a call. When a single step passes two levels, the second is announced
// by the next progress on the same achievement.
void AchievementManager::progress(int id, int count, bool absolute) {
    Achievement* achievement = find(Achievement::GetID(id));
    if (achievement && achievement->OnActionCount(count, absolute))
        TriggerEvent_AchievementReached();
}

int AchievementManager::TriggerEvent_AchievementReached() {
    return raise(NOTIFY_ACHIEVEMENT_REACHED);
}

}  // namespace kro::Game::Model::Data
