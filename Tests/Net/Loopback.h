#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>

#include "Model/Net/CCSocketX.h"
#include "Model/Net/Envelope.h"
#include "Model/Net/FrameCodec.h"
#include "Protocols/kro.pb.h"

namespace kro::Testing {

/// The server's end of a connection, worked by hand. It holds a free port and refuses connections until `listen`.
class Loopback {
public:
    using Socket = Game::Model::Data::CCSocketX;

    struct Request {
        FrameType type;
        KROMessage envelope;
    };

    Loopback() {
        sockaddr_in address{};
        socklen_t size = sizeof address;
        // Binding to port 0 lets the system pick a free one, so it has to be asked afterwards
        // which it was.
        require(_listener.Bind(0) && ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size) == 0);
        _port = ntohs(address.sin_port);
    }

    std::uint16_t port() const { return _port; }
    void listen(int backlog = 16) { require(_listener.Listen(backlog)); }
    void hangUp() { _peer.Close(); }

    /// Fails, rather than waits for ever, when the client never comes.
    void accept() {
        require(arrives(_listener));
        require(_listener.Accept(_peer));
        _frames.clear();
    }

    void write(std::string_view bytes) { require(_peer.Send(bytes.data(), static_cast<int>(bytes.size())) > 0); }

    // Returns one request and keeps what came with it for the next call, so the buffered frames
    // are tried before the socket. A request above 4096 bytes takes several rounds. Throws when
    // the client hangs up, as Recv then yields no bytes, and when the payload does not parse.
    Request read() {
        std::array<char, 4096> buffer;
        for (;;) {
            if (const auto frame = _frames.next())
                return {frame->type, Net::parse<KROMessage>(frame->payload).value()};
            // Likewise when the client sends nothing.
            require(arrives(_peer));
            const int count = _peer.Recv(buffer.data(), buffer.size());
            require(count > 0);
            _frames.append(std::string_view(buffer.data(), count));
        }
    }

private:
    // A hang-up also counts as an arrival, since poll reports it too; the Recv that follows tells
    // the two apart.
    static bool arrives(const Socket& socket) {
        constexpr int kPatienceMs = 10'000;
        pollfd incoming{socket, POLLIN, 0};
        return ::poll(&incoming, 1, kPatienceMs) == 1;
    }

    static void require(bool ok) {
        if (!ok)
            throw std::runtime_error("the loopback socket failed with " + std::to_string(Socket::GetLastError()));
    }

    Socket _listener{::socket(AF_INET, SOCK_STREAM, 0)};
    Socket _peer;
    Net::FrameReader _frames;
    std::uint16_t _port = 0;
};

}  // namespace kro::Testing
