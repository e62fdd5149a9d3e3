#pragma once

#include <atomic>
#include <string_view>
#include <thread>

#include "Model/Net/CCSocketX.h"

namespace kro::Game::Model::Data {

/// A socket that connects and receives on a thread of its own. That thread calls the handlers, so a class that
/// overrides them closes the socket before it is destroyed, and they themselves call neither `Connect` nor `Close`.
class CCAsyncSocketX : public CCSocketX {
public:
    virtual ~CCAsyncSocketX();

    /// Ends any connection and starts a new one, whose outcome comes through `OnConnected`. It does nothing while an
    /// earlier attempt is still under way.
    bool Connect(std::string_view host, std::uint16_t port);

    /// Ends the connection, or the attempt at one, without a report, and waits for the receive thread. It gives 0, or
    /// `kFailed` when there was no socket to close.
    int Close();

    /// Whether an attempt to connect has yet to report its outcome, or is reporting it.
    bool isConnecting() const { return _connectUnreported; }

protected:
    virtual void OnConnected(bool /*ok*/) {}
    /// False when the stream cannot be read on, which ends the connection as a lost one, with `OnClose`.
    virtual bool OnReceive(std::string_view /*bytes*/) { return true; }

    /// The peer or the network ended the connection, or what arrived could not be read on. Neither `Close` nor a
    /// failed write leads here.
    virtual void OnClose() {}

private:
    void recvfunc(const std::string& host, std::uint16_t port, const std::stop_token& quit);
    void receiveUntilClosed(const std::stop_token& quit);

    std::atomic<bool> _connectPending = false;
    // Unlike `_connectPending`, cleared only once `OnConnected` has returned.
    std::atomic<bool> _connectUnreported = false;
    std::jthread _receiveThread;
};

}  // namespace kro::Game::Model::Data
