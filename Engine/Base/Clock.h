#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

/// The one source of time, for any thread. It follows the system until a test freezes it and drives it by hand.
class Clock {
public:
    using Duration = std::chrono::microseconds;

    /// Time since some fixed moment; it never goes back.
    static Duration monotonic();
    static std::int64_t monotonicMilliseconds() { return monotonic() / std::chrono::milliseconds(1); }
    static double monotonicSeconds() { return std::chrono::duration<double>(monotonic()).count(); }

    /// Time since the start of 1970, UTC; the user can set it back.
    static Duration calendar();
    static std::int64_t calendarSeconds() { return calendar() / std::chrono::seconds(1); }

    /// Stops both times at readings that are the same in every run; only `advance` and `setCalendar` move them on.
    static void freeze(Duration calendarTime = kFrozenCalendar);
    static void advance(Duration step);
    static void setCalendar(Duration calendarTime);

    /// Follows the system again.
    static void unfreeze();

    static constexpr Duration kFrozenCalendar = std::chrono::seconds(1'700'000'000);
};

}  // namespace engine
