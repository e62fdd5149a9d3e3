#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Model/Net/CRoundDataBuff.h"
#include "Model/Net/FrameType.h"

/// A frame is the length of its payload and its type, each a big-endian 32-bit number, and then the payload.
namespace kro::Net {

constexpr std::size_t kFrameHeaderSize = 8;
constexpr std::size_t kLongestPayload = 0x100000 - kFrameHeaderSize;

struct Frame {
    FrameType type = FrameType::None;
    std::string payload;

    bool operator==(const Frame&) const = default;
};

std::string encodeFrame(FrameType type, std::string_view payload);

/// Cuts a stream, which arrives in arbitrary pieces, into frames:
///
///     reader.append(piece);
///     while (auto frame = reader.next())
///         handle(*frame);
class FrameReader {
public:
    void append(std::string_view bytes);

    /// Takes out the oldest frame, if it is complete. A header that announces more than `kLongestPayload` drops all
    /// that is held, and whatever comes next is read as a header.
    std::optional<Frame> next();

    /// Whether that has ever happened, for an owner who would rather hang up than read on.
    bool hasLostTrack() const { return _lostTrack; }

    void clear() { _ring.Empty(); }

private:
    CRoundDataBuff _ring;
    bool _lostTrack = false;
};

}  // namespace kro::Net
