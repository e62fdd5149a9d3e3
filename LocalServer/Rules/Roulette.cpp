/*
 * Sells spins of a prize wheel for gems and books what they win. A quote stores the price of a
 * single spin with the player; a single spin charges that stored price, while a batch has its own.
 * Either then stores the next price and draws until enough prizes are collected. Stars carry over
 * between requests in the player's roulette record, and the third one brings a bonus prize along.
 */
#include "LocalServer/Rules/Roulette.h"

#include "LocalServer/LocalServer.h"

namespace kro::Server {

namespace {

constexpr int kSpinGems = 20;
constexpr int kBatchGems = 180;
constexpr std::size_t kBatchSize = 10;
constexpr int kStarsForBonus = 3;
constexpr int kStarKind = 102;
constexpr int kTooFewGems = 1;

struct Slot {
    int rewardId;
    int percent;
    Award award;
};

constexpr Slot kStar{LocalServer::kStar, 12, {kStarKind, 0, 1}};
constexpr Slot kGrandPrize{100, 1, {Award::kResource, kGems, 500}};
constexpr Slot kBonus{101, 0, {Award::kStone, kBlue, 1, /*level=*/2}};
// These shares add up to 88; the 12 left over fall to the star, which has no place on the plate.
constexpr std::array kPlate{
    Slot{1, 18, {Award::kResource, kGold, 2000}},   Slot{2, 8, {Award::kStone, kRed, 1}},
    Slot{3, 18, {Award::kResource, kElixir, 2000}}, Slot{4, 3, {Award::kUnits, kDragon, 1}},
    Slot{5, 8, {Award::kResource, kGold, 10'000}},  kGrandPrize,
    Slot{6, 8, {Award::kStone, kBlue, 1}},          Slot{7, 8, {Award::kResource, kElixir, 10'000}},
    Slot{8, 8, {Award::kResource, kGems, 30}},      Slot{9, 8, {Award::kStone, kPurple, 1}},
};

Json describe(const Award& award) {
    return Json::object()
        .set("type", award.kind)
        .set("id", award.id)
        .set("level", award.level)
        .set("amount", award.amount);
}

Json describe(const Slot& slot) {
    return describe(slot.award).set("rewardid", slot.rewardId);
}

/// The first spin of a day is free.
int spinPrice(const Village& player) {
    return player.player.roulette().last_spin_day() < player.world.today() ? 0 : kSpinGems;
}

const Slot& draw(World& world) {
    // Rigged spins go first, each used once; an id that is not on the plate gives the star.
    if (auto& rigged = world.rigging.spins; !rigged.empty()) {
        const auto slot = std::ranges::find(kPlate, rigged.front(), &Slot::rewardId);
        rigged.erase(rigged.begin());
        return slot == kPlate.end() ? kStar : *slot;
    }
    // A chance of 20 loses 18 to the first slot, and the 8 of the second takes it below zero, so
    // the second wins.
    int chance = world.random.below(100);
    for (const Slot& slot : kPlate) {
        chance -= slot.percent;
        if (chance < 0)
            return slot;
    }
    return kStar;
}

/// Adds what one spin wins to `won`, unless a star and its bonus would not both fit.
void spinOnce(Village& player, std::vector<Json>& won) {
    Stored::Roulette& roulette = *player.player.mutable_roulette();
    // A full set is stored as 3, so a quote can still show it, and counts as 0 at the next spin.
    const int stars = roulette.stars() % kStarsForBonus;
    const Slot& slot = draw(player.world);
    // Compared by address, so draw must return kStar itself and not a copy.
    const bool isStar = &slot == &kStar;
    const bool earnsBonus = isStar && stars + 1 == kStarsForBonus;
    // With nine won, a third star is dropped before anything is booked, and the caller draws
    // again.
    if (earnsBonus && won.size() + 2 > kBatchSize)
        return;

    roulette.set_stars(stars + (isStar ? 1 : 0));
    player.grant(slot.award);
    won.push_back(describe(slot));
    if (earnsBonus) {
        player.grant(kBonus.award);
        won.push_back(describe(kBonus));
    }
}

}  // namespace

Json quoteRoulette(Village& player) {
    Stored::Roulette& roulette = *player.player.mutable_roulette();
    roulette.set_quoted_price(spinPrice(player));
    std::vector<Json> plate;
    plate.reserve(std::size(kPlate));
    for (const Slot& slot : kPlate)
        plate.push_back(describe(slot));
    return Json::object()
        .set("code", 0)
        .set("cost", roulette.quoted_price())
        .set("batchcost", kBatchGems)
        .set("rewards", Json::array(plate))
        .set("owned", Json::array({describe(Award{kStarKind, 0, roulette.stars()})}));
}

Json spinRoulette(Village& player, bool batch) {
    Stored::Roulette& roulette = *player.player.mutable_roulette();
    const int singlePrice = roulette.has_quoted_price() ? roulette.quoted_price() : spinPrice(player);
    const int price = batch ? kBatchGems : singlePrice;
    if (player.amount(kGems) < price)
        return Json::object().set("code", kTooFewGems);
    player.pay(kGems, price);
    if (!batch)
        roulette.set_last_spin_day(player.world.today());
    // Comes after the day is marked, so that the next price no longer counts the free spin; a
    // batch leaves that spin unused.
    roulette.set_quoted_price(spinPrice(player));

    std::vector<Json> won;
    while (won.size() < (batch ? kBatchSize : 1))
        spinOnce(player, won);
    return Json::object().set("code", 0).set("nextcost", roulette.quoted_price()).set("rewards", Json::array(won));
}

}  // namespace kro::Server
