/*
 * Percent-encodes text for request bodies and inflates compressed replies in memory.
 */
#include "Around/Web/WebCoding.h"

#define ZLIB_CONST
#include <zlib.h>

namespace kro::Game::Around::Web {
namespace {

constexpr std::size_t kMaxInflatedBytes = 102400;
// Added to the window bits, this makes zlib recognize either format by its header.
constexpr int kDetectGzipOrZlib = 32;

bool isUnreserved(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

std::string char2hex(char byte) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    // The mask drops the sign bits that shifting a negative char brings in: 0xE5 still gives "E5".
    return {kDigits[byte >> 4 & 0xF], kDigits[byte & 0xF]};
}

std::string g_URLEncode(std::string_view text) {
    std::string encoded;
    // Works on bytes, so a UTF-8 character becomes several escapes, and a space becomes "%20", not
    // a plus.
    for (const char c : text) {
        if (isUnreserved(c))
            encoded += c;
        else
            encoded += '%' + char2hex(c);
    }
    return encoded;
}

int g_httpgzdecompress(const char* source, std::size_t sourceLength, char* destination, std::size_t* length) {
    z_stream stream{};
    stream.next_in = reinterpret_cast<const Bytef*>(source);
    stream.avail_in = static_cast<uInt>(sourceLength);
    stream.next_out = reinterpret_cast<Bytef*>(destination);
    stream.avail_out = static_cast<uInt>(*length);
    if (inflateInit2(&stream, MAX_WBITS + kDetectGzipOrZlib) != Z_OK)
        return -1;

    const int result = inflate(&stream, Z_SYNC_FLUSH);
    *length = stream.total_out;
    const bool ended = inflateEnd(&stream) == Z_OK;
    // Z_OK covers a stream that filled the destination before its end, so a cut result still
    // counts as success.
    return ended && (result == Z_OK || result == Z_STREAM_END) ? 0 : -1;
}

bool g_Ungzip(std::string_view in, std::string& out) {
    std::string buffer(kMaxInflatedBytes, '\0');
    std::size_t length = buffer.size();
    // On failure `out` keeps its old content.
    if (g_httpgzdecompress(in.data(), in.size(), buffer.data(), &length) != 0)
        return false;
    out.assign(buffer, 0, length);
    return true;
}

}  // namespace kro::Game::Around::Web
