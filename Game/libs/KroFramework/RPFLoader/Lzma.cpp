/*
 * Converts between bytes and an LZMA stream that starts with a 13-byte header: five property bytes
 * and the decoded size. `Uncompress_LZMA` checks the header, then decodes in steps up to a fixed
 * limit, and answers bad input with an empty optional. `Compress_LZMA` stores the size in the
 * header instead of an end mark, and throws on failure.
 */
#include "KroFramework/RPFLoader/Lzma.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <boost/endian/arithmetic.hpp>
#include <lzma/LzmaDec.h>
#include <lzma/LzmaEnc.h>

#include "KroFramework/RPFLoader/PackageFormat.h"

namespace kro::ResPkgMgr {

namespace {

// Copied to and from the stream as raw bytes. The Boost types fix the byte order and need no
// alignment, so there is no padding. `properties()` points at `model`, but the library reads and
// writes five bytes there, `dictionarySize` included.
struct StreamHeader {
    Byte model;
    boost::endian::little_uint32_t dictionarySize;
    boost::endian::little_uint64_t decodedSize;

    Byte* properties() { return &model; }
};

static_assert(sizeof(StreamHeader) == LZMA_PROPS_SIZE + sizeof(std::uint64_t));

// A header with this size leaves the length open, and such a stream must close with an end mark.
constexpr std::uint64_t kSizeNotStored = ~std::uint64_t{0};
// The output grows by this much at a time, so a header that claims a huge size does not by itself
// cost that much memory.
constexpr std::size_t kStepSize = 64 * 1024;
constexpr std::size_t kSmallestDictionary = 4096;

void* SzAlloc(void*, std::size_t size) {
    return std::malloc(size);
}

void SzFree(void*, void* memory) {
    std::free(memory);
}

constinit ISzAlloc allocator{SzAlloc, SzFree};

struct Decoder : CLzmaDec {
    // Zeroes the pointers, so that the destructor can free them even if the allocation failed or
    // was not reached.
    Decoder() : CLzmaDec{} {}
    ~Decoder() { LzmaDec_Free(this, &allocator); }
};

const Byte* bytesOf(std::string_view text) {
    return reinterpret_cast<const Byte*>(text.data());
}

Byte* bytesAt(std::string& text, std::size_t position) {
    return reinterpret_cast<Byte*>(text.data() + position);
}

}  // namespace

std::optional<std::string> Uncompress_LZMA(std::string_view stream) {
    StreamHeader header;
    if (stream.size() < sizeof header)
        return std::nullopt;
    std::memcpy(&header, stream.data(), sizeof header);
    stream.remove_prefix(sizeof header);

    const bool isSized = header.decodedSize != kSizeNotStored;
    // Checked in 64 bits before the cast below, which could cut a larger value down to a small one
    // where `size_t` has 32 bits.
    if (isSized && header.decodedSize > kMaxSize)
        return std::nullopt;
    const std::size_t limit = isSized ? static_cast<std::size_t>(header.decodedSize) : kMaxSize;

    // No match can reach further back than the output is long, whatever dictionary the header asks for.
    header.dictionarySize = std::min<std::size_t>(header.dictionarySize, limit);
    Decoder decoder;
    if (LzmaDec_Allocate(&decoder, header.properties(), LZMA_PROPS_SIZE, &allocator) != SZ_OK)
        return std::nullopt;
    LzmaDec_Init(&decoder);

    std::string decoded;
    while (true) {
        const std::size_t done = decoded.size();
        // Both counts go in as the room or input available and come back as what was used. With a
        // limit of 100000 the steps are 65536 and 34464.
        SizeT produced = std::min(kStepSize, limit - done);
        SizeT consumed = stream.size();
        // Only the step that reaches the limit asks the decoder to finish there; the earlier ones
        // may stop in the middle of a match.
        const ELzmaFinishMode mode = done + produced == limit ? LZMA_FINISH_END : LZMA_FINISH_ANY;
        ELzmaStatus status{};
        decoded.resize(done + produced);
        const SRes result =
            LzmaDec_DecodeToBuf(&decoder, bytesAt(decoded, done), &produced, bytesOf(stream), &consumed, mode, &status);
        decoded.resize(done + produced);
        stream.remove_prefix(consumed);

        if (result != SZ_OK)
            return std::nullopt;
        // A sized stream is done at its full length, with or without an end mark, unless the
        // decoder still wants input. An unsized one is done only at its mark.
        if (isSized ? decoded.size() == limit && status != LZMA_STATUS_NEEDS_MORE_INPUT
                    : status == LZMA_STATUS_FINISHED_WITH_MARK)
            return decoded;
        // No progress means that the input was cut short or ended too early; without this check
        // the loop would not end.
        if (produced == 0 && consumed == 0)
            return std::nullopt;
    }
}

std::string Compress_LZMA(std::string_view bytes) {
    CLzmaEncProps properties;
    LzmaEncProps_Init(&properties);
    // A dictionary larger than the input only costs time and memory, on both sides.
    properties.dictSize = std::clamp(bytes.size(), kSmallestDictionary, kMaxSize);

    // Room for input that does not compress at all.
    SizeT size = bytes.size() + bytes.size() / 3 + 128;
    // The zeros are placeholders: `LzmaEncode` fills in the property bytes, so the header is
    // copied into the stream only afterwards.
    StreamHeader header{.model = 0, .dictionarySize = 0, .decodedSize = bytes.size()};
    SizeT propertiesSize = LZMA_PROPS_SIZE;
    // For 300 bytes the room is 300 + 100 + 128 = 528, plus 13 for the header. `size` comes back
    // as the length really written, and the string is cut to it at the end.
    std::string stream(sizeof header + size, '\0');
    if (LzmaEncode(bytesAt(stream, sizeof header), &size, bytesOf(bytes), bytes.size(), &properties,
                   header.properties(), &propertiesSize, /*writeEndMark=*/0, /*progress=*/nullptr, &allocator,
                   &allocator) != SZ_OK)
        throw std::runtime_error("LZMA encoding failed");

    std::memcpy(stream.data(), &header, sizeof header);
    stream.resize(sizeof header + size);
    return stream;
}

}  // namespace kro::ResPkgMgr
