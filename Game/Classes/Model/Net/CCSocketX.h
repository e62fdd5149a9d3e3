#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>

namespace kro::Game::Model::Data {

/// One blocking IPv4 stream socket. Several threads may use it at once: `Close` wakes whichever of them are waiting,
/// and the descriptor itself is closed when the last of them has let go of it.
class CCSocketX {
public:
    static constexpr int kNoDescriptor = -1;
    static constexpr int kFailed = -1;
    static constexpr int kTimedOut = -2;

    /// Takes over a descriptor, which counts as not connected.
    explicit CCSocketX(int descriptor = kNoDescriptor);
    CCSocketX& operator=(int descriptor);
    operator int() const;

    /// Connects to a dotted address or a host name, in place of any earlier connection. It gives up on `stop`.
    bool Connect(const std::string& host, std::uint16_t port, const std::stop_token& stop = {});

    /// Gives 0, or `kFailed` when there was nothing to close.
    int Close();

    /// Writes everything and gives its length. It gives `kTimedOut` when the socket does not become writable within a
    /// minute, and `kFailed` when it is not connected or a write fails, which closes it.
    int Send(const char* data, int length, int flags = 0);

    /// Waits for bytes and gives their number: 0 at the end of the stream, `kFailed` on an error.
    int Recv(char* buffer, int size, int flags = 0);

    /// Binds to the port on every interface.
    bool Bind(std::uint16_t port);
    bool Listen(int backlog);

    /// Waits for a connection and hands it to `other`. `address` receives the peer's, in dotted form.
    bool Accept(CCSocketX& other, std::string* address = nullptr);

    static int GetLastError();

    /// BSD sockets need neither setting up nor cleaning up.
    static int Init() { return 0; }
    static int Clean() { return 0; }

private:
    struct Descriptor;
    using SharedDescriptor = std::shared_ptr<Descriptor>;

    SharedDescriptor adopt(int descriptor);
    SharedDescriptor current() const;
    int closeIfCurrent(const SharedDescriptor& descriptor);

    mutable std::mutex _mutex;
    SharedDescriptor _descriptor;
};

}  // namespace kro::Game::Model::Data
