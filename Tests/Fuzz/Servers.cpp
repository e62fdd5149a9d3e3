#include <array>
#include <stdexcept>
#include <system_error>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "LocalServer/LocalServer.h"
#include "Tests/Fuzz/ContentFolder.h"
#include "Tests/Fuzz/Targets.h"
#include "Tests/Support/ProtocolClient.h"

namespace kro::Fuzz {
namespace {

// The paths that the web server answers, and one that it does not; the first byte of a web input chooses one.
constexpr std::array kWebPaths{
    "/uptcfg",
    "/login",
    "/register",
    "/bindaccount",
    "/kw/userinfo",
    "/qihoo/user/get_info",
    "/turntable/rewards",
    "/turntable/roll",
    "/shareresult",
    "/chggoods",
    "/announce",
    "/report/rlog",
    "/nowhere",
};

/// Both local servers on a store of their own, with one player who has a web session. Each target has its own, so that
/// what one sends leaves the other's player alone; a fuzzer beside them has its own too, with its own ports.
struct Servers {
    Testing::TemporaryFolder folder;
    Server::LocalServer server{{.dataFolder = folder.path() / "server", .contentFolder = contentFolder(), .seed = 1}};
    Testing::ProtocolClient player{server.webUrl()};
    // Another account, so that the web inputs cannot end the player's session.
    Testing::ProtocolClient visitor{server.webUrl()};

    Servers() {
        player.webLogin("fuzz");
        visitor.webLogin("visitor");
    }
};

/// The fuzzer's alarm that times inputs out interrupts calls that wait, the more often the busier the machine.
template <class Call>
auto uninterrupted(Call call) {
    auto result = call();
    while (result < 0 && errno == EINTR)
        result = call();
    return result;
}

/// A connect that a signal interrupts goes on, and its outcome comes when the socket becomes writable.
bool connectTo(int socket, const sockaddr_in& address) {
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return true;
    if (errno != EINTR)
        return false;
    pollfd wait{socket, POLLOUT, 0};
    if (uninterrupted([&] { return poll(&wait, 1, -1); }) < 0)
        return false;
    int error = 0;
    socklen_t size = sizeof error;
    getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size);
    errno = error;
    return error == 0;
}

/// A connection to the game port that has sent the player's login.
class GameConnection {
public:
    GameConnection(int port, const Testing::ProtocolClient& player) : _socket(socket(AF_INET, SOCK_STREAM, 0)) {
        const sockaddr_in address{.sin_family = AF_INET,
                                  .sin_port = htons(static_cast<std::uint16_t>(port)),
                                  .sin_addr = {htonl(INADDR_LOOPBACK)}};
        const int on = 1;
        setsockopt(_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        if (!connectTo(_socket, address))
            throw std::system_error(errno, std::generic_category(), "the game port refuses connections");
        auto login = player.request<ReqUserLogin>();
        login.set_session_key(player.sessionKey());
        KROMessage envelope;
        Head& head = *envelope.mutable_head();
        head.set_version(0);
        head.set_sequence(1);
        head.set_timestamp(0);
        head.set_checksum(1);
        envelope.set_body(login.SerializeAsString());
        send(Net::encodeFrame(FrameType::UserLogin, envelope.SerializeAsString()));
    }
    ~GameConnection() { close(_socket); }
    GameConnection(const GameConnection&) = delete;
    GameConnection& operator=(const GameConnection&) = delete;

    void send(std::string_view bytes) {
        while (!bytes.empty()) {
            const auto sent = uninterrupted([&] { return ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL); });
            if (sent <= 0)
                return;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
    }

    /// Ends the sending side, and returns once the server has answered all and closed its side too.
    void finish() {
        shutdown(_socket, SHUT_WR);
        std::array<char, 4096> piece{};
        while (uninterrupted([&] { return recv(_socket, piece.data(), piece.size(), 0); }) > 0) {
        }
    }

private:
    int _socket;
};

}  // namespace

void sendToGamePort(std::string_view bytes) {
    static Servers servers;
    GameConnection connection(servers.server.gamePort(), servers.player);
    connection.send(bytes);
    connection.finish();
}

void postToWebPort(std::string_view bytes) {
    if (bytes.empty())
        return;
    static Servers servers;
    const char* path = kWebPaths[static_cast<unsigned char>(bytes[0]) % kWebPaths.size()];
    servers.visitor.post(path, std::string(bytes.substr(1)));
}

}  // namespace kro::Fuzz
