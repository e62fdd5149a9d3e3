/*
 * Turns a length of time or an amount of a resource into gems, by one routine over two tables of
 * rising prices, and looks up stones by colour and level.
 */
#include "LocalServer/Rules/Prices.h"

#include <span>

namespace kro::Server {

namespace {

struct Stall {
    Time amount;
    int gems;
};

constexpr Stall kTimeStalls[]{{kMinute, 1}, {kHour, 20}, {kDay, 260}, {kWeek, 1000}, {2 * kWeek, 1860}};
constexpr Stall kResourceStalls[]{{100, 1},       {1000, 5},        {10'000, 25},
                                  {100'000, 125}, {1'000'000, 600}, {10'000'000, 3000}};
constexpr int kBeyondTheStalls = 9999;

/// Between two stalls the price rises by one gem a step.
int priceOn(std::span<const Stall> stalls, Time amount, Time shortening) {
    if (amount < 1)
        return 0;
    if (amount <= stalls.front().amount)
        return stalls.front().gems;
    for (std::size_t i = 1; i < stalls.size(); ++i) {
        const Stall& low = stalls[i - 1];
        const Stall& high = stalls[i];
        if (amount <= high.amount) {
            // Both divisions round down. For 5500 of a resource, between 1000 for 5 gems and
            // 10'000 for 25, a step is 9000 / 20 = 450 and the price 5 + 4500 / 450 = 15.
            const Time step = (high.amount - shortening - low.amount) / (high.gems - low.gems);
            return low.gems + static_cast<int>((amount - low.amount) / step);
        }
    }
    return kBeyondTheStalls;
}

}  // namespace

int gemsForTime(Time seconds) {
    // The client measures each stretch of time one second short.
    return priceOn(kTimeStalls, seconds, /*shortening=*/1);
}

int gemsForResource(int amount) {
    return priceOn(kResourceStalls, amount, /*shortening=*/0);
}

const StoneLevel* findStone(int colour, int level) {
    // Levels count from 0. The colour only has to be in range, as all colours share one table.
    const bool exists = colour >= kRed && colour <= kPurple && level >= 0 && level < std::ssize(kStoneLevels);
    return exists ? &kStoneLevels[static_cast<std::size_t>(level)] : nullptr;
}

}  // namespace kro::Server
