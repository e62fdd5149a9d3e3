/*
 * Packs a type and payload into one length-prefixed frame, and cuts received bytes back into
 * frames. `append` stores bytes in the ring; `next` only peeks at the header until the whole frame
 * is held, so it can be asked again after each piece. Once `loseTrack` has run, both do nothing
 * until `clear`.
 */
#include "Model/Net/FrameCodec.h"

#include <boost/endian/buffers.hpp>

#include "Engine/Base/Log.h"

namespace kro::Net {
namespace {

struct FrameHeader {
    boost::endian::big_uint32_buf_t length;
    boost::endian::big_int32_buf_t type;

    char* bytes() { return reinterpret_cast<char*>(this); }
};
// The struct is copied to and from the wire as raw bytes, so padding would shift its fields.
static_assert(sizeof(FrameHeader) == kFrameHeaderSize);

}  // namespace

std::string encodeFrame(FrameType type, std::string_view payload) {
    FrameHeader header;
    header.length = static_cast<std::uint32_t>(payload.size());
    header.type = toNumber(type);

    std::string frame;
    frame.reserve(kFrameHeaderSize + payload.size());
    frame.append(header.bytes(), kFrameHeaderSize).append(payload);
    return frame;
}

void FrameReader::append(std::string_view bytes) {
    if (bytes.empty() || _lostTrack)
        return;
    if (!_ring.AddData(bytes.data(), static_cast<int>(bytes.size()))) {
        engine::log::warning("the receive ring cannot take ", bytes.size(), " more bytes; dropping the ",
                             _ring.GetCount(), " held");
        loseTrack();
    }
}

std::optional<Frame> FrameReader::next() {
    const auto held = static_cast<std::size_t>(_ring.GetCount());
    if (_lostTrack || held < kFrameHeaderSize)
        return std::nullopt;

    FrameHeader header;
    _ring.PeekData(header.bytes(), kFrameHeaderSize);
    const std::size_t length = header.length.value();
    // Checked before waiting for the payload, so that an absurd length neither keeps the reader
    // waiting nor sizes the string below.
    if (length > kLongestPayload) {
        engine::log::warning("a frame announces ", length, " bytes; dropping the ", held, " received");
        loseTrack();
        return std::nullopt;
    }
    if (held < kFrameHeaderSize + length)
        return std::nullopt;

    Frame frame{FrameType{header.type.value()}, std::string(length, '\0')};
    // Takes the header that was only peeked at, which leaves the ring at the payload.
    _ring.GetData(header.bytes(), kFrameHeaderSize);
    _ring.GetData(frame.payload.data(), static_cast<int>(length));
    return frame;
}

void FrameReader::loseTrack() {
    _ring.Empty();
    _lostTrack = true;
}

}  // namespace kro::Net
