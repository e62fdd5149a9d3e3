#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "LocalServer/Network/ConnectionLimits.h"
#include "Model/Net/FrameCodec.h"

namespace kro::Server {

using ConnectionId = std::uint64_t;

/// The game server's sockets, on a thread of their own.
class GamePort {
public:
    /// Called on the port's thread.
    class Listener {
    public:
        /// Gives the bytes to answer with, which go ahead of anything sent meanwhile; none closes the connection.
        virtual std::optional<std::string> onFrame(ConnectionId connection, const Net::Frame& frame) = 0;
        virtual void onClosed(ConnectionId connection) = 0;

    protected:
        ~Listener() = default;
    };

    /// Listens on a free port, or throws `std::runtime_error`.
    GamePort(const std::string& address, const ConnectionLimits& limits, Listener& listener);
    ~GamePort();

    int number() const;

    /// The connection's peer, as a plain address ("127.0.0.2"); empty once it has closed. Only for the listener's
    /// calls, on the port's thread, where the connections live.
    std::string addressOf(ConnectionId connection) const;

    /// These are for any thread, and take effect in the order of the calls.
    void send(ConnectionId connection, std::string bytes);
    void close(ConnectionId connection);
    /// The connection has logged in: from now on only silence closes it.
    void admit(ConnectionId connection);
    /// The connection's login was put off, and it has another login deadline to try again in.
    void extendLogin(ConnectionId connection);
    void closeAll();
    void setListening(bool listening);

    /// Returns once the calls so far have taken effect. Not for the port's own thread, nor under a lock that the
    /// listener takes.
    void flush();

private:
    class Connection;
    struct Sockets;
    std::unique_ptr<Sockets> _sockets;
};

}  // namespace kro::Server
