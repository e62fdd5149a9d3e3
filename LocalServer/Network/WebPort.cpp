#include "LocalServer/Network/WebPort.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include <httplib.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

namespace kro::Server {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kLongestBody = 64 * 1024;
// A request's line and headers, bounded as web servers bound them; the game's own take a few hundred bytes.
constexpr std::size_t kLongestHead = 16 * 1024;
constexpr std::size_t kMostHeaderLines = 100;
// A reply that the client does not take within this long is given up.
constexpr auto kWriteTimeout = std::chrono::seconds(5);
// How soon the reception, and a worker that waits for a slow client to take its answer, notice that the server stops.
constexpr auto kStopCheck = std::chrono::milliseconds(100);
// Connections accepted between two reads of the requests under way.
constexpr int kAcceptsPerTurn = 64;
// The whole answers to a request that is refused before it has come whole: one that is not written as requests are,
// a head beyond those bounds, and a body announced longer than the longest.
constexpr std::string_view kMalformed = "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
constexpr std::string_view kHeadTooLarge =
    "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
constexpr std::string_view kBodyTooLarge =
    "HTTP/1.1 413 Payload Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
constexpr int kOk = 200;
constexpr int kBadRequest = 400;
constexpr int kNotFound = 404;
const std::string kCookiePrefix = "session=";

std::string sessionIn(const std::string& cookies) {
    const auto start = cookies.find(kCookiePrefix);
    if (start == std::string::npos)
        return {};
    const std::string rest = cookies.substr(start + kCookiePrefix.size());
    return rest.substr(0, rest.find(';'));
}

/// "name:80" and "[::1]:80" without their ports and brackets.
std::string hostIn(const std::string& header) {
    return header.starts_with('[') ? header.substr(1, header.find(']') - 1) : header.substr(0, header.find(':'));
}

WebRequest read(const httplib::Request& request) {
    httplib::Params form;
    httplib::detail::parse_query_text(request.body, form);
    return {request.path,
            {form.begin(), form.end()},
            hostIn(request.get_header_value("Host")),
            sessionIn(request.get_header_value("Cookie"))};
}

/// The library limits only a body that is plain and announces its length.
httplib::Server::HandlerResponse refuseUnboundedBody(const httplib::Request& request, httplib::Response& response) {
    if (request.has_header("Content-Length") && !request.has_header("Transfer-Encoding") &&
        !request.has_header("Content-Encoding"))
        return httplib::Server::HandlerResponse::Unhandled;
    response.status = kBadRequest;
    return httplib::Server::HandlerResponse::Handled;
}

std::string gzipped(const std::string& text) {
    std::string bytes;
    httplib::detail::gzip_compressor().compress(text.data(), text.size(), /*last=*/true,
                                                [&](const char* piece, std::size_t size) {
                                                    bytes.append(piece, size);
                                                    return true;
                                                });
    return bytes;
}

void write(const WebResponse& answer, httplib::Response& response) {
    if (!answer.session.empty())
        response.set_header("Set-Cookie", kCookiePrefix + answer.session + "; Path=/; HttpOnly");
    if (answer.gzip) {
        // Under a text type the library might compress it once more.
        response.set_header("Content-Encoding", "gzip");
        response.set_content(gzipped(answer.json), "application/octet-stream");
    } else {
        response.set_content(answer.json, "application/json");
    }
}

/// Starts a thread for a request that finds every one busy, up to a limit; beyond it requests wait their turn.
class Workers {
public:
    explicit Workers(std::size_t most) : _most(most) {}

    void enqueue(std::function<void()> task) {
        const std::lock_guard guard(_mutex);
        _tasks.push_back(std::move(task));
        if (_idle < _tasks.size() && _threads.size() < _most)
            _threads.emplace_back([this] { work(); });
        _wake.notify_one();
    }

