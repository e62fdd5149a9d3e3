#pragma once

#include <functional>
#include <string_view>

#include "Engine/Base/Text.h"

/// The log, for any thread. A line is the `concat` of its pieces, which are not even joined when its level is off:
///
///     log::warning("no sprite frame \"", name, "\" at level ", level);
///
/// A warning or an error means that something is wrong with the code, the content or a peer.
namespace engine::log {

enum class Level { Debug, Info, Warning, Error };

/// Takes the finished lines, one at a time. It must not log.
using Sink = std::function<void(Level, std::string_view)>;

/// These give the previous setting. By default warnings and errors go to the standard error stream.
Level setThreshold(Level lowest);
Sink setSink(Sink sink);

bool isOn(Level level);
void writeLine(Level level, std::string_view line);

template <class... Pieces>
void write(Level level, const Pieces&... pieces) {
    if (isOn(level))
        writeLine(level, concat(pieces...));
}

template <class... Pieces>
void debug(const Pieces&... pieces) {
    write(Level::Debug, pieces...);
}

template <class... Pieces>
void info(const Pieces&... pieces) {
    write(Level::Info, pieces...);
}

template <class... Pieces>
void warning(const Pieces&... pieces) {
    write(Level::Warning, pieces...);
}

template <class... Pieces>
void error(const Pieces&... pieces) {
    write(Level::Error, pieces...);
}

}  // namespace engine::log
