#pragma once

#include <string>

#include "Model/Snapshots/Resources.h"
#include "Model/Village/BuildingExtra.h"
#include "Protocols/gameModel.pb.h"
#include "Protocols/kro.pb.h"

namespace kro {
class FptNode;
}

namespace kro::Game::Model {

/// A village to attack or to watch, as read from a reply or a file.
struct BattleVillage {
    static BattleVillage ofOpponent(const kro::OpponentInfo& opponent);
    static BattleVillage ofReplay(const kro::ResBattlePlayback& battle);

    /// A name that is not empty, and loot that is not null, replace those of the file.
    static BattleVillage ofFile(const FptNode& tree, const std::string& name, const Resources* loot);

    /// Its `resources` are the loot that belongs in the town hall and the storages.
    Data::UserData record;

    /// The loot that waits in the collectors, whose `storage` lists hold it already.
    Resources collectorLoot;

    Data::BuildingExtra::Union membership;
};

/// Walls and traps count for neither the percentage nor the stars.
bool countsForDestruction(int buildingTypeId);

/// The player's, or that of a mission's village.
bool isTownHall(int buildingTypeId);

}  // namespace kro::Game::Model
