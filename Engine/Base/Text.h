#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

/// The number that a text starts with, after any blanks and whatever the locale; 0 when there is none or it does not
/// fit.
int toInt(std::string_view text);
float toFloat(std::string_view text);
double toDouble(std::string_view text);

namespace detail {
void appendReal(std::string& text, double value);

template <class T>
void append(std::string& text, const T& piece) {
    if constexpr (std::is_enum_v<T>)
        text += std::to_string(static_cast<long long>(piece));
    else if constexpr (std::is_floating_point_v<T>)
        appendReal(text, piece);
    else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, char>)
        text += std::to_string(piece);
    else
        text += piece;
}
}  // namespace detail

/// Joins texts, characters, numbers and enumerators. Reals have six decimals, as with "%f".
template <class... Pieces>
std::string concat(const Pieces&... pieces) {
    std::string text;
    (detail::append(text, pieces), ...);
    return text;
}

/// Conversions between Unicode forms. Whatever is malformed becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view characters);
std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view units);

/// The number of characters in UTF-8 text.
std::size_t utf8Length(std::string_view text);

/// The longest start of UTF-8 text that has at most `maxBytes` bytes and ends with a whole character.
std::string_view utf8Prefix(std::string_view text, std::size_t maxBytes);

}  // namespace engine
