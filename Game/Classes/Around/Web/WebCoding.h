#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kro::Game::Around::Web {

/// Two upper-case hexadecimal digits.
std::string char2hex(char byte);

/// Percent-encodes all but letters, digits and "-._~".
std::string g_URLEncode(std::string_view text);

/// Inflates gzip or zlib data until it ends or `destination` is full, and sets `*length` from the room there is to the
/// bytes produced. Gives 0, or -1 for damaged data.
int g_httpgzdecompress(const char* source, std::size_t sourceLength, char* destination, std::size_t* length);

/// Inflates a reply; what lies beyond 100 KiB is cut off.
bool g_Ungzip(std::string_view in, std::string& out);

}  // namespace kro::Game::Around::Web
