#pragma once

#include "LocalServer/Rules/Village.h"

namespace kro::Server {

/// Those with trophies in a range, most first and then by uid; players who are still in the guide are left out. It
/// asks the store's standings when it is read, so it shows the players as they are at that moment.
struct Ranking {
    World& world;
    int lowest = Standings::kFewest;
    int highest = Standings::kMost;

    std::vector<Standings::Ranked> first(int count) const;
};

Ranking globalRanking(World& world);
/// From 0 to 3, by trophies.
int divisionOf(const Stored::Player& player);
/// A division is a range of trophies, so its players stand together in the global ranking.
Ranking divisionRanking(World& world, int division);
/// From 1; 0 for someone who is not in it.
int placeIn(const Ranking& ranking, const Stored::Player& player);
int placeOfUnion(World& world, const std::string& unionId);

/// What the first three places of a league earn each week.
using Prizes = std::array<Award, 3>;
inline constexpr Prizes kOpenLeaguePrizes{
    {{Award::kResource, kGems, 200}, {Award::kResource, kGems, 120}, {Award::kResource, kGems, 60}}};
inline constexpr Prizes kDivisionPrizes{
    {{Award::kResource, kGold, 6000}, {Award::kResource, kGold, 4000}, {Award::kResource, kGold, 2000}}};
inline constexpr Prizes kUnionLeaguePrizes{
    {{Award::kResource, kGems, 60}, {Award::kResource, kGems, 40}, {Award::kResource, kGems, 20}}};

Time secondsLeftInWeek(const World& world);
/// Only those who win a raid take part in that week's leagues.
void enterThisWeeksLeagues(Village& winner);
/// Mails the prizes of a week that has ended, by the places as they stand when the player is next seen.
void payLeaguePrizes(Village& village);

}  // namespace kro::Server
