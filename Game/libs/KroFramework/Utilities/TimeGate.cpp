/*
 * Lets calls through by the state in `last`, which the caller keeps between calls. With `seconds`
 * of 2, calls at 0, 1, 2.5 and 2.6 seconds give true, false, true, true: the third ends the
 * interval and the fourth starts a new one. The monotonic clock measures; calendar time only
 * appears in the log.
 */
#include "KroFramework/Utilities/TimeGate.h"

#include "Engine/Base/Log.h"

namespace kro::Utilities {

using engine::Clock;

bool isTimeReachLimit(TimeStamp& last, float seconds, bool log, int tag, const std::string& text) {
    if (seconds <= 0) {
        if (log)
            engine::log::debug("Current time: ", Clock::calendarSeconds(), " tag: ", tag, " ex:", text);
        return false;
    }

    const Clock::Duration now = Clock::monotonic();
    if (!last) {
        engine::log::debug("init OldTime: ", Clock::calendarSeconds(), " tag:", tag, " ex:", text);
        last = now;
        return true;
    }

    const float elapsed = std::chrono::duration<float>(now - *last).count();
    if (elapsed <= seconds) {
        if (log)
            engine::log::debug("duration Length: ", elapsed, " tag:", tag, " ex: ", text);
        return false;
    }

    last.reset();
    if (log)
        engine::log::debug("Update duration Begin: ", Clock::calendarSeconds(), " tag:", tag, " ex:", text);
    return true;
}

}  // namespace kro::Utilities
