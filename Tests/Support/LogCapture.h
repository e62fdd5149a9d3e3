#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "Engine/Base/Log.h"

namespace kro::Testing {

/// Collects what is logged, from any thread, while it lives. Captures nest, and only the newest one hears.
class LogCapture {
public:
    explicit LogCapture(engine::log::Level threshold = engine::log::Level::Info);
    ~LogCapture();

    /// Every line so far, each ended by a line feed.
    std::string text() const;

    /// The warnings and errors since the last call.
    std::vector<std::string> takeWarnings();

private:
    mutable std::mutex _mutex;
    std::string _text;
    std::vector<std::string> _warnings;
    engine::log::Level _previousThreshold;
    engine::log::Sink _previousSink;
};

}  // namespace kro::Testing
