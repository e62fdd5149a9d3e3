#pragma once

#include <map>
#include <string>

#include "Model/Snapshots/BattleData.h"
#include "Protocols/kro.pb.h"

/// The accounts of a battle in the server's terms, and as text for the log.
namespace kro::Game::Model {

/// Both tables are by object id.
kro::BattleResult makeBattleResult(const BattleData& battle, const std::map<int, HitBuilding>& hitBuildings,
                                   const std::map<int, int>& shots);
kro::ReqNpcSubmit makeMissionSubmit(int missionId, const BattleData& battle);

std::string describe(const kro::ReqSubmitBattle& request);
std::string describe(const kro::ReqNpcSubmit& request);

}  // namespace kro::Game::Model
