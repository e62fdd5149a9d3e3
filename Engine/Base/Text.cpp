/*
 * Reads numbers from the start of texts and converts between UTF-8, UTF-16 and code points.
 * Conversions between UTF-8 and UTF-16 pass through UTF-32: `takeCharacter` eats one character at
 * a time from the front of a view, and `encodeUtf8` writes them back. Both replace what is not a
 * character, so `utf16ToUtf8` can leave unpaired surrogates for `encodeUtf8` to catch.
 */
#include "Engine/Base/Text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCharacter = 0x10FFFF;
constexpr char32_t kFirstBeyondBasicPlane = 0x10000;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kSurrogatesOfEachKind = 0x400;

// The first character that needs one, two, three and four bytes.
constexpr std::array<char32_t, 4> kFirstOfLength{0, 0x80, 0x800, kFirstBeyondBasicPlane};

template <class Number>
Number leadingNumber(std::string_view text) {
    // Blank text finds npos, which is cut to the size because removing more than the view holds is
    // undefined.
    text.remove_prefix(std::min(text.find_first_not_of(" \t\r\n"), text.size()));
    if (text.starts_with('+'))
        text.remove_prefix(1);
    // `from_chars` leaves this zero untouched when it finds no number or one out of range.
    Number value{};
    std::from_chars(text.data(), text.data() + text.size(), value);
    // `from_chars` also reads "inf" and "nan", which become zero here.
    return std::isfinite(value) ? value : Number{};
}

bool isContinuation(char byte) {
    return (byte & 0xC0) == 0x80;
}

bool isSurrogate(char32_t unit, char32_t kind) {
    // A unit below `kind` wraps around to a huge unsigned value, so one comparison checks both
    // ends of the range.
    return unit - kind < kSurrogatesOfEachKind;
}

bool isCharacter(char32_t code) {
    return code <= kLastCharacter && !isSurrogate(code, kHighSurrogates) && !isSurrogate(code, kLowSurrogates);
}

// The text must not be empty. The byte that breaks a sequence is left for the next call: E2 82 41
// gives one U+FFFD and then "A".
char32_t takeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The leading one bits tell the length in bytes: none for ASCII, one for a continuation byte
    // that has no lead.
    const int length = std::countl_one(lead);
    if (length == 0)
        return lead;
    if (length == 1 || length > 4)
        return kReplacement;

    // Keeps the lead's payload: for length 3 the mask is 0x0F.
    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if (text.empty() || !isContinuation(text.front()))
            return kReplacement;
        code = code << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    // Rejects characters written longer than needed: C0 80 decodes to 0, which is below the 0x80
    // where two bytes begin.
    return code >= kFirstOfLength[length - 1] && isCharacter(code) ? code : kReplacement;
}

}  // namespace

int toInt(std::string_view text) {
    return leadingNumber<int>(text);
}

float toFloat(std::string_view text) {
    return leadingNumber<float>(text);
}

double toDouble(std::string_view text) {
    return leadingNumber<double>(text);
}

void detail::appendReal(std::string& text, double value) {
    // With a sign, the point and six decimals that makes 317, so the conversion cannot run out of
    // room.
    std::array<char, 320> digits;  // The largest double has 309 before the point.
    text.append(digits.data(), std::to_chars(digits.begin(), digits.end(), value, std::chars_format::fixed, 6).ptr);
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string characters;
    while (!text.empty())
        characters += takeCharacter(text);
    return characters;
}

std::string encodeUtf8(std::u32string_view characters) {
    constexpr std::array<unsigned, 4> kLeadMarks{0x00, 0xC0, 0xE0, 0xF0};
    std::string text;
    for (char32_t code : characters) {
        if (!isCharacter(code))
            code = kReplacement;
        // The last start not above the code gives the count: U+20AC lies past 0x800, so two
        // continuations follow and the bytes are E2 82 AC.
        auto continuations = std::ranges::upper_bound(kFirstOfLength, code) - kFirstOfLength.begin() - 1;
        text += static_cast<char>(kLeadMarks[continuations] | code >> 6 * continuations);
        while (continuations-- > 0)
            text += static_cast<char>(0x80 | (code >> 6 * continuations & 0x3F));
    }
    return text;
}

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string units;
    for (const char32_t code : decodeUtf8(text)) {
        if (code < kFirstBeyondBasicPlane) {
            units += static_cast<char16_t>(code);
        } else {
            // U+1F600 becomes D83D DE00. The low half needs no subtraction, because 0x10000 is a
            // multiple of 0x400.
            units += static_cast<char16_t>(kHighSurrogates + (code - kFirstBeyondBasicPlane) / kSurrogatesOfEachKind);
            units += static_cast<char16_t>(kLowSurrogates + code % kSurrogatesOfEachKind);
        }
    }
    return units;
}

std::string utf16ToUtf8(std::u16string_view units) {
    std::u32string characters;
    for (const char32_t unit : units) {
        // A low surrogate merges into the high one stored just before it. The result is no longer
        // a surrogate, so a second low one stays unpaired.
        if (isSurrogate(unit, kLowSurrogates) && !characters.empty() &&
            isSurrogate(characters.back(), kHighSurrogates)) {
            const char32_t high = characters.back() - kHighSurrogates;
            characters.back() = kFirstBeyondBasicPlane + high * kSurrogatesOfEachKind + (unit - kLowSurrogates);
        } else {
            characters += unit;
        }
    }
    return encodeUtf8(characters);
}

std::size_t utf8Length(std::string_view text) {
    return text.size() - std::ranges::count_if(text, isContinuation);
}

std::string_view utf8Prefix(std::string_view text, std::size_t maxBytes) {
    // Backs up while the first byte left out is a continuation: "é" cut at 1 byte gives an empty
    // view.
    while (maxBytes > 0 && maxBytes < text.size() && isContinuation(text[maxBytes]))
        --maxBytes;
    return text.substr(0, maxBytes);
}

}  // namespace engine
