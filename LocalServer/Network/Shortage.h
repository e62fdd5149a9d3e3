#pragma once

#include <string_view>

namespace kro::Server {

/// Logs a line about running short of memory or threads: as it stands, so that it needs no memory of its own, and at
/// most one a second over the whole server, so that a shortage that lasts, which closes a connection at each turn,
/// does not flood the log.
void logShortage(std::string_view line) noexcept;

}  // namespace kro::Server
