#include <array>
#include <stdexcept>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "LocalServer/LocalServer.h"
#include "Model/Net/CCSocketX.h"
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

/// A connection to the game port that has sent the player's login. It is the game's own socket, which rides out the
/// signals that interrupt its calls, such as the fuzzer's alarm that times inputs out.
class GameConnection {
public:
    GameConnection(int port, const Testing::ProtocolClient& player) {
        if (!_socket.Connect("127.0.0.1", static_cast<std::uint16_t>(port)))
            throw std::runtime_error("the game port refuses connections");
        const int on = 1;
        setsockopt(_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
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

    /// A server that has hung up shows in `finish`.
    void send(std::string_view bytes) { _socket.Send(bytes.data(), static_cast<int>(bytes.size())); }

    /// Ends the sending side, and returns once the server has answered all and closed its side too.
    void finish() {
        shutdown(_socket, SHUT_WR);
        std::array<char, 4096> piece{};
        while (_socket.Recv(piece.data(), static_cast<int>(piece.size())) > 0) {
        }
    }

private:
    Game::Model::Data::CCSocketX _socket;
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
