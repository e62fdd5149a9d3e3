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
    /// With no limit, as the game has it, the ring grows to whatever the frames need.
    FrameReader() = default;
    explicit FrameReader(int ringLimit) { _ring.SetBuffMaxLimite(ringLimit); }

    void append(std::string_view bytes);

    /// Takes out the oldest frame, if it is complete.
    std::optional<Frame> next();

    /// Whether the stream has lost its framing: a header announced more than `kLongestPayload`, or bytes could not be
    /// stored. Whatever came after is as likely the middle of a payload as a header, so all that is held is dropped
    /// and nothing more is read until `clear`: the owner hangs up.
    bool hasLostTrack() const { return _lostTrack; }

    /// For a new stream.
    void clear() {
        _ring.Empty();
        _lostTrack = false;
    }

private:
    void loseTrack();

    CRoundDataBuff _ring;
    bool _lostTrack = false;
};

}  // namespace kro::Net
