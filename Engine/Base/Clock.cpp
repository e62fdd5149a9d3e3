#include "Engine/Base/Clock.h"

#include <atomic>

namespace engine {
namespace {

// Far enough from zero that "last seen at time 0" reads as long ago, as it does on a real machine.
constexpr Clock::Duration kFrozenMonotonic = std::chrono::hours(1);

std::atomic<bool> frozen = false;
std::atomic<Clock::Duration::rep> frozenMonotonic = 0;
std::atomic<Clock::Duration::rep> frozenCalendar = 0;

template <class SystemClock>
Clock::Duration read(const std::atomic<Clock::Duration::rep>& whenFrozen) {
    if (frozen)
        return Clock::Duration(whenFrozen.load());
    return std::chrono::duration_cast<Clock::Duration>(SystemClock::now().time_since_epoch());
}

}  // namespace

Clock::Duration Clock::monotonic() {
    return read<std::chrono::steady_clock>(frozenMonotonic);
}

Clock::Duration Clock::calendar() {
    return read<std::chrono::system_clock>(frozenCalendar);
}

void Clock::freeze(Duration calendarTime) {
    frozenMonotonic = kFrozenMonotonic.count();
    setCalendar(calendarTime);
    frozen = true;
}

void Clock::advance(Duration step) {
    frozenMonotonic += step.count();
    frozenCalendar += step.count();
}

void Clock::setCalendar(Duration calendarTime) {
    frozenCalendar = calendarTime.count();
}

void Clock::unfreeze() {
    frozen = false;
}

}  // namespace engine
