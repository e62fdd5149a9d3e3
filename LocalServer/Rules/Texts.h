#pragma once

#include <string>
#include <string_view>

#include "LocalServer/Store/store.pb.h"

namespace kro::Server {

/// A text in the language of the reader's last login, with the argument in place of "{}".
std::string translate(const Stored::Player& reader, std::string_view textId, std::string_view argument = {});

/// What a player typed, as well-formed UTF-8 of at most that many characters, without controls and marks of direction.
std::string cleaned(std::string_view typed, std::size_t mostCharacters);

}  // namespace kro::Server
