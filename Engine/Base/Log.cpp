#include "Engine/Base/Log.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine::log {
namespace {

constexpr std::array<std::string_view, 4> kLevelNames{"debug", "info", "warning", "error"};
// A line within this is written without allocating, so that one that says memory has run out can still be.
constexpr std::size_t kShortLine = 512;

std::atomic<Level> threshold = Level::Warning;

struct Output {
    std::mutex mutex;
    Sink sink;
};

/// In one write, so that lines of several processes on one stream stay whole.
void writeToStandardError(Level level, std::string_view line) {
    const std::string_view name = kLevelNames[static_cast<int>(level)];
    constexpr std::string_view kSeparator = ": ";
    std::array<char, kShortLine> buffer;
    if (name.size() + kSeparator.size() + line.size() + 1 > buffer.size()) {
        std::fputs(concat(name, kSeparator, line, '\n').c_str(), stderr);
        return;
    }
    char* end = std::ranges::copy(name, buffer.data()).out;
    end = std::ranges::copy(kSeparator, end).out;
    end = std::ranges::copy(line, end).out;
    *end++ = '\n';
    std::fwrite(buffer.data(), 1, static_cast<std::size_t>(end - buffer.data()), stderr);
}

Output& output() {
    // Never destroyed, so that static destructors can still log.
    static auto& instance = *new Output;
    return instance;
}

}  // namespace

Level setThreshold(Level lowest) {
    return threshold.exchange(lowest);
}

Sink setSink(Sink sink) {
    const std::lock_guard lock(output().mutex);
    return std::exchange(output().sink, std::move(sink));
}

bool isOn(Level level) {
    return level >= threshold.load(std::memory_order_relaxed);
}

void writeLine(Level level, std::string_view line) {
    if (!isOn(level))
        return;
    const std::lock_guard lock(output().mutex);
    if (output().sink)
        output().sink(level, line);
    else
        writeToStandardError(level, line);
}

}  // namespace engine::log
