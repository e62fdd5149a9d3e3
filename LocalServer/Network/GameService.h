#pragma once

#include "LocalServer/Network/Backend.h"
#include "LocalServer/Network/GamePort.h"
#include "LocalServer/Network/Pace.h"
#include "LocalServer/Requests/Router.h"

namespace kro::Server {

/// The game server: envelopes, logins, and who is on which connection.
class GameService final : private GamePort::Listener {
public:
    GameService(Backend& backend, const Options& options);

    GamePort& port() { return _port; }

    void push(const Push& push);
    void disconnect(const std::string& uid);

    /// The next requests of that type are answered with the code or, without one, not at all.
    void intercept(FrameType type, std::optional<int> code, int times);
    std::vector<SeenRequest> requests(FrameType type) const;

private:
    std::optional<std::string> onFrame(ConnectionId connection, const Net::Frame& frame) override;
    void onClosed(ConnectionId connection) override;

    /// None for a request that is to be ignored.
    std::optional<Reply> answer(ConnectionId connection, FrameType type, const std::string& body);
    Reply logIn(ConnectionId connection, const std::string& body);
    Reply serve(ConnectionId connection, FrameType type, const std::string& body);
    std::string frameOf(FrameType type, int sequence, const Reply& reply);

    /// Empty before the login.
    std::string uidOn(ConnectionId connection) const;
    void signOut(ConnectionId connection);

    Backend& _backend;
    const bool _keepsRequests;
    const Router _router;
    Net::BodyCodec _codec;
    std::map<std::string, ConnectionId> _connections;
    std::map<FrameType, std::deque<std::optional<int>>> _interceptions;
    std::vector<SeenRequest> _requests;
    /// A player says a line a second on the whole, and five at once after a pause; the rest are refused.
    Pace _saidLines{std::chrono::seconds(1), 5};
    /// A player hears ten lines a second, and ten at once, well within the thirty frames a second that the game
    /// handles; the rest pass him by.
    Pace _heardLines{std::chrono::milliseconds(100), 10};
    // Last, so that its thread starts after and ends before all that it uses.
    GamePort _port;
};

}  // namespace kro::Server
