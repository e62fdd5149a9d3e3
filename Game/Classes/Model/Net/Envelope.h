#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace google::protobuf {
class MessageLite;
}

namespace kro {
class KROMessage;
}

namespace kro::Net {

/// The bytes of a message; none when a required field is missing, where the library itself would throw.
std::optional<std::string> serialize(const google::protobuf::MessageLite& message);

/// Replaces `message` with what the bytes hold. It fails, quietly, when they are malformed or lack a required field.
bool parse(google::protobuf::MessageLite& message, std::string_view bytes);

template <class Message>
std::optional<Message> parse(std::string_view bytes) {
    std::optional<Message> message(std::in_place);
    if (!parse(*message, bytes))
        message.reset();
    return message;
}

/// The bit of `Head::checksum` that marks a compressed body.
constexpr int kCompressedFlag = 0x10000;

/// Compresses and inflates the bodies of envelopes through one scratch buffer, so it serves one thread.
class BodyCodec {
public:
    static constexpr std::size_t kLongestPlainBody = 512;
    static constexpr std::size_t kScratchSize = 0x80000;

    /// Compresses a body that is longer than `kLongestPlainBody`, and marks the head. It gives false, and leaves the
    /// envelope alone, for a shorter body and for one that does not come down to `kScratchSize`.
    bool compress(KROMessage& envelope);

    /// Inflates a body that the head marks as compressed; the mark stays. It gives false for one that is corrupt or
    /// inflates to more than `kScratchSize`.
    bool inflate(KROMessage& envelope);

private:
    std::vector<char> _scratch;
};

}  // namespace kro::Net
