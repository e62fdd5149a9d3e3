#pragma once

#include <optional>
#include <string>

#include "Model/Net/Envelope.h"
#include "Model/Net/FrameType.h"
#include "Protocols/kro.pb.h"

namespace kro::Game::Model::Data {

/// One reply, push or connection event, as its handler sees it. It only lives as long as the dispatch.
class Reply {
public:
    /// The result of a reply that names none, and of one that claims success with a body that cannot be used.
    static constexpr int kNoResult = -1;

    Reply(FrameType type, const KROMessage& envelope, const KROMessage* request = nullptr)
        : _type(type), _envelope(envelope), _request(request) {}

    FrameType type() const { return _type; }
    const KROMessage& envelope() const { return _envelope; }
    int result() const { return _envelope.head().has_retcode() ? _envelope.head().retcode() : kNoResult; }
    bool succeeded() const { return result() == 0; }
    int serverTime() const { return _envelope.head().timestamp(); }

    /// An empty body is still a body.
    bool hasBody() const { return _envelope.has_body(); }
    bool hasRequest() const { return _request && _request->has_body(); }

    /// Nothing when there is no body, or it is not a whole `Message`.
    template <class Message>
    std::optional<Message> body() const {
        return parse<Message>(&_envelope);
    }

    /// The request that this answers. Nothing when none was paired, or when it was sent compressed.
    template <class Message>
    std::optional<Message> request() const {
        return parse<Message>(_request);
    }

    /// The server's reason for a refusal, if it gave one.
    std::string detail() const { return body<DetailInfo>().value_or(DetailInfo()).msg(); }

private:
    template <class Message>
    static std::optional<Message> parse(const KROMessage* envelope) {
        return envelope && envelope->has_body() ? Net::parse<Message>(envelope->body()) : std::nullopt;
    }

    FrameType _type;
    const KROMessage& _envelope;
    const KROMessage* _request;
};

}  // namespace kro::Game::Model::Data
