#pragma once

#include <cstdint>

/// The numbers by which the protocol names things.
namespace kro::Server {

/// Seconds since 1970, or a span of them.
using Time = std::int64_t;

constexpr Time kMinute = 60;
constexpr Time kHour = 60 * kMinute;
constexpr Time kDay = 24 * kHour;
constexpr Time kWeek = 7 * kDay;

enum ResourceKind { kGold = 1, kElixir = 2, kDarkElixir = 3, kGems = 4, kShieldDays = 5 };
/// Gold, elixir, dark elixir and gems; shield days are bought, never held.
constexpr int kResourceKinds = kGems;

enum BuildingKind {
    kTownHall = 1,
    kGoldMine = 3,
    kGoldStorage = 4,
    kElixirPump = 5,
    kElixirStorage = 6,
    kWorkerBuilding = 9,
    kCannon = 10,
    kArcherTower = 11,
    kMortar = 12,
    kWall = 17,
    kTroopHousing = 23,
    kBarrack = 24,
    kLaboratory = 26,
    kSpellForge = 27,
};

enum UnitKind { kBarbarian = 1, kArcher = 2, kDragon = 9 };

enum StoneColour { kRed = 1, kBlue = 2, kPurple = 3 };

enum AchievementKind {
    kGoldStorageLevel = 1,
    kMissionStars = 2,
    kTownHallLevel = 3,
    kObstaclesCleared = 4,
    kBarrackLevel = 5,
    kGoldLooted = 6,
    kElixirLooted = 7,
    kMostTrophies = 8,
    kCampLevel = 9,
    kWallsDestroyed = 10,
    kTownHallsDestroyed = 11,
    kWorkerBuildingsDestroyed = 12,
    kAttacksWon = 13,
    kDefencesWon = 14,
    kMortarsDestroyed = 16,
};

constexpr int kMostStars = 3;

}  // namespace kro::Server