    /// Returns once the tasks so far are done.
    void shutdown() {
        {
            const std::lock_guard guard(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        for (std::thread& thread : _threads)
            thread.join();
    }

private:
    void work() {
        std::unique_lock lock(_mutex);
        for (;;) {
            ++_idle;
            _wake.wait(lock, [this] { return !_tasks.empty() || _stopping; });
            --_idle;
            if (_tasks.empty())
                return;
            std::function<void()> task = std::move(_tasks.front());
            _tasks.pop_front();
            lock.unlock();
            task();
            // What the task holds, such as its connection, goes before the others may take their turn.
            task = nullptr;
            lock.lock();
        }
    }

    const std::size_t _most;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _tasks;
    std::vector<std::thread> _threads;
    std::size_t _idle = 0;
    bool _stopping = false;
};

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

/// How many connections each address has open: counted when one is accepted, and let go when it closes.
class AddressCounts {
public:
    explicit AddressCounts(std::size_t most) : _most(most) {}

    /// False when the address has as many as it may.
    bool enter(const std::string& peer) {
        const std::lock_guard guard(_mutex);
        const auto found = _counts.find(peer);
        const std::size_t count = found == _counts.end() ? 0 : found->second;
        if (count >= _most)
            return false;
        _counts[peer] = count + 1;
        return true;
    }

    void leave(const std::string& peer) {
        const std::lock_guard guard(_mutex);
        if (const auto found = _counts.find(peer); found != _counts.end() && --found->second == 0)
            _counts.erase(found);
    }

private:
    const std::size_t _most;
    std::mutex _mutex;
    std::map<std::string, std::size_t> _counts;
};

bool isBlank(char each) {
    return each == ' ' || each == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isNamed(std::string_view header, std::string_view name) {
    return std::ranges::equal(header, name, [](char one, char other) {
        return std::tolower(static_cast<unsigned char>(one)) == std::tolower(static_cast<unsigned char>(other));
    });
}

/// One client's connection, and its request as the bytes arrive: the head and the body that it announces must come
/// whole, each within its bounds, however slowly. Closing it frees its place among its address's.
class Connection {
public:
    enum class Progress { Coming, Whole, Refused, Lost };

    Connection(int socket, std::string peer, AddressCounts& counts, Clock::time_point deadline)
        : _socket(socket), _peer(std::move(peer)), _counts(counts), _deadline(deadline) {}

    /// Its place is free by the time the client sees it closed, so that one opened at once in its stead is let in.
    ~Connection() {
        _counts.leave(_peer);
        ::shutdown(_socket, SHUT_RDWR);
        close(_socket);
    }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int socket() const { return _socket; }
    Clock::time_point deadline() const { return _deadline; }
    /// The request, once `receive` has found it whole.
    std::string_view request() const { return std::string_view(_bytes).substr(0, _requestEnd); }

    /// Takes what has arrived, without waiting. The head is read a piece at a time, since where it ends is not known,
    /// and the body no further than its announced length.
    Progress receive() {
        std::array<char, 4096> piece{};
        const std::size_t wanted =
            _requestEnd == 0 ? piece.size() : std::min(piece.size(), _requestEnd - _bytes.size());
        const ssize_t received = recv(_socket, piece.data(), wanted, MSG_DONTWAIT);
        if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return Progress::Coming;
        if (received <= 0)
            return Progress::Lost;
        _bytes.append(piece.data(), static_cast<std::size_t>(received));
        if (_requestEnd == 0)
            return examineHead();
        return _bytes.size() < _requestEnd ? Progress::Coming : Progress::Whole;
    }

    /// Sends the whole answer to a refused request, which the socket's empty buffer takes at once.
    void refuse() const { send(_socket, _refusal.data(), _refusal.size(), MSG_DONTWAIT | MSG_NOSIGNAL); }

private:
    /// Looks for the end of the head among the bytes that have come since the last look.
    Progress examineHead() {
        for (; _scanned < _bytes.size(); ++_scanned) {
            if (_bytes[_scanned] != '\n')
                continue;
            // Each line ends in "\r\n", and the head at a line that is only that.
            if (_scanned == 0 || _bytes[_scanned - 1] != '\r')
                return refuseWith(kMalformed);
            if (_scanned >= 2 && _bytes[_scanned - 2] == '\n') {
                if (_scanned >= kLongestHead || _lines > 1 + kMostHeaderLines)
                    return refuseWith(kHeadTooLarge);
                return examineLength(std::string_view(_bytes).substr(0, _scanned + 1));
            }
            ++_lines;
        }
        if (_bytes.size() >= kLongestHead || _lines > 1 + kMostHeaderLines)
            return refuseWith(kHeadTooLarge);
        return Progress::Coming;
    }

    /// The body is as long as the head says in digits, none when it does not say.
    Progress examineLength(std::string_view head) {
        std::optional<std::uint64_t> length;
        // The request line, and then a header on each line up to the blank one.
        for (std::size_t start = head.find('\n') + 1; start + 2 < head.size();) {
            const std::size_t end = head.find('\n', start);
            const std::string_view line = head.substr(start, end - 1 - start);
            start = end + 1;
            const std::size_t colon = line.find(':');
            if (colon == std::string_view::npos || !isNamed(line.substr(0, colon), "Content-Length"))
                continue;
            const std::string_view digits = trimmed(line.substr(colon + 1));
            std::uint64_t announced = 0;
            const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), announced);
            if (digits.empty() || error == std::errc::invalid_argument || stop != digits.data() + digits.size())
                return refuseWith(kMalformed);
            if (error == std::errc::result_out_of_range || announced > kLongestBody)
                return refuseWith(kBodyTooLarge);
            // Two lengths that differ leave the body's end unknown.
            if (length && *length != announced)
                return refuseWith(kMalformed);
            length = announced;
        }
        _requestEnd = head.size() + length.value_or(0);
        return _bytes.size() < _requestEnd ? Progress::Coming : Progress::Whole;
    }

    Progress refuseWith(std::string_view answer) {
        _refusal = answer;
        return Progress::Refused;
    }

    const int _socket;
    const std::string _peer;
    AddressCounts& _counts;
    const Clock::time_point _deadline;
    std::string _bytes;
    /// How far the head has been looked through, and its lines so far.
    std::size_t _scanned = 0;
    std::size_t _lines = 0;
    /// Where the body ends; 0 until the head is whole.
    std::size_t _requestEnd = 0;
    std::string_view _refusal;
};

/// A request that has come whole, for the library to read, and its answer, which the client must take in time.
class ArrivedRequest final : public httplib::Stream {
public:
    ArrivedRequest(const Connection& connection, const std::atomic<bool>& stopping)
        : _socket(connection.socket()), _request(connection.request()), _stopping(stopping) {}

