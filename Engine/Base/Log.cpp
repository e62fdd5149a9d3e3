#include "Engine/Base/Log.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine::log {
namespace {

constexpr std::array kLevelNames{"debug", "info", "warning", "error"};

std::atomic<Level> threshold = Level::Warning;

struct Output {
    std::mutex mutex;
    Sink sink;
};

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
        std::fputs(concat(kLevelNames[static_cast<int>(level)], ": ", line, '\n').c_str(), stderr);
}

}  // namespace engine::log
