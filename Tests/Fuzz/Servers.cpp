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

/// Both local servers on a store of their own, with one player who has a web session. Each target has its own, so that
/// what one sends leaves the other's player alone; a fuzzer beside them has its own too, with its own ports. The game
/// port's target makes them afresh for each input.
struct GameServer {
    Testing::TemporaryFolder folder;
    Server::LocalServer server{{.dataFolder = folder.path() / "server", .contentFolder = contentFolder(), .seed = 1}};
    Testing::ProtocolClient player{server.webUrl()};

    GameServer() { player.webLogin("fuzz"); }
};

/// The same with another account, so that the web inputs cannot end the player's session.
struct Servers : GameServer {
    Testing::ProtocolClient visitor{server.webUrl()};

    Servers() { visitor.webLogin("visitor"); }
};

/// A connection to one of the ports. It is the game's own socket, which rides out the signals that interrupt its calls,
/// such as the fuzzer's alarm that times inputs out.
class Connection {
public:
    explicit Connection(int port) {
        if (!_socket.Connect("127.0.0.1", static_cast<std::uint16_t>(port)))
            throw std::runtime_error("the port refuses connections");
        const int on = 1;
        setsockopt(_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }

    /// A server that has hung up shows in `finish`.
    void send(std::string_view bytes) { _socket.Send(bytes.data(), static_cast<int>(bytes.size())); }

    /// Ends the sending side, so that a request cut short ends at once rather than at its deadline, and returns once
    /// the server has answered all and closed its side too.
    void finish() {
        shutdown(_socket, SHUT_WR);
        std::array<char, 4096> piece{};
        while (_socket.Recv(piece.data(), static_cast<int>(piece.size())) > 0) {
        }
    }

private:
    Game::Model::Data::CCSocketX _socket;
};

std::string gameLoginOf(const Testing::ProtocolClient& player) {
    auto login = player.request<ReqUserLogin>();
    login.set_session_key(player.sessionKey());
    KROMessage envelope;
    Head& head = *envelope.mutable_head();
    head.set_version(0);
    head.set_sequence(1);
    head.set_timestamp(0);
    head.set_checksum(1);
    envelope.set_body(login.SerializeAsString());
    return Net::encodeFrame(FrameType::UserLogin, envelope.SerializeAsString());
}

}  // namespace

void sendToGamePort(std::string_view bytes) {
    // Each input meets servers of its own, whose player has just logged in, and they end with it: what the server does
    // once the connection has closed, such as letting its player go, shows in the input that caused it. So an input
    // that fails once fails again alone, whatever came before it.
    const GameServer servers;
    Connection connection(servers.server.gamePort());
    connection.send(gameLoginOf(servers.player));
    connection.send(bytes);
    connection.finish();
}

void sendToWebPort(std::string_view bytes) {
    static Servers servers;
    static const int port = std::stoi(servers.server.webUrl().substr(servers.server.webUrl().rfind(':') + 1));
    // The fuzzer cannot guess a session, so a placeholder stands for the visitor's, and the handlers behind a login
    // are reached too.
    static const std::string session = servers.visitor.uid() + '.' + servers.visitor.sessionKey();
    constexpr std::string_view kSessionPlaceholder = "SESSION";
    std::string request(bytes);
    for (auto found = request.find(kSessionPlaceholder); found != std::string::npos;
         found = request.find(kSessionPlaceholder, found + session.size()))
        request.replace(found, kSessionPlaceholder.size(), session);
    Connection connection(port);
    connection.send(request);
    connection.finish();
}

}  // namespace kro::Fuzz
