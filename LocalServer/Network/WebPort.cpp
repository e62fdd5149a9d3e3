#include "LocalServer/Network/WebPort.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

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
// How soon the listener, and a worker that waits for a slow client, notice that the server stops.
constexpr auto kStopCheck = std::chrono::milliseconds(100);
// The whole answer to a head beyond those bounds.
constexpr std::string_view kHeadTooLarge =
    "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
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
            const std::function<void()> task = std::move(_tasks.front());
            _tasks.pop_front();
            lock.unlock();
            task();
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

using AddressOf = int (*)(int, sockaddr*, socklen_t*);

void describe(AddressOf addressOf, int socket, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    std::array<char, NI_MAXHOST> host{};
    std::array<char, NI_MAXSERV> service{};
    if (addressOf(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
        getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host.data(), host.size(), service.data(),
                    service.size(), NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host.data();
        port = std::atoi(service.data());
    }
}

/// One client's connection, whose request must have arrived whole by a deadline, however slowly its bytes come.
class RequestStream final : public httplib::Stream {
public:
    enum class Head { Whole, TooLarge, Lost };

    RequestStream(int socket, Clock::time_point deadline, const std::atomic<bool>& stopping)
        : _socket(socket), _deadline(deadline), _stopping(stopping) {}

    /// Reads the request line and the headers up to the blank line after them, within their bounds; what follows
    /// stays for `read`. A head that a client sends without end is thus never held whole.
    Head readHead() {
        std::size_t scanned = 0;
        std::size_t lines = 0;
        std::array<char, 4096> piece{};
        for (;;) {
            for (; scanned < _head.size(); ++scanned) {
                if (_head[scanned] != '\n')
                    continue;
                // Each line ends at a line feed, and the head at a line that is only "\r\n".
                if (scanned >= 2 && _head.compare(scanned - 2, 2, "\n\r") == 0)
                    return scanned < kLongestHead && lines <= 1 + kMostHeaderLines ? Head::Whole : Head::TooLarge;
                ++lines;
            }
            if (_head.size() >= kLongestHead || lines > 1 + kMostHeaderLines)
                return Head::TooLarge;
            if (!waitFor(POLLIN, _deadline))
                return Head::Lost;
            const ssize_t received = recv(_socket, piece.data(), piece.size(), 0);
            if (received <= 0)
                return Head::Lost;
            _head.append(piece.data(), static_cast<std::size_t>(received));
        }
    }

    bool is_readable() const override { return _next < _head.size() || waitFor(POLLIN, _deadline); }
    bool is_writable() const override { return waitFor(POLLOUT, Clock::now() + kWriteTimeout); }

    /// What follows the head is read no further than the longest body, whatever the library makes of it.
    ssize_t read(char* out, std::size_t size) override {
        if (_next == _head.size()) {
            if (_bodyLeft == 0 || !waitFor(POLLIN, _deadline))
                return -1;
            const ssize_t received = recv(_socket, out, std::min(size, _bodyLeft), 0);
            _bodyLeft -= static_cast<std::size_t>(std::max<ssize_t>(received, 0));
            return received;
        }
        const std::size_t count = std::min(size, _head.size() - _next);
        std::memcpy(out, _head.data() + _next, count);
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

    int _socket;
    Clock::time_point _deadline;
    const std::atomic<bool>& _stopping;
    std::string _head;
    std::size_t _next = 0;
    std::size_t _bodyLeft = kLongestBody;
};

/// The library's reading, routing and answering of one request, on a stream of ours, through the member that it gives
/// subclasses for that.
class Parser final : public httplib::Server {
public:
    void answer(httplib::Stream& stream) {
        bool closed = false;
        process_request(stream, /*close_connection=*/true, closed, nullptr);
    }
};

/// Listens on the address, or gives -1.
int listenOn(const std::string& address, int port) {
    const addrinfo hints{.ai_flags = AI_PASSIVE, .ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return -1;
    const std::unique_ptr<addrinfo, void (*)(addrinfo*)> owner(found, freeaddrinfo);
    for (const addrinfo* each = found; each != nullptr; each = each->ai_next) {
        const int listener = socket(each->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listener < 0)
            continue;
        // Without a shared port, so that a second server on it is refused.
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

/// Serves one request on each connection, read within its bounds and by its deadline: a client that sends its
/// request a byte at a time, or a head without end, would otherwise hold a worker and its memory.
class WebPort::Sockets {
public:
    Sockets(const std::string& address, int port, const ConnectionLimits& limits, Handler handler)
        : _limits(limits), _listener(listenOn(address, port)), _workers(limits.webWorkers) {
        const std::string host = address.find(':') == std::string::npos ? address : '[' + address + ']';
        if (_listener < 0)
            throw std::runtime_error("cannot listen on " + host + ':' + std::to_string(port));
        std::string ip;
        describe(getsockname, _listener, ip, port);
        url = "http://" + host + ':' + std::to_string(port);

        _parser.set_payload_max_length(kLongestBody);
        _parser.set_pre_routing_handler(refuseUnboundedBody);
        _parser.Post("/[a-z/_]{1,32}", [handler = std::move(handler)](const auto& request, auto& response) {
            const std::optional<WebResponse> answer = handler(read(request));
            response.status = answer ? kOk : kNotFound;
            if (answer)
                write(*answer, response);
        });
    }

    /// Once the port is in place, since a request may ask it for its address.
    void start() {
        _thread = std::thread([this] { acceptAll(); });
    }

    ~Sockets() {
        _stopping = true;
        if (_thread.joinable())
            _thread.join();
        _workers.shutdown();
        close(_listener);
    }

    std::string url;

private:
    void acceptAll() {
        pollfd watched{_listener, POLLIN, 0};
        while (!_stopping) {
            if (poll(&watched, 1, static_cast<int>(kStopCheck.count())) <= 0)
                continue;
            const int socket = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (socket < 0) {
                // Out of open files, the connection waits in the queue until some are closed.
                if (errno == EMFILE || errno == ENFILE)
                    std::this_thread::sleep_for(_limits.acceptPause);
                continue;
            }
            const int on = 1;
            setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            // A reply larger than the socket's buffer is written within the same time.
            const timeval patience{.tv_sec = kWriteTimeout.count()};
            setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
            _workers.enqueue([this, socket] { serve(socket); });
        }
    }

    void serve(int socket) {
        std::string peer;
        int port = 0;
        describe(getpeername, socket, peer, port);
        // A crowd from one address is served as many at a time as the game port keeps of it; the rest are closed
        // at once, so that they leave the workers to the others.
        if (enter(peer)) {
            RequestStream stream(socket, Clock::now() + _limits.webRequestDeadline, _stopping);
            const RequestStream::Head head = stream.readHead();
            if (head == RequestStream::Head::Whole)
                _parser.answer(stream);
            else if (head == RequestStream::Head::TooLarge)
                stream.write(kHeadTooLarge.data(), kHeadTooLarge.size());
        }
        leave(peer);
        ::shutdown(socket, SHUT_RDWR);
        close(socket);
    }

    bool enter(const std::string& peer) {
        const std::lock_guard guard(_mutex);
        return ++_fromAddress[peer] <= _limits.connectionsPerAddress;
    }

    void leave(const std::string& peer) {
        const std::lock_guard guard(_mutex);
        if (--_fromAddress[peer] == 0)
            _fromAddress.erase(peer);
    }

    const ConnectionLimits _limits;
    const int _listener;
    std::atomic<bool> _stopping = false;
    Parser _parser;
    std::mutex _mutex;
    std::map<std::string, std::size_t> _fromAddress;
    Workers _workers;
    // Last, so that it starts after and ends before all that it uses.
    std::thread _thread;
};

std::string WebRequest::field(const std::string& name) const {
    const auto value = form.find(name);
    return value == form.end() ? std::string() : value->second;
}

WebPort::WebPort(const std::string& address, int port, const ConnectionLimits& limits, Handler handler)
    : _server(std::make_unique<Sockets>(address, port, limits, std::move(handler))) {
    _server->start();
}

WebPort::~WebPort() = default;

const std::string& WebPort::url() const {
    return _server->url;
}

}  // namespace kro::Server
