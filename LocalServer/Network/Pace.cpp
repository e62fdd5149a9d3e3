/*
 * Limits how often each name may act by storing one time per name, which each allowed call moves
 * an interval onward.
 */
#include "LocalServer/Network/Pace.h"

#include <algorithm>

#include "Engine/Base/Clock.h"

namespace kro::Server {

namespace {

// Below this many nobody is forgotten.
constexpr std::size_t kFewest = 64;

}  // namespace

Pace::Pace(Duration interval, int atOnce) : _interval(interval), _ahead(interval * (atOnce - 1)) {}

bool Pace::allows(const std::string& who) {
    const Duration now = engine::Clock::monotonic();
    Duration& restedAt = _restedAt.try_emplace(who, now).first->second;
    const Duration from = std::max(restedAt, now);
    // With one second and five at once, _ahead is 4 s: the fifth call finds 4 s and passes, the
    // sixth 5 s and fails.
    if (from - now > _ahead)
        return false;
    restedAt = from + _interval;
    forgetTheRested(now);
    return true;
}

void Pace::forgetTheRested(Duration now) {
    if (_restedAt.size() < std::max(kFewest, 2 * _keptAfterForgetting))
        return;
    // A time not after now acts like a new entry's, so dropping it changes no answer.
    std::erase_if(_restedAt, [&](const auto& each) { return each.second <= now; });
    _keptAfterForgetting = _restedAt.size();
}

}  // namespace kro::Server