    bool is_readable() const override { return _next < _request.size(); }
    bool is_writable() const override { return waitFor(POLLOUT, Clock::now() + kWriteTimeout); }

    ssize_t read(char* out, std::size_t size) override {
        if (_next == _request.size())
            return -1;
        const std::size_t count = std::min(size, _request.size() - _next);
        std::memcpy(out, _request.data() + _next, count);
        _next += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* bytes, std::size_t size) override {
        return is_writable() ? send(_socket, bytes, size, MSG_NOSIGNAL) : -1;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { describe(getpeername, _socket, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { describe(getsockname, _socket, ip, port); }
    socket_t socket() const override { return _socket; }

private:
    /// False once the time is up or the server stops.
    bool waitFor(short event, Clock::time_point until) const {
        pollfd watched{_socket, event, 0};
        for (auto now = Clock::now(); now < until && !_stopping; now = Clock::now()) {
            const auto slice = std::min<Clock::duration>(until - now, kStopCheck);
            const int ready =
                poll(&watched, 1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(slice).count()));
            if (ready != 0)
                return ready > 0;
        }
        return false;
    }

    const int _socket;
    const std::string_view _request;
    const std::atomic<bool>& _stopping;
    std::size_t _next = 0;
};

/// The library's server, of which we use only the part that reads, routes and answers one request on a stream of
/// ours, through the member that it gives subclasses for that.
class Router final : public httplib::Server {
public:
    void answer(httplib::Stream& stream) {
        bool closed = false;
        process_request(stream, /*close_connection=*/true, closed, nullptr);
    }
};

/// The one thread that accepts the connections and reads their requests, all of them at once, each by its deadline,
/// and hands on only the whole ones: a client that sends nothing, or a byte at a time, costs an open file and no
/// thread. What it refuses it answers at once, and closes.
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
        std::vector<pollfd> watched;
        while (!_stopping) {
            const auto now = Clock::now();
            // A request not whole by its deadline is cut off unanswered.
            std::erase_if(_coming, [now](const auto& each) { return each->deadline() <= now; });
            const bool accepting = now >= _acceptAgain;
            auto wake = std::min(now + kStopCheck, accepting ? now + kStopCheck : _acceptAgain);
            watched.assign(1, pollfd{accepting ? _listener : -1, POLLIN, 0});
            for (const auto& each : _coming) {
                watched.push_back(pollfd{each->socket(), POLLIN, 0});
                wake = std::min(wake, each->deadline());
            }
            const auto timeout = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
            if (poll(watched.data(), watched.size(), static_cast<int>(timeout)) <= 0)
                continue;
            for (std::size_t each = 0; each < _coming.size(); ++each) {
                if (watched[1 + each].revents != 0)
                    receive(_coming[each]);
            }
            std::erase(_coming, nullptr);
            if ((watched.front().revents & POLLIN) != 0)
                acceptSome();
        }
        _coming.clear();
    }

