#pragma once

/// A battle id tells the kind of battle: 0 is a plain search, 1 to 999 are fought on the device, and the server
/// numbers the battles that it logs from 1000.
namespace kro::Game::Model {

inline constexpr int kTestBattleId = 1;
inline constexpr int kFirstMissionId = 10;
inline constexpr int kFirstLoggedBattleId = 1000;

constexpr bool isLocalBattle(int battleId) {
    return battleId >= kTestBattleId && battleId < kFirstLoggedBattleId;
}

constexpr bool isMission(int battleId) {
    return battleId >= kFirstMissionId && battleId < kFirstLoggedBattleId;
}

/// The other parts of a submitted battle count from 1.
inline constexpr int kFinalPart = 0;

}  // namespace kro::Game::Model
