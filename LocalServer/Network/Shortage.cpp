#include "LocalServer/Network/Shortage.h"

#include <atomic>
#include <chrono>
#include <limits>

#include "Engine/Base/Log.h"

namespace kro::Server {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kLinesApart = std::chrono::seconds(1);

/// When the next line may be written, as a count of the clock's ticks.
std::atomic<Clock::rep> nextLine = std::numeric_limits<Clock::rep>::min();

}  // namespace

void logShortage(std::string_view line) noexcept {
    const Clock::rep now = Clock::now().time_since_epoch().count();
    Clock::rep due = nextLine.load(std::memory_order_relaxed);
    // Of threads that find it due at once, one writes.
    if (now < due ||
        !nextLine.compare_exchange_strong(due, now + std::chrono::duration_cast<Clock::duration>(kLinesApart).count()))
        return;
    try {
        engine::log::writeLine(engine::log::Level::Error, line);
    } catch (...) {
        // A sink that needs memory and finds none loses the line, and only the line.
    }
}

}  // namespace kro::Server
