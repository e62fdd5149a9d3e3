/*
 * Works out who stands where and pays for it once a week. A ranking is no list but a trophy range
 * over the world's standings, so the global and the division rankings share one query and differ
 * only in their bounds. Winning a raid stamps the player with the current week; payLeaguePrizes
 * pays once the world's week number has passed that stamp.
 */
#include "LocalServer/Rules/Ranks.h"

#include "LocalServer/Rules/Mail.h"
#include "LocalServer/Rules/Unions.h"

namespace kro::Server {

namespace {
constexpr std::array kPromotionTrophies{200, 500, 1000};
}

std::vector<Standings::Ranked> Ranking::first(int count) const {
    return world.standings.ranked(lowest, highest, count);
}

Ranking globalRanking(World& world) {
    return {world};
}

// Counts the thresholds reached; a threshold itself belongs to the upper division, so 199 trophies
// give 0, 200 give 1 and 1000 give 3.
int divisionOf(const Stored::Player& player) {
    return static_cast<int>(std::ranges::upper_bound(kPromotionTrophies, player.trophies()) -
                            kPromotionTrophies.begin());
}

// Division 1 runs from 200 to 499; the first and the last are open at their outer end.
Ranking divisionRanking(World& world, int division) {
    const auto index = static_cast<std::size_t>(division);
    return {world, division == 0 ? Standings::kFewest : kPromotionTrophies.at(index - 1),
            index == kPromotionTrophies.size() ? Standings::kMost : kPromotionTrophies.at(index) - 1};
}

int placeIn(const Ranking& ranking, const Stored::Player& player) {
    if (player.newbie() || player.trophies() < ranking.lowest || player.trophies() > ranking.highest)
        return 0;
    return ranking.world.standings.before(ranking.lowest, ranking.highest, player.trophies(), player.uid()) + 1;
}

int placeOfUnion(World& world, const std::string& unionId) {
    const auto ranked = rankedUnions(world);
    const auto place = std::ranges::find(ranked, unionId, &UnionInfo::id);
    return place == ranked.end() ? 0 : static_cast<int>(place - ranked.begin()) + 1;
}

Time secondsLeftInWeek(const World& world) {
    // Exactly on the boundary this is a whole week, not 0.
    return kWeek - world.now % kWeek;
}

void enterThisWeeksLeagues(Village& winner) {
    winner.player.set_unpaid_week(winner.world.now / kWeek);
}

void payLeaguePrizes(Village& village) {
    World& world = village.world;
    Stored::Player& player = village.player;
    if (!player.has_unpaid_week() || player.unpaid_week() >= world.now / kWeek)
        return;
    // Cleared before paying, so a second call finds nothing left to pay.
    player.clear_unpaid_week();

    const auto pay = [&](int place, const Prizes& prizes) {
        if (place >= 1 && place <= std::ssize(prizes))
            sendMail(world, player, "mail.prize", std::to_string(place), {prizes[static_cast<std::size_t>(place - 1)]});
    };
    pay(placeIn(globalRanking(world), player), kOpenLeaguePrizes);
    pay(placeIn(divisionRanking(world, divisionOf(player)), player), kDivisionPrizes);
    pay(placeOfUnion(world, player.union_id()), kUnionLeaguePrizes);
}

}  // namespace kro::Server
