#pragma once

#include <string>
#include <string_view>

#include "LocalServer/Store/store.pb.h"

namespace kro::Server {

/// A text in the language of the reader's last login, with the argument in place of "{}".
std::string translate(const Stored::Player& reader, std::string_view textId, std::string_view argument = {});

/// What a player typed, as well-formed UTF-8 of at most that many characters: without what shows as nothing or turns
/// the text around it, with every space a plain one, and with no more than a few marks on one character.
std::string cleaned(std::string_view typed, std::size_t mostCharacters);

/// Whether any character of the text shows, beyond spaces, blanks and marks.
bool showsSomething(std::string_view text);

}  // namespace kro::Server
