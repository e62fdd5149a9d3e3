#pragma once

#include <array>
#include <string_view>

#include "LocalServer/Rules/Types.h"

/// The prices that no table of the content holds.
namespace kro::Server {

constexpr int kUnionGold = 200'000;
constexpr int kRenameGems = 50;

struct ShieldOffer {
    int days;
    int gems;
    Time coolDown;
};

inline constexpr std::array kShields{
    ShieldOffer{1, 100, 3 * kDay},
    ShieldOffer{2, 150, 6 * kDay},
    ShieldOffer{5, 250, 15 * kDay},
};

int gemsForTime(Time seconds);
int gemsForResource(int amount);

struct StoneKind {
    StoneColour colour;
    std::string_view name;
    std::string_view effect;
    int effectPerLevel;
};

inline constexpr std::array kStoneKinds{
    StoneKind{kRed, "RED", "add_health", 60},
    StoneKind{kBlue, "BLUE", "add_attack", 6},
    StoneKind{kPurple, "PURPLE", "attack_speedup", 5},
};

/// The merge is the one that makes a stone of this level.
struct StoneLevel {
    ResourceKind currency;
    int price;
    int mergeGems;
    int mergePercent;
};

inline constexpr std::array kStoneLevels{
    StoneLevel{kGold, 2500, 0, 100}, StoneLevel{kGems, 40, 5, 90},    StoneLevel{kGems, 130, 10, 80},
    StoneLevel{kGems, 420, 20, 70},  StoneLevel{kGems, 1350, 40, 60},
};

/// Null when there is no such stone.
const StoneLevel* findStone(int colour, int level);

}  // namespace kro::Server
