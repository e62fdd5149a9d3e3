/*
 * Turns messages into bytes and back with their required fields checked, and packs envelope bodies
 * with zlib. Both directions run through `transformBody`, which works in the scratch buffer and
 * replaces the body only on success.
 */
#include "Model/Net/Envelope.h"

#include <zlib.h>

#include "Protocols/kro.pb.h"

namespace kro::Net {
namespace {

using ZlibCall = int(Bytef* out, uLongf* outLength, const Bytef* in, uLong inLength);

bool transformBody(KROMessage& envelope, ZlibCall& transform, std::vector<char>& scratch) {
    scratch.resize(BodyCodec::kScratchSize);
    const std::string& body = envelope.body();
    // Goes in as the room available and comes back as the bytes produced. A result that does not
    // fit makes zlib fail.
    uLongf length = scratch.size();
    if (transform(reinterpret_cast<Bytef*>(scratch.data()), &length, reinterpret_cast<const Bytef*>(body.data()),
                  body.size()) != Z_OK)
        return false;
    envelope.set_body(scratch.data(), length);
    return true;
}

}  // namespace

std::optional<std::string> serialize(const google::protobuf::MessageLite& message) {
    // Checked first, because the partial call below does not check required fields itself.
    if (!message.IsInitialized())
        return std::nullopt;
    return message.SerializePartialAsString();
}

bool parse(google::protobuf::MessageLite& message, std::string_view bytes) {
    return message.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size())) && message.IsInitialized();
}

bool BodyCodec::compress(KROMessage& envelope) {
    if (envelope.body().size() <= kLongestPlainBody || !transformBody(envelope, ::compress, _scratch))
        return false;
    // The other bits survive: a checksum of 0x5 becomes 0x10005.
    envelope.mutable_head()->set_checksum(envelope.head().checksum() | kCompressedFlag);
    return true;
}

bool BodyCodec::inflate(KROMessage& envelope) {
    const bool compressed = envelope.head().checksum() & kCompressedFlag;
    return !compressed || transformBody(envelope, ::uncompress, _scratch);
}

}  // namespace kro::Net
