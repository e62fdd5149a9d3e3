#include "Model/Net/DataLog.h"

#include <array>
#include <cstdarg>
#include <cstdio>

#include "Engine/Base/Log.h"

namespace kro::Game::Model::Data {

void LOG(const char* format, ...) noexcept {
    constexpr std::size_t kLongestLine = 10'238;
    constexpr auto kLevel = engine::log::Level::Info;
    if (!engine::log::isOn(kLevel))
        return;

    std::array<char, kLongestLine + 1> line{};
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line.data(), line.size(), format, arguments);
    va_end(arguments);

    try {
        engine::log::writeLine(kLevel, line.data());
    } catch (...) {
        // A line that cannot be logged must not stop the work that it describes.
    }
}

}  // namespace kro::Game::Model::Data
