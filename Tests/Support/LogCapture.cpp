/*
 * Swaps in its own log sink and threshold on construction and puts back what it replaced on
 * destruction, so nested captures have to end in reverse order.
 */
#include "Tests/Support/LogCapture.h"

#include <utility>

namespace kro::Testing {

namespace log = engine::log;

LogCapture::LogCapture(log::Level threshold) : _previousThreshold(log::setThreshold(threshold)) {
    _previousSink = log::setSink([this](log::Level level, std::string_view line) {
        const std::lock_guard lock(_mutex);
        _text.append(line).push_back('\n');
        if (level >= log::Level::Warning)
            _warnings.emplace_back(line);
    });
}

LogCapture::~LogCapture() {
    log::setSink(std::move(_previousSink));
    log::setThreshold(_previousThreshold);
}

std::string LogCapture::text() const {
    const std::lock_guard lock(_mutex);
    return _text;
}

std::vector<std::string> LogCapture::takeWarnings() {
    const std::lock_guard lock(_mutex);
    // Leaves an empty list behind, so a warning is handed out once; `_text` still holds its line.
    return std::exchange(_warnings, {});
}

}  // namespace kro::Testing
