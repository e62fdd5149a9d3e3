#pragma once

#include <optional>
#include <string>

#include "Engine/Base/Clock.h"

namespace kro::Utilities {

/// When the running interval of a gate began; empty while none runs.
using TimeStamp = std::optional<engine::Clock::Duration>;

/// A rate limiter. A call passes when no interval runs, and starts one; it also passes when more than `seconds` of the
/// interval are gone, and ends it. So calls pass in pairs. With `seconds` of 0 or less none passes.
/// `tag` and `text` only mark the debug lines that `log` asks for.
bool isTimeReachLimit(TimeStamp& last, float seconds, bool log = false, int tag = 0, const std::string& text = {});

}  // namespace kro::Utilities
