/*
 * Plays the part of a game client over plain blocking sockets. A web login stores the user id, the
 * session key and the game address, which the connection and then the game login use. A request
 * goes out as a numbered, compressed envelope, and `ask` reads frames until one carries that
 * number, putting the others aside for `takePush`. The raw calls lower down read the socket
 * directly, past the frame reader, so bytes they take never become frames.
 */
#include "Tests/Support/ProtocolClient.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <sstream>

#include <arpa/inet.h>
#include <boost/property_tree/json_parser.hpp>
#include <httplib.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Engine/Base/Clock.h"
#include "Engine/Base/Text.h"

namespace kro::Testing {

namespace {

// Only a hung server takes this long, even on a loaded machine.
constexpr int kPatienceSeconds = 120;

boost::property_tree::ptree treeOf(const std::string& json) {
    std::istringstream stream(json);
    boost::property_tree::ptree tree;
    boost::property_tree::read_json(stream, tree);
    return tree;
}

// Walks one step of the path at a time. Array elements have empty keys in a property tree, so they
// are matched by a running index: in "rewards.0.amount" the key "rewards" matches by name, "0"
// matches the first unnamed child, and "amount" is looked up inside it. A missing step gives an
// empty tree, hence empty text and a count of 0. An empty path gives the root.
boost::property_tree::ptree nodeAt(const std::string& json, const std::string& path) {
    const auto root = treeOf(json);
    const auto* node = &root;
    std::istringstream steps(path);
    for (std::string step; std::getline(steps, step, '.');) {
        int index = 0;
        const auto child = std::find_if(node->begin(), node->end(), [&](const auto& member) {
            return step == (member.first.empty() ? std::to_string(index++) : member.first);
        });
        if (child == node->end())
            return {};
        node = &child->second;
    }
    return *node;
}

}  // namespace

std::string WebReply::text(const std::string& path) const {
    return nodeAt(json, path).data();
}

int WebReply::number(const std::string& path) const {
    return engine::toInt(text(path));
}

int WebReply::count(const std::string& arrayPath) const {
    return static_cast<int>(nodeAt(json, arrayPath).size());
}

// The order is fixed: the connection needs the host and port from the web login, and the game
// login needs its session key. A result other than 0 throws in `as`.
ResUserData ProtocolClient::logIn(const std::string& accountId, const std::string& language) {
    webLogin(accountId, language);
    connect();
    return gameLogin().as<ResUserData>();
}

void ProtocolClient::logOut() {
    auto logout = request<ReqUserLogout>();
    logout.set_reason(0);
    // Waiting for the reply before hanging up makes sure the server has handled the logout.
    ask(FrameType::UserLogout, logout);
    disconnect();
}

WebReply ProtocolClient::post(const std::string& path, const std::string& form) {
    httplib::Client client(_webUrl);
    client.set_read_timeout(kPatienceSeconds);
    const auto response = client.Post(path, {{"Cookie", _cookie}}, form, "application/x-www-form-urlencoded");
    if (!response)
        throw std::runtime_error("no answer to " + path);
    // Keeps only the name and value: "a=b; Path=/" becomes "a=b", and without a semicolon the
    // whole text stays. A reply that sets no cookie leaves the earlier one in use for the next
    // post.
    if (const std::string cookie = response->get_header_value("Set-Cookie"); !cookie.empty())
        _cookie = cookie.substr(0, cookie.find(';'));
    return {response->body};
}

std::string ProtocolClient::loginForm(const std::string& accountId, const std::string& language) {
    return engine::concat("aid=", accountId, "&pwd=", accountId, "&pid=0&sid=0&did=", accountId,
                          "&passtype=0&autoregister=1&lang=", language);
}

WebReply ProtocolClient::webLogin(const std::string& accountId, const std::string& language) {
    const WebReply reply = post("/login", loginForm(accountId, language));
    _uid = reply.text("uid");
    _sessionKey = reply.text("session_key");
    _gameHost = reply.text("gamehost");
    _gamePort = reply.number("gameport");
    return reply;
}

void ProtocolClient::connect(const std::string& from) {
    // Ends any earlier connection first, so that its descriptor, half-read bytes and pushes don't
    // carry over.
    disconnect();
    const addrinfo hints{.ai_socktype = SOCK_STREAM};
    addrinfo* address = nullptr;
    if (getaddrinfo(_gameHost.c_str(), std::to_string(_gamePort).c_str(), &hints, &address) != 0)
        throw std::runtime_error("unknown game host \"" + _gameHost + '"');
    // Frees the address list on every way out, the throws below included.
    const std::unique_ptr<addrinfo, void (*)(addrinfo*)> owner(address, freeaddrinfo);

    makeSocket(address->ai_family);
    // The source address has to be bound before connecting; otherwise the system picks one.
    if (!from.empty())
        bindTo(from);
    if (::connect(_socket, address->ai_addr, address->ai_addrlen) != 0)
        throw std::runtime_error("the game port refuses connections");
}

void ProtocolClient::open(const std::string& from) {
    disconnect();
    makeSocket(AF_INET);
    bindTo(from);
}

void ProtocolClient::bindTo(const std::string& from) {
    // The port stays 0, which lets the system choose a free one.
    sockaddr_in address{.sin_family = AF_INET};
    if (inet_pton(AF_INET, from.c_str(), &address.sin_addr) != 1 ||
        bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot send from " + from);
}

void ProtocolClient::connectTo(int port) {
    // Network byte order, as the socket call expects; the cast keeps the low 16 bits of the port.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    if (::connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot connect to port " + std::to_string(port));
}

void ProtocolClient::makeSocket(int family) {
    _socket = socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_socket < 0)
        throw std::runtime_error("cannot make a socket");
    // Sets the limit for a single blocking read or write. A read that runs into it fails with
    // EAGAIN, which `receive` turns into an exception.
    const timeval patience{.tv_sec = kPatienceSeconds};
    const int on = 1;
    setsockopt(_socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    setsockopt(_socket, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    // Small frames go out at once instead of waiting to be merged with later ones.
    setsockopt(_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

ServerFrame ProtocolClient::gameLogin() {
    auto login = request<ReqUserLogin>();
    login.set_session_key(_sessionKey);
    return ask(FrameType::UserLogin, login);
}

void ProtocolClient::disconnect() {
    if (_socket >= 0)
        close(_socket);
    // Marks the socket as closed, so that a second call, such as the destructor's after `logOut`,
    // doesn't close a descriptor number that may since belong to something else.
    _socket = -1;
    // Part of a frame from the old connection would otherwise be joined to the first bytes of the
    // next one. `_sequence` is not reset, so numbers go on rising across connections.
    _reader.clear();
    _pushes.clear();
}

ServerFrame ProtocolClient::ask(FrameType type, const google::protobuf::MessageLite& request) {
    return ask(type, Net::serialize(request).value());
}

ServerFrame ProtocolClient::ask(FrameType type, const std::string& body) {
    const int sequence = send(type, body);
    while (auto frame = receive()) {
        // If request 5 is answered after a push with another number, the push is queued here and
        // the loop goes on until the frame numbered 5 arrives.
        if (frame->envelope.head().sequence() == sequence)
            return *frame;
        _pushes.push_back(std::move(*frame));
    }
    throw std::runtime_error(engine::concat("the connection closed before the reply to ", type));
}

int ProtocolClient::send(FrameType type, const std::string& body) {
    sendBytes(frameOf(type, body));
    // `frameOf` has just raised the counter, so this is the number of the frame sent above. A
    // failed send isn't reported here: it shows when the reply is read.
    return _sequence;
}

std::string ProtocolClient::frameOf(FrameType type, const std::string& body) {
    KROMessage envelope;
    Head& head = *envelope.mutable_head();
    head.set_version(0);
    // Raised before use, so building a frame uses up a number even if it is never sent.
    head.set_sequence(++_sequence);
    head.set_timestamp(static_cast<int>(engine::Clock::calendarSeconds()));
    head.set_checksum(1);
    envelope.set_body(body);
    // Works on the finished envelope, so it has to come after the body is set and before the
    // envelope is serialized.
    _codec.compress(envelope);
    return Net::encodeFrame(type, envelope.SerializeAsString());
}

bool ProtocolClient::sendBytes(std::string_view bytes) {
    // A server that has hung up shows in the next read.
    while (!bytes.empty()) {
        // May take only part of the bytes, hence the loop. The flag makes a closed peer an error
        // result instead of a SIGPIPE that would end the process.
        const auto sent = ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

std::size_t ProtocolClient::offer(std::string_view bytes) {
    // Gives 0 both when the socket's buffer is full and when the send fails.
    const auto sent = ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    return sent > 0 ? static_cast<std::size_t>(sent) : 0;
}

ResUserData ProtocolClient::village(const std::string& uid) {
    ReqUserData request;
    request.set_user_id(uid.empty() ? _uid : uid);
    return ask(FrameType::UserData, request).as<ResUserData>();
}

ServerFrame ProtocolClient::chat(int channel, const std::string& text) {
    ReqChat request;
    ChatInfo& line = *request.mutable_info();
    line.set_type(channel);
    line.set_user_id(_uid);
    line.set_user_name("");
    line.set_message(text);
    return ask(FrameType::Chat, request);
}

std::optional<ServerFrame> ProtocolClient::takePush(FrameType type) {
    // Whatever was sent before arrives before this reply.
    ask(FrameType::HeartBeat);
    // `ask` appends at the back, so the first match from the front is the oldest.
    const auto push = std::ranges::find(_pushes, type, &ServerFrame::type);
    if (push == _pushes.end())
        return std::nullopt;
    // Moved out first, since erasing ends the life of the element.
    ServerFrame frame = std::move(*push);
    _pushes.erase(push);
    return frame;
}

void ProtocolClient::awaitClose() {
    // Frames that arrive on the way are dropped, and a server that stays silent until the read
    // limit makes `receive` throw.
    while (receive()) {
    }
}

bool ProtocolClient::hasAnswered() const {
    pollfd watched{_socket, POLLIN, 0};
    // A timeout of 0 returns at once. A closed connection counts as readable too.
    return poll(&watched, 1, 0) > 0;
}

std::optional<std::string> ProtocolClient::untilClosed(std::chrono::milliseconds patience) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + patience;
    std::string sent;
    std::array<char, 4096> piece;
    for (auto now = Clock::now();; now = Clock::now()) {
        pollfd watched{_socket, POLLIN, 0};
        // Rounds up, so that a last 0.4 ms waits 1 ms instead of spinning on a zero timeout. The
        // lower bound of zero matters because a negative timeout would make poll wait forever;
        // past the deadline it gives one last look without waiting.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(std::max(until - now, Clock::duration()));
        if (poll(&watched, 1, static_cast<int>(left.count())) > 0) {
            const auto received = recv(_socket, piece.data(), piece.size(), 0);
            // A reset connection counts as closed, just like an orderly end.
            if (received <= 0)
                return sent;
            sent.append(piece.data(), static_cast<std::size_t>(received));
        }
        if (now >= until)
            return std::nullopt;
    }
}

std::optional<std::string> ProtocolClient::receiveThrough(std::string_view ending, std::chrono::milliseconds patience) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + patience;
    std::string received;
    std::array<char, 4096> piece;
    for (auto now = Clock::now(); now < until; now = Clock::now()) {
        pollfd watched{_socket, POLLIN, 0};
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now);
        if (poll(&watched, 1, static_cast<int>(left.count())) <= 0)
            continue;
        // Only looks at the bytes, leaving them in the socket until it is known how many belong to
        // the result.
        const auto peeked = recv(_socket, piece.data(), piece.size(), MSG_PEEK);
        if (peeked <= 0)
            return std::nullopt;
        // Only the bytes up to the ending are taken; the ending may have begun in an earlier piece.
        const std::string seen = received + std::string(piece.data(), static_cast<std::size_t>(peeked));
        // Steps back by the length of the ending to catch one split between pieces. With 10 bytes
        // received, the last two "EN", and "D" next, a search for "END" starts at 7 and finds it
        // at 8, so 8 + 3 - 10 = 1 byte is taken.
        const std::size_t found = seen.find(ending, received.size() - std::min(received.size(), ending.size()));
        const std::size_t taken =
            found == std::string::npos ? seen.size() - received.size() : found + ending.size() - received.size();
        if (recv(_socket, piece.data(), taken, 0) != static_cast<ssize_t>(taken))
            return std::nullopt;
        received.append(piece.data(), taken);
        if (found != std::string::npos)
            return received;
    }
    return std::nullopt;
}

std::size_t ProtocolClient::dropArrived() {
    std::size_t total = 0;
    std::array<char, 64 * 1024> piece;
    // Ends when nothing more is waiting or the connection has closed. Bytes already handed to
    // `_reader` are neither dropped nor counted.
    for (ssize_t received = 0; (received = recv(_socket, piece.data(), piece.size(), MSG_DONTWAIT)) > 0;)
        total += static_cast<std::size_t>(received);
    return total;
}

std::optional<ServerFrame> ProtocolClient::receive() {
    for (;;) {
        // Buffered frames come first: one read can bring several frames, and one frame can need
        // several reads.
        if (const auto frame = _reader.next()) {
            ServerFrame received{frame->type};
            if (!Net::parse(received.envelope, frame->payload) || !_codec.inflate(received.envelope))
                throw std::runtime_error("the server sent a malformed envelope");
            return received;
        }
        std::array<char, 4096> piece;
        // Zero means an orderly close, and errno is meaningless then, so it is consulted only for
        // negative results. EAGAIN is the read limit running out, EINTR just tries again, and any
        // other error counts as closed.
        const auto size = recv(_socket, piece.data(), piece.size(), 0);
        if (size > 0)
            _reader.append({piece.data(), static_cast<std::size_t>(size)});
        else if (size < 0 && errno == EAGAIN)
            throw std::runtime_error("the server stays silent");
        else if (size == 0 || errno != EINTR)
            return std::nullopt;
    }
}

}  // namespace kro::Testing
