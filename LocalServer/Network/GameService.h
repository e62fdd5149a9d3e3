#pragma once

#include <set>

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
    /// The next requests of that type are dealt with at once, and their replies kept back until `release`.
    void hold(FrameType type, int times);
    /// Sends the replies kept back for requests of that type, oldest first, and keeps none back any more.
    void release(FrameType type);

private:
    std::optional<std::string> onFrame(ConnectionId connection, const Net::Frame& frame) override;
    void onClosed(ConnectionId connection) override;

    /// None for a request that is to be ignored.
    std::optional<Reply> answer(ConnectionId connection, FrameType type, const std::string& body);
    Reply logIn(ConnectionId connection, const std::string& body);
    Reply serve(ConnectionId connection, FrameType type, const std::string& body);
    std::string frameOf(FrameType type, int sequence, const Reply& reply);
    /// False when the listener has heard enough lines of late, in all or from the speaker's address.
    bool mayHear(const Push& line);
    /// False, holding the notice back, when one of its kind has just gone to the player. One that goes covers its
    /// twin held back.
    bool mayNotify(const Push& notice);
    /// Sends the notices held back from the player that may go now.
    void sendHeldNotices(const std::string& uid);

    /// Empty before the login.
    std::string uidOn(ConnectionId connection) const;
    /// Empty for a player who is not connected. On the port's thread only.
    std::string addressOf(const std::string& uid) const;
    void signOut(ConnectionId connection);

    Backend& _backend;
    const bool _keepsRequests;
    const Router _router;
    Net::BodyCodec _codec;
    std::map<std::string, ConnectionId> _connections;
    std::map<FrameType, std::deque<std::optional<int>>> _interceptions;
    std::vector<SeenRequest> _requests;
    struct HeldReply {
        ConnectionId connection;
        FrameType request;
        std::string frame;
    };
    std::map<FrameType, int> _holds;
    std::vector<HeldReply> _heldReplies;
    /// A player says a line a second on the whole, and five at once after a pause; the rest are refused.
    Pace _saidLines{std::chrono::seconds(1), 5};
    /// A player hears ten lines a second, and ten at once, well within the thirty frames a second that the game
    /// handles; the rest pass him by.
    Pace _heardLines{std::chrono::milliseconds(100), 10};
    /// The players of one address take half of those lines at most, so that a crowd of accounts on one machine
    /// leaves the others' lines room to reach him. Ten at once still let a few players at one machine or behind one
    /// router be heard whole.
    Pace _heardFromOneAddress{std::chrono::milliseconds(200), 10};
    /// A notice only has the game fetch something again, so one of each kind a second tells a player all. Those
    /// between wait for his next request, each kind once; the server has no timers.
    Pace _notices{std::chrono::seconds(1), 1};
    std::map<std::string, std::set<std::string>> _heldNotices;
    // Last, so that its thread starts after and ends before all that it uses.
    GamePort _port;
};

}  // namespace kro::Server
