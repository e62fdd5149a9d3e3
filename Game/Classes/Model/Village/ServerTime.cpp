/*
 * Reads the device's clock and derives a reply's offset from it: a stamp of 1000 at local time
 * 1030 gives 30.
 */
#include "Model/Village/ServerTime.h"

#include "Engine/Base/Clock.h"
#include "Model/Net/DataLog.h"

namespace kro::Game::Model::Data {

int localNow() {
    return saturate(engine::Clock::calendarSeconds());
}

ServerTime::ServerTime(int stamp) {
    if (stamp < 1)
        return;
    _offset = saturatingSub(localNow(), stamp);
    LOG("time(NULL) - ServerTime = %d", _offset);
}

}  // namespace kro::Game::Model::Data
