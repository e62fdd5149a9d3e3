/*
 * Derives the file names of a package and its chunks from a resource type, and packs a
 * description's size into a 44-byte header or reads it back. makeHeader and readHeader mirror each
 * other through the Header struct and the one scrambling step. Nothing here keeps state, so calls
 * may come in any order.
 */
#include "KroFramework/RPFLoader/PackageFormat.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <boost/endian/arithmetic.hpp>

namespace kro::ResPkgMgr {

namespace {

constexpr char kScrambleByte = 0x5D;
constexpr std::array kMagic{'K', 'V', 'T', 'R', '_', 'R', 'P', 'F'};
constexpr std::size_t kChunkIndexDigits = 4;

struct Header {
    std::array<char, 8> magic;
    std::array<char, 32> unused;
    boost::endian::little_uint32_t descriptionSize;
};

// The struct is copied to and from raw bytes, so its layout is the file's layout: 8 + 32 + 4 = 44
// with no padding.
static_assert(sizeof(Header) == kHeaderSize);

/// The lowest of the first four type bits that is set chooses the name.
std::string stemOf(int resType) {
    // For 0x100004 the lowest match is bit 2, so the name is "rpfaac"; 0x100000 alone matches none
    // and gives "rpfaaz".
    constexpr std::array kStems{"rpfaaa", "rpfaab", "rpfaac", "rpfaad"};
    for (std::size_t bit = 0; bit < kStems.size(); ++bit) {
        if (resType & (1 << bit))
            return kStems[bit];
    }
    return "rpfaaz";
}

}  // namespace

std::string GetPkgFileName(int resType) {
    return stemOf(resType) + ".rpf";
}

std::string GetChunkFileName(int resType, int index) {
    const std::string digits = std::to_string(index);
    // The minimum keeps the unsigned subtraction from wrapping: 12 gets two zeros, and 12345 keeps
    // its five digits unpadded.
    const std::string padding(kChunkIndexDigits - std::min(digits.size(), kChunkIndexDigits), '0');
    return stemOf(resType) + '.' + padding + digits;
}

// XOR with a constant byte is its own inverse, so one function serves both directions.
std::string ObfuscatedData(std::string bytes) {
    for (char& byte : bytes)
        byte ^= kScrambleByte;
    return bytes;
}

std::string makeHeader(std::uint32_t descriptionSize) {
    const Header header{.magic = kMagic, .unused = {}, .descriptionSize = descriptionSize};
    return ObfuscatedData(std::string(reinterpret_cast<const char*>(&header), sizeof header));
}

std::optional<std::size_t> readHeader(std::string_view bytes) {
    if (bytes.size() < kHeaderSize)
        return std::nullopt;
    Header header;
    std::memcpy(&header, ObfuscatedData(std::string(bytes.substr(0, kHeaderSize))).data(), sizeof header);
    if (header.magic != kMagic || header.descriptionSize > kMaxSize)
        return std::nullopt;
    return header.descriptionSize;
}

}  // namespace kro::ResPkgMgr
