#pragma once

namespace kro::Game::Model::Data {

/// The data layer's running commentary, for any thread: a printf-style line, cut to about 10 KB, at the info level of
/// the engine's log.
[[gnu::format(printf, 1, 2)]] void LOG(const char* format, ...) noexcept;

}  // namespace kro::Game::Model::Data
