#include "LocalServer/Network/WebPort.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Engine/Base/Log.h"
#include "LocalServer/Network/AddressCounts.h"
#include "LocalServer/Network/OpenFiles.h"
#include "LocalServer/Network/PutOut.h"
#include "LocalServer/Network/RequestReader.h"
#include "LocalServer/Network/Shortage.h"
#include "LocalServer/Network/WebAnswers.h"
#include "LocalServer/Network/Workers.h"

namespace kro::Server {

namespace {

using Clock = std::chrono::steady_clock;
using Http::RequestReader;

// How soon the reception notices that the server stops.
constexpr auto kStopCheck = std::chrono::milliseconds(100);
// Connections accepted between two reads of the requests under way.
constexpr int kAcceptsPerTurn = 64;
// A client that is still sending when its request is refused reads the refusal only once it has sent the rest; closing
// on bytes unread would reset the connection and lose the refusal. So they are read and dropped until the client has
// been quiet for a moment, closes its side, or has had this long and this much.
constexpr auto kLingerQuiet = std::chrono::milliseconds(250);
constexpr auto kLingerLongest = std::chrono::seconds(2);
constexpr std::size_t kLingerBytes = 4 * 1024 * 1024;
constexpr std::size_t kReadPiece = 4096;
// So that one client who streams leaves the others their turn.
constexpr int kDropsPerTurn = 16;
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

void describe(const sockaddr* address, socklen_t length, std::string& ip, int& port) {
    std::array<char, NI_MAXHOST> host{};
    std::array<char, NI_MAXSERV> service{};
    if (getnameinfo(address, length, host.data(), host.size(), service.data(), service.size(),
                    NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host.data();
        port = std::atoi(service.data());
    }
}

using AddressOf = int (*)(int, sockaddr*, socklen_t*);

void describe(AddressOf addressOf, int socket, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (addressOf(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        describe(reinterpret_cast<sockaddr*>(&address), length, ip, port);
}

/// One client's connection, which reads its request as the bytes arrive, however slowly. A refused one lingers a moment
/// before it is closed. Closing it frees its place among its address's.
class Connection {
public:
    enum class Progress { Coming, Lingering, Whole, Over };

    Connection(int socket, std::string peer, AddressCounts& counts, Clock::time_point deadline)
        : _socket(socket), _peer(std::move(peer)), _counts(counts), _held(counts.count(_peer)), _deadline(deadline) {}

    /// Its place is free by the time the client sees it closed, so that one opened at once in its stead is let in.
    ~Connection() {
        _counts.leave(_peer);
        ::shutdown(_socket, SHUT_RDWR);
        close(_socket);
    }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int socket() const { return _socket; }
    const std::string& peer() const { return _peer; }
    /// How many connections its address has open now, itself among them.
    std::size_t held() const { return _held.load(std::memory_order_relaxed); }
    /// Whether the client has sent anything yet: part of a request, or one that was refused.
    bool heard() const { return _heard; }
    /// Of the request, and once it is refused, of its lingering.
    Clock::time_point deadline() const { return _deadline; }
    /// The request, once `receive` has found it whole.
    const Http::Request& request() const { return _reader.request(); }

    /// Takes what has arrived, without waiting; once the request is refused, drops it.
    Progress receive() {
        if (_lingerEnd)
            return drop();
        std::array<char, kReadPiece> piece{};
        const ssize_t received = recv(_socket, piece.data(), piece.size(), MSG_DONTWAIT);
        if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return Progress::Coming;
        if (received <= 0)
            return Progress::Over;
        _heard = true;
        switch (_reader.take({piece.data(), static_cast<std::size_t>(received)})) {
            case RequestReader::Progress::Coming: return Progress::Coming;
            case RequestReader::Progress::Continue:
                send(_socket, kContinue.data(), kContinue.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
                return Progress::Coming;
            case RequestReader::Progress::Whole: return Progress::Whole;
            case RequestReader::Progress::Refused: break;
        }
        return refuseWith(_reader.refusal());
    }

private:
    /// Sends the whole answer, which the socket's empty buffer takes at once, and then drops what the client still
    /// sends until it has read that answer.
    Progress refuseWith(std::string_view answer) {
        if (send(_socket, answer.data(), answer.size(), MSG_DONTWAIT | MSG_NOSIGNAL) < 0)
            return Progress::Over;
        ::shutdown(_socket, SHUT_WR);
        const auto now = Clock::now();
        _lingerEnd = now + kLingerLongest;
        _deadline = now + kLingerQuiet;
        return Progress::Lingering;
    }

    Progress drop() {
        std::array<char, kReadPiece> piece{};
        for (int each = 0; each < kDropsPerTurn; ++each) {
            const ssize_t received = recv(_socket, piece.data(), piece.size(), MSG_DONTWAIT);
            if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                return Progress::Lingering;
            if (received <= 0)
                return Progress::Over;
            _dropped += static_cast<std::size_t>(received);
            if (_dropped >= kLingerBytes)
                return Progress::Over;
            _deadline = std::min(*_lingerEnd, Clock::now() + kLingerQuiet);
        }
        return Progress::Lingering;
    }

    const int _socket;
    const std::string _peer;
    AddressCounts& _counts;
    const std::atomic<std::size_t>& _held;
    Clock::time_point _deadline;
    RequestReader _reader;
    bool _heard = false;
    /// Once the request is refused.
    std::optional<Clock::time_point> _lingerEnd;
    std::size_t _dropped = 0;
};

/// The one thread that accepts the connections and reads their requests, all of them at once, each by its deadline,
/// and hands on only the whole ones: a client that sends nothing, or a byte at a time, costs an open file and no
/// thread. What it refuses it answers at once, and closes once the client has taken the answer.
class Reception {
public:
    using Deliver = std::function<void(std::unique_ptr<Connection>)>;

    Reception(int listener, const ConnectionLimits& limits, AddressCounts& counts, const std::atomic<bool>& stopping,
              Deliver deliver)
        : _listener(listener), _limits(limits), _counts(counts), _stopping(stopping), _deliver(std::move(deliver)) {}

    ~Reception() { join(); }

    Reception(const Reception&) = delete;
    Reception& operator=(const Reception&) = delete;

    void start() {
        _thread = std::thread([this] { run(); });
    }

    /// Returns once the server stops, with the requests that have not come whole closed.
    void join() {
        if (_thread.joinable())
            _thread.join();
    }

private:
    void run() {
        while (!_stopping) {
            try {
                turn();
            } catch (const std::bad_alloc&) {
                // As when the files run out, the connections are given time to end, where going on at once would spin.
                logShortage("server: the web port is out of memory");
                _pollAgain = Clock::now() + _limits.acceptPause;
            }
        }
        _open.clear();
    }

    void turn() {
        const auto now = Clock::now();
        // A request not whole by its deadline is cut off unanswered, and a refused one has lingered long enough.
        std::erase_if(_open, [now](const auto& each) { return each->deadline() <= now; });
        if (now < _pollAgain) {
            std::this_thread::sleep_for(std::min<Clock::duration>(_pollAgain - now, kStopCheck));
            return;
        }
        const bool accepting = now >= _acceptAgain;
        // It looks for the stop this often, and while accepting is paused, wakes when the pause is over.
        auto wake = now + kStopCheck;
        if (!accepting)
            wake = std::min(wake, _acceptAgain);
        _watched.assign(1, pollfd{accepting ? _listener : -1, POLLIN, 0});
        for (const auto& each : _open) {
            _watched.push_back(pollfd{each->socket(), POLLIN, 0});
            wake = std::min(wake, each->deadline());
        }
        const auto timeout = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
        const int ready = poll(_watched.data(), _watched.size(), static_cast<int>(timeout));
        if (ready < 0) {
            // Out of kernel memory, or watching more connections than a lowered limit of open files allows: the
            // connections are given time to end, as when accepting runs out of files, where polling again at once
            // would spin. A signal only cuts the wait short.
            if (errno != EINTR)
                _pollAgain = now + _limits.acceptPause;
            return;
        }
        if (ready == 0)
            return;
        for (std::size_t each = 0; each < _open.size(); ++each) {
            if (_watched[1 + each].revents != 0)
                receive(_open[each]);
        }
        std::erase(_open, nullptr);
        if ((_watched.front().revents & POLLIN) != 0)
            acceptSome();
    }

    /// Leaves the connection empty once it has gone on or been closed.
    void receive(std::unique_ptr<Connection>& connection) {
        try {
            switch (connection->receive()) {
                case Connection::Progress::Coming:
                case Connection::Progress::Lingering: return;
                case Connection::Progress::Whole: _deliver(std::move(connection)); break;
                case Connection::Progress::Over: break;
            }
        } catch (const std::bad_alloc&) {
            logShortage("server: a web connection is closed for want of memory");
        }
        connection.reset();
    }

    void acceptSome() {
        const auto now = Clock::now();
        // A crowd that connects at once is taken a batch at a time, so that the requests under way are read meanwhile.
        for (int each = 0; each < kAcceptsPerTurn; ++each) {
            sockaddr_storage address{};
            socklen_t length = sizeof address;
            const int socket = accept4(_listener, reinterpret_cast<sockaddr*>(&address), &length, SOCK_CLOEXEC);
            if (socket < 0) {
                // Out of open files or kernel memory, the connection waits in the queue until some are freed.
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                    _acceptAgain = now + _limits.acceptPause;
                // One that has gone since the poll leaves the others their turn.
                if (errno == ECONNABORTED || errno == EINTR)
                    continue;
                return;
            }
            admit(socket, address, length, now + _limits.webRequestDeadline);
        }
    }

    /// Keeps the connection until its request has come, or closes it at once: a crowd from one address is kept as many
    /// at a time as the game port keeps of it, all of them within their share of the open files so that the game port
    /// keeps its own, and one that finds no memory is closed as well. When all the places are taken, a newcomer takes
    /// the place of a connection whose request has not come, if one is to be put out for it.
    void admit(int socket, const sockaddr_storage& address, socklen_t length, Clock::time_point deadline) {
        std::string peer;
        bool entered = false;
        try {
            int port = 0;
            describe(reinterpret_cast<const sockaddr*>(&address), length, peer, port);
            AddressCounts::Entry entry = _counts.enter(peer);
            if (entry == AddressCounts::Entry::AllFull && putOutFor(peer))
                entry = _counts.enter(peer);
            entered = entry == AddressCounts::Entry::Counted;
            if (!entered) {
                close(socket);
                return;
            }
            const int on = 1;
            setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            // Room first, so that the connection, once made, owns its socket and its place; doubled as a push would
            // double it, since room for one more each time would move all of them at each connection of a crowd.
            if (_open.size() == _open.capacity()) {
                _open.reserve(std::max<std::size_t>(2 * _open.capacity(), kAcceptsPerTurn));
                // So that watching them needs no memory either, which a turn might not find.
                _watched.reserve(1 + _open.capacity());
            }
            _open.push_back(std::make_unique<Connection>(socket, peer, _counts, deadline));
        } catch (const std::bad_alloc&) {
            logShortage("server: a web connection is closed for want of memory");
            if (entered)
                _counts.leave(peer);
            close(socket);
        }
    }

    /// Closes, unanswered, the connection whose place a newcomer from `peer` takes, as `whichToPutOut` chooses it, and
    /// says whether there was one.
    bool putOutFor(const std::string& peer) {
        const std::size_t newcomers = _counts.held(peer) + 1;
        // They are kept in the order they came.
        const auto chosen = whichToPutOut(_open.begin(), _open.end(), newcomers, [&](const auto& each) {
            return std::optional<Waiting>({each->peer() == peer ? newcomers : each->held(), each->heard()});
        });
        if (chosen == _open.end())
            return false;
        // Closing it frees its place.
        _open.erase(chosen);
        return true;
    }

    const int _listener;
    const ConnectionLimits _limits;
    AddressCounts& _counts;
    const std::atomic<bool>& _stopping;
    const Deliver _deliver;
    /// Only on the thread: the connections whose requests have not yet come whole, and the refused ones that linger.
    std::vector<std::unique_ptr<Connection>> _open;
    Clock::time_point _acceptAgain;
    /// Until then, after a poll that failed, nothing is watched.
    Clock::time_point _pollAgain;
    /// The listener, and then each of `_open`.
    std::vector<pollfd> _watched;
    std::thread _thread;
};

/// Listens on the address, or gives -1.
int listenOn(const std::string& address, int port) {
    const addrinfo hints{.ai_flags = AI_PASSIVE, .ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return -1;
    const std::unique_ptr<addrinfo, void (*)(addrinfo*)> owner(found, freeaddrinfo);
    for (const addrinfo* each = found; each != nullptr; each = each->ai_next) {
        // Non-blocking, so that a connection that is gone by the time it is accepted holds up neither the reading of
        // the others nor the server's stop.
        const int listener = socket(each->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (listener < 0)
            continue;
        // A server started again at once takes its port while the last one's connections linger in TIME_WAIT; a
        // second server listening on it is still refused, since the port is not shared.
        const int on = 1;
        setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // A crowd that arrives at once waits in the queue rather than being dropped to try again a second later.
        if (bind(listener, each->ai_addr, each->ai_addrlen) == 0 && ::listen(listener, SOMAXCONN) == 0)
            return listener;
        close(listener);
    }
    return -1;
}

}  // namespace

/// Serves one request on each connection. One thread receives every request whole, within its bounds and by its
/// deadline, and workers answer them: a client that sends its request a byte at a time, or a head without end, would
/// otherwise hold a worker and its memory.
class WebPort::HttpServer {
public:
    HttpServer(const std::string& address, int port, const ConnectionLimits& limits, Handler handler)
        : _listener(listenOn(address, port)),
          _handler(std::move(handler)),
          _counts(limits.connectionsPerAddress, withinOpenFiles(limits.webConnections, kWebShareOfFiles)),
          _workers(limits.webWorkers),
          _reception(_listener, limits, _counts, _stopping, [this](std::unique_ptr<Connection> request) {
              // One that no worker can take is closed unanswered, as it is dropped.
              _workers.enqueue([this, request = std::shared_ptr<const Connection>(std::move(request))] {
                  // One that comes whole, or a worker's turn, while the server stops is not begun: it is closed.
                  if (_stopping)
                      return;
                  Http::Answer answer = answerFor(request->request());
                  Http::write(request->socket(), answer);
              });
          }) {
        const std::string host = address.find(':') == std::string::npos ? address : '[' + address + ']';
        if (_listener < 0)
            throw std::runtime_error("cannot listen on " + host + ':' + std::to_string(port));
        std::string ip;
        describe(getsockname, _listener, ip, port);
        url = "http://" + host + ':' + std::to_string(port);
    }

    /// Once the port is in place, since a request may ask it for its address.
    void start() { _reception.start(); }

    ~HttpServer() {
        _stopping = true;
        // The reception hands the workers nothing more once it has ended.
        _reception.join();
        _workers.shutdown();
        close(_listener);
    }

    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    std::string url;

private:
    /// Throws `std::bad_alloc` when memory runs out, since an answer and a line that say so need memory too: the
    /// worker then closes the connection unanswered.
    Http::Answer answerFor(const Http::Request& request) const {
        try {
            return Http::answerTo(request, _handler);
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& fault) {
            engine::log::error("server: ", Http::view(request.target()), " failed: ", fault.what());
            return Http::empty(Http::http::status::internal_server_error);
        }
    }

    const int _listener;
    const Handler _handler;
    std::atomic<bool> _stopping = false;
    AddressCounts _counts;
    Workers _workers;
    // Last, so that it starts after and ends before all that it uses.
    Reception _reception;
};

std::string WebRequest::field(const std::string& name) const {
    const auto value = form.find(name);
    return value == form.end() ? std::string() : value->second;
}

WebPort::WebPort(const std::string& address, int port, const ConnectionLimits& limits, Handler handler)
    : _server(std::make_unique<HttpServer>(address, port, limits, std::move(handler))) {
    _server->start();
}

WebPort::~WebPort() = default;

const std::string& WebPort::url() const {
    return _server->url;
}

}  // namespace kro::Server