    /// Leaves the connection empty once it has gone on or been closed.
    void receive(std::unique_ptr<Connection>& connection) {
        switch (connection->receive()) {
            case Connection::Progress::Coming: return;
            case Connection::Progress::Whole: _deliver(std::move(connection)); break;
            case Connection::Progress::Refused: connection->refuse(); break;
            case Connection::Progress::Lost: break;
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
            std::string peer;
            int port = 0;
            describe(reinterpret_cast<sockaddr*>(&address), length, peer, port);
            // A crowd from one address is kept as many at a time as the game port keeps of it; the rest are closed
            // at once.
            if (!_counts.enter(peer)) {
                close(socket);
                continue;
            }
            const int on = 1;
            setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            // A reply larger than the socket's buffer is written within the same time.
            const timeval patience{.tv_sec = kWriteTimeout.count()};
            setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
            _coming.push_back(
                std::make_unique<Connection>(socket, std::move(peer), _counts, now + _limits.webRequestDeadline));
        }
    }

    const int _listener;
    const ConnectionLimits _limits;
    AddressCounts& _counts;
    const std::atomic<bool>& _stopping;
    const Deliver _deliver;
    /// Only on the thread: the connections whose requests have not yet come whole.
    std::vector<std::unique_ptr<Connection>> _coming;
    Clock::time_point _acceptAgain;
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
          _counts(limits.connectionsPerAddress),
          _workers(limits.webWorkers),
          _reception(_listener, limits, _counts, _stopping, [this](std::unique_ptr<Connection> request) {
              _workers.enqueue([this, request = std::shared_ptr<const Connection>(std::move(request))] {
                  ArrivedRequest stream(*request, _stopping);
                  _router.answer(stream);
              });
          }) {
        const std::string host = address.find(':') == std::string::npos ? address : '[' + address + ']';
        if (_listener < 0)
            throw std::runtime_error("cannot listen on " + host + ':' + std::to_string(port));
        std::string ip;
        describe(getsockname, _listener, ip, port);
        url = "http://" + host + ':' + std::to_string(port);

        _router.set_payload_max_length(kLongestBody);
        _router.set_pre_routing_handler(refuseUnboundedBody);
        _router.Post("/[a-z/_]{1,32}", [handler = std::move(handler)](const auto& request, auto& response) {
            const std::optional<WebResponse> answer = handler(read(request));
            response.status = answer ? kOk : kNotFound;
            if (answer)
                write(*answer, response);
        });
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
    const int _listener;
    std::atomic<bool> _stopping = false;
    Router _router;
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
