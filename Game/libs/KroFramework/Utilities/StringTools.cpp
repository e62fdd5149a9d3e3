/*
 * Replaces substrings in place and decodes UTF-8 by hand, one character at a time: the lead byte
 * gives the length, then the payload bits are joined into one 16-bit unit.
 */
#include "KroFramework/Utilities/StringTools.h"

#include <bit>
#include <string_view>

namespace kro::Utilities {

namespace {

/// How many bytes the character has that starts with this one; 0 when it starts none that fits in a 16-bit unit.
std::size_t characterLength(unsigned char lead) {
    // The leading one bits tell the length: 0x41 has none and stands alone, 0xE4 has three. A
    // follower such as 0x80 has one and a four-byte lead has four, so both give 0.
    const int marks = std::countl_one(lead);
    if (marks == 0)
        return 1;
    return marks == 2 || marks == 3 ? marks : 0;
}

char16_t decode(std::string_view character) {
    constexpr unsigned kBitsPerFollower = 6;
    constexpr unsigned kFollowerMask = 0x3F;

    // The mask drops the length marks of the lead byte. For E4 B8 AD the unit grows from 0x4 to
    // 0x138 to 0x4E2D.
    unsigned unit = static_cast<unsigned char>(character.front()) & (0xFFu >> character.size());
    for (const char follower : character.substr(1))
        unit = unit << kBitsPerFollower | (static_cast<unsigned char>(follower) & kFollowerMask);
    return static_cast<char16_t>(unit);
}

}  // namespace

int string_replace(std::string& text, const std::string& from, const std::string& to) {
    // An empty `from` would be found at every position, and the loop would never end.
    if (!from.empty()) {
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    return -1;
}

int Utf82Unicode(char16_t* out, int outCount, const char* in, int inLength) {
    if (!out || !in || inLength < 0)
        return -1;

    std::size_t size = 0;
    while (size < static_cast<std::size_t>(inLength) && in[size] != '\0')
        ++size;

    int written = 0;
    for (std::string_view rest(in, size); !rest.empty();) {
        const std::size_t length = characterLength(static_cast<unsigned char>(rest.front()));
        if (length > rest.size())
            break;
        if (length > 0) {
            // Units written before this failure stay in `out`. No closing zero is added on success
            // either.
            if (written >= outCount)
                return -1;
            out[written++] = decode(rest.substr(0, length));
        }
        rest.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return written;
}

}  // namespace kro::Utilities
