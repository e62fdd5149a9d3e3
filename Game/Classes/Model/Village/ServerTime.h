#pragma once

#include <cstdint>

#include "Model/Config/Arithmetic.h"

namespace kro::Game::Model::Data {

/// The model's time: whole seconds since 1970 on the device's clock.
int localNow();

/// Negative when that local time has passed.
inline int secondsUntil(int localTime) {
    return saturatingSub(localTime, localNow());
}

/// Moves the times in a reply from the server's clock to the device's.
class ServerTime {
public:
    /// Takes the reply's time stamp. Without one (below 1) the clocks count as equal.
    explicit ServerTime(int stamp);

    int toLocal(int serverTime) const { return saturatingAdd(serverTime, _offset); }

private:
    int _offset = 0;
};

}  // namespace kro::Game::Model::Data
