#include "Model/Net/CCAsyncSocketX.h"

#include <array>
#include <system_error>

#include "Model/Net/DataLog.h"

namespace kro::Game::Model::Data {
namespace {

constexpr std::size_t kLongestHost = 255;
constexpr int kReadSize = 4096;

}  // namespace

CCAsyncSocketX::~CCAsyncSocketX() {
    LOG("close:~CCAsyncSocketX");
    Close();
}

bool CCAsyncSocketX::Connect(std::string_view host, std::uint16_t port) {
    if (_connectPending)
        return true;
    Close();
    _connectPending = true;
    _connectUnreported = true;
    try {
        _receiveThread = std::jthread([this, port, host = std::string(host.substr(0, kLongestHost))](
                                          const std::stop_token& quit) { recvfunc(host, port, quit); });
    } catch (const std::system_error&) {
        // Left pending, the attempt would never end and would block every later one.
        _connectPending = false;
        OnConnected(false);
        _connectUnreported = false;
    }
    return true;
}

int CCAsyncSocketX::Close() {
    _receiveThread.request_stop();
    const int result = CCSocketX::Close();
    if (_receiveThread.joinable())
        _receiveThread.join();

    // The thread may have made its socket only just now.
    CCSocketX::Close();
    return result;
}

void CCAsyncSocketX::recvfunc(const std::string& host, std::uint16_t port, const std::stop_token& quit) {
    const bool connected = CCSocketX::Connect(host, port, quit);

    // Cleared before the report, so that whoever hears of a failure can try again at once.
    _connectPending = false;
    if (!quit.stop_requested())
        OnConnected(connected);
    _connectUnreported = false;
    if (connected)
        receiveUntilClosed(quit);
    LOG("network thread exit");
}

void CCAsyncSocketX::receiveUntilClosed(const std::stop_token& quit) {
    std::array<char, kReadSize> buffer;
    while (!quit.stop_requested()) {
        const int count = Recv(buffer.data(), kReadSize);
        const bool received = count > 0;
        if (received && OnReceive(std::string_view(buffer.data(), count)))
            continue;
        // When the socket is closed already, this side ended the connection and knows it.
        if (CCSocketX::Close() == 0) {
            LOG(received ? "close:the stream cannot be read on" : "close:select > 0 but recv <= 0");
            OnClose();
        }
        return;
    }
}

}  // namespace kro::Game::Model::Data
