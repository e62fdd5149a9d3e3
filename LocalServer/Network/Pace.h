#pragma once

#include <chrono>
#include <map>
#include <string>

namespace kro::Server {

/// How often each of many may do a thing: once an interval on the whole, and a few times at once after a pause.
class Pace {
public:
    using Duration = std::chrono::microseconds;

    Pace(Duration interval, int atOnce);

    /// Counts one more time for that one, by the engine's clock; false, counting nothing, when it would be too often.
    bool allows(const std::string& who);

private:
    /// Forgets those who are back to a whole allowance, once there are twice as many as after the last time.
    void forgetTheRested(Duration now);

    const Duration _interval;
    const Duration _ahead;
    /// When each one's allowance is whole again.
    std::map<std::string, Duration> _restedAt;
    std::size_t _keptAfterForgetting = 0;
};

}  // namespace kro::Server
