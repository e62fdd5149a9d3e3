#pragma once

#include <string>
#include <vector>

#include "Model/Snapshots/Resources.h"
#include "Protocols/gameModel.pb.h"

namespace kro {
class BattleLog;
}

namespace kro::Game::Model::Data {

/// One past battle of the player.
struct BattleLog {
    enum Type : int { kAttack = 1, kDefense = 2 };

    static BattleLog fromRecord(const kro::BattleLog& record);

    void SetResultResources(const Resources& resources) { loot = resources; }
    void AddResultCharacters(const CharacterInfo& units) { troopsUsed.push_back(units); }

    int type = 0;
    std::string opponentId;
    std::string opponentName;
    int opponentTrophies = 0;
    int battleId = 0;
    int battleTime = 0;
    bool replayable = false;
    bool revengeOpen = false;
    /// In percent.
    int destruction = 0;
    int stars = 0;
    int trophyChange = 0;
    Resources loot;
    /// One entry for each type of troop or spell, with the ids 1 up to the amount.
    std::vector<CharacterInfo> troopsUsed;
};

/// Newest first.
inline bool compare_BattleLog(const BattleLog& a, const BattleLog& b) {
    return a.battleTime > b.battleTime;
}

}  // namespace kro::Game::Model::Data
