#pragma once

#include <string>
#include <vector>

#include "Model/Config/ModelTypes.h"
#include "Model/Progress/Achievement.h"
#include "Model/Village/CDataEntity.h"

namespace kro {
class FptNode;
}

namespace kro::Game::Model::Data {

/// Every achievement. The server sets the counters, and the game moves them on between its reports, so that a level
/// can be announced at the moment it is reached.
class AchievementManager : public CDataEntity {
public:
    /// Reads "achievements.json", whose entries are levels.
    void initialize(const FptNode& levels);

    /// By rising id.
    const std::vector<Achievement>& list() const { return _achievements; }

    /// A miss gives an achievement without a title or levels.
    const Achievement& GetAchievement(const std::string& tid) const;
    const Achievement& GetAchievement(int id) const { return GetAchievement(Achievement::GetID(id)); }

    int UpdateAchievement(int id, int count, bool rewarded);

    /// Marks the highest level reached as claimed, and gives its rewards. False when there is nothing to claim.
    bool Reward(int id, int& exp, int& gems);

    // What the player does. Each raises `NOTIFY_ACHIEVEMENT_REACHED` when it reaches a level.

    void OnBuildingUpgradeCompleted(int buildingTypeId, int level);
    void OnRemoveStuff();
    void OnLootResource(Model::ResourceType type, int amount);
    void OnTrophiesChanged(int trophies);
    void OnDestroyedBuilding(int buildingTypeId);
    void OnBattleResult(bool won);
    void OnOfferCharacters(int count);
    void OnNpcStars(int stars);

    int TriggerEvent_AchievementReached();

private:
    Achievement* find(const std::string& tid);
    void add(int id, int count) { progress(id, count, /*absolute=*/false); }
    void raiseTo(int id, int count) { progress(id, count, /*absolute=*/true); }
    void progress(int id, int count, bool absolute);

    std::vector<Achievement> _achievements;
};

}  // namespace kro::Game::Model::Data
