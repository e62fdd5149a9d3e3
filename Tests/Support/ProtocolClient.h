#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Model/Net/Envelope.h"
#include "Model/Net/FrameCodec.h"
#include "Protocols/kro.pb.h"

namespace kro::Testing {

/// A frame from the game server, its body inflated.
struct ServerFrame {
    FrameType type = FrameType::None;
    KROMessage envelope;

    int code() const { return envelope.head().has_retcode() ? envelope.head().retcode() : -1; }

    /// The body; throws unless the result is 0 and the body is such a message.
    template <class Message>
    Message as() const {
        auto message = Net::parse<Message>(envelope.body());
        if (code() != 0 || !envelope.has_body() || !message)
            throw std::runtime_error("frame " + std::to_string(toNumber(type)) + " has result " +
                                     std::to_string(code()) + " and body \"" + envelope.body() + '"');
        return *message;
    }
};

/// A reply of the web server, inflated.
struct WebReply {
    std::string json;

    /// By a dotted path, where a number indexes an array ("rewards.0.amount"); empty or 0 when absent.
    std::string text(const std::string& path) const;
    int number(const std::string& path) const;
    int count(const std::string& arrayPath) const;
};

/// A player without a game: the web login and bare frames. Every call blocks until the server has answered, and
/// throws `std::runtime_error` when it cannot.
///
///     ProtocolClient rival(server.webUrl());
///     rival.logIn("rival");
///     auto inbox = rival.ask(FrameType::UserInbox, rival.request<ReqUserInbox>()).as<ResUserInbox>();
class ProtocolClient {
public:
    explicit ProtocolClient(std::string webUrl) : _webUrl(std::move(webUrl)) {}
    ~ProtocolClient() { disconnect(); }
    ProtocolClient(const ProtocolClient&) = delete;
    ProtocolClient& operator=(const ProtocolClient&) = delete;

    /// The web login, the connection and the game login in one.
    ResUserData logIn(const std::string& accountId, const std::string& language = "EN");
    /// Returns once the server has taken the player offline.
    void logOut();

    WebReply post(const std::string& path, const std::string& form = {});
    WebReply webLogin(const std::string& accountId, const std::string& language = "EN");
    /// The form of a web login as the game posts it.
    static std::string loginForm(const std::string& accountId, const std::string& language = "EN");
    /// To the game server that the web login named; from a loopback address of its own ("127.0.0.2") when one is
    /// given, as a player on another machine would.
    void connect(const std::string& from = {});
    ServerFrame gameLogin();
    void disconnect();

    /// A bare connection, as a client of one's own making would open it: from any loopback address to a loopback
    /// port. `open` makes the socket, `connectTo` connects it.
    void open(const std::string& from = "127.0.0.1");
    void connectTo(int port);

    const std::string& uid() const { return _uid; }
    const std::string& sessionKey() const { return _sessionKey; }
    /// The game port that the web login named.
    int gamePort() const { return _gamePort; }

    /// A request that has only its `user_id` filled in.
    template <class Request>
    Request request() const {
        Request request;
        request.set_user_id(_uid);
        return request;
    }

    /// Sends a request and gives its reply. Pushes that arrive meanwhile are kept.
    ServerFrame ask(FrameType type, const google::protobuf::MessageLite& request);
    ServerFrame ask(FrameType type, const std::string& body = {});
    /// Sends a request without waiting, and gives its sequence number.
    int send(FrameType type, const std::string& body = {});
    /// The bytes of the next request, unsent.
    std::string frameOf(FrameType type, const std::string& body = {});
    /// False when the server refuses the bytes before they are all out.
    bool sendBytes(std::string_view bytes);
    /// Sends what the socket takes without waiting, and gives that.
    std::size_t offer(std::string_view bytes);

    /// The own village, or another player's.
    ResUserData village(const std::string& uid = {});
    /// Says something on a channel: 1 the world, 2 the union.
    ServerFrame chat(int channel, const std::string& text);

    /// The oldest frame of that type that nothing has taken, among all that the server has sent so far.
    std::optional<ServerFrame> takePush(FrameType type);
    /// Waits until the server closes the connection.
    void awaitClose();
    /// Whether the server has sent something or closed the connection, without waiting.
    bool hasAnswered() const;
    /// What the server sends until it closes the connection, or none when it keeps it open that long.
    std::optional<std::string> untilClosed(std::chrono::milliseconds patience);
    bool closesWithin(std::chrono::milliseconds patience) { return untilClosed(patience).has_value(); }
    /// What the server sends up to and with `ending`, leaving what follows unread; none when the connection closes or
    /// stays silent that long first.
    std::optional<std::string> receiveThrough(std::string_view ending, std::chrono::milliseconds patience);
    /// Drops the bytes that have arrived unread, and gives how many they were.
    std::size_t dropArrived();
    /// The next frame that arrives, whatever it is; none when the connection has closed.
    std::optional<ServerFrame> receive();

private:
    /// Makes the socket, with a patience that only a hung server exhausts.
    void makeSocket(int family);
    void bindTo(const std::string& from);

    std::string _webUrl;
    std::string _cookie;
    std::string _uid;
    std::string _sessionKey;
    std::string _gameHost;
    int _gamePort = 0;
    int _socket = -1;
    int _sequence = 0;
    Net::FrameReader _reader;
    Net::BodyCodec _codec;
    std::deque<ServerFrame> _pushes;
};

}  // namespace kro::Testing
