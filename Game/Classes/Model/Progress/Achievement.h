#pragma once

#include <string>
#include <vector>

namespace kro::Game::Model::Data {

/// The server's achievement ids.
namespace AchievementId {
enum : int {
    GoldStorage = 1,
    NpcStars,
    TownHall,
    ClearObstacles,
    UnitUnlock,
    LootGold,
    LootElixir,
    VictoryPoints,
    Castle,
    DestroyWalls,
    DestroyTownHalls,
    DestroyBuilders,
    PvpAttacks,
    PvpDefenses,
    DonateUnits,
    DestroyMortars,
    LootDarkElixir,
};
}

/// One level of an achievement.
struct SubAchievement {
    int expReward = 0;
    int gemReward = 0;
    int actionCount = 0;  ///< The count that reaches this level.
    std::string actionData;
    int level = 0;
    bool rewarded = false;
    bool notified = false;  ///< Reaching it has been announced.
    bool reached = false;
};

bool compare_SubAchievementLevel(const SubAchievement& a, const SubAchievement& b);

/// A long-running goal: one counter, and levels that pay a reward as the counter passes them.
class Achievement {
public:
    /// Between an id and the text id of its title. The unknown gives 0 or the empty text.
    static int GetID(const std::string& tid);
    static const std::string& GetID(int id);

    Achievement() = default;
    Achievement(std::string tid, std::string infoTid, std::string action);

    int id() const { return _id; }
    const std::string& tid() const { return _tid; }
    const std::string& infoTid() const { return _infoTid; }
    const std::string& action() const { return _action; }
    int currentCount() const { return _count; }

    /// Lowest first. An index outside them gives an empty level.
    const std::vector<SubAchievement>& levels() const { return _levels; }
    const SubAchievement& GetSubAchievement(int index) const;
    bool AddSubAchievement(const SubAchievement& level);

    /// These take the server's word. `rewarded` is about the highest level reached; those below it count as rewarded.
    void SetCurrentCount(int count);
    void SetRewarded(bool rewarded);

    /// Adds to the counter or, if `absolute`, raises it to `count`. True when there is a level to announce; each call
    /// takes one, lowest first.
    bool OnActionCount(int count, bool absolute);

    /// Pays the highest level reached, and none below it. False when no level is reached.
    bool Reward(int& exp, int& gems);

    /// Whether there is nothing to claim.
    bool Rewarded() const;

private:
    bool reaches(const SubAchievement& level) const { return level.actionCount <= _count; }

    int _id = 0;
    std::string _tid;
    std::string _infoTid;
    std::string _action;
    int _count = 0;
    std::vector<SubAchievement> _levels;
};

bool compare_Achievement(const Achievement& a, const Achievement& b);

}  // namespace kro::Game::Model::Data
