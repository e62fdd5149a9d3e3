#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Tests/LocalServer/ServerFixture.h"

namespace kro::Testing {

using Clock = std::chrono::steady_clock;
using Server::ConnectionLimits;

double secondsSince(Clock::time_point start);

/// A client of its own making, as a player who writes one would have: a bare connection, from any loopback address.
std::unique_ptr<ProtocolClient> intruder(const std::string& webUrl, int port, const std::string& from = "127.0.0.1");

using Intruders = std::vector<std::unique_ptr<ProtocolClient>>;

/// The bytes of a form post as a bare client writes it, with `headers` (each ending in "\r\n") after its Host.
std::string formPost(const std::string& path, const std::string& form, const std::string& headers = {},
                     const std::string& host = "127.0.0.1");

/// Servers whose deadlines are a few seconds, and a real player to see whether the others shut him out.
class ServerConnections : public ServerFixture {
protected:
    explicit ServerConnections(const ConnectionLimits& limits = shortLimits()) { startServer(limits); }

    void startServer(const ConnectionLimits& limits);
    static ConnectionLimits shortLimits();

    /// The seconds that a real player takes to log in, on the web and then in the game.
    double secondsToLogIn(ProtocolClient& player, const std::string& name);
    /// The seconds that a web login takes, as a client without a cookie sends it; none when it goes unanswered.
    std::optional<double> secondsToLogInOnTheWeb();

    std::unique_ptr<ProtocolClient> intruder(int port, const std::string& from = "127.0.0.1") {
        return Testing::intruder(server->webUrl(), port, from);
    }

    /// A bare connection to the game port whose player has logged in on the web; gives the game login's result.
    int logIn(ProtocolClient& player, const std::string& name);

    int webPort = 0;
};

}  // namespace kro::Testing
