#include "LocalServer/Network/WebPort.h"

#include <array>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>

#include <httplib.h>
#include <netdb.h>
#include <poll.h>

namespace kro::Server {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kLongestBody = 64 * 1024;
// A reply that the client does not take within this long is given up.
constexpr auto kWriteTimeout = std::chrono::seconds(5);
// How soon a worker that waits for a slow client notices that the server stops.
constexpr auto kStopCheck = std::chrono::milliseconds(100);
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
class Workers final : public httplib::TaskQueue {
public:
    explicit Workers(std::size_t most) : _most(most) {}

    void enqueue(std::function<void()> task) override {
        const std::lock_guard guard(_mutex);
        _tasks.push_back(std::move(task));
        if (_idle < _tasks.size() && _threads.size() < _most)
            _threads.emplace_back([this] { work(); });
        _wake.notify_one();
    }

    void shutdown() override {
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

void describe(AddressOf addressOf, socket_t socket, std::string& ip, int& port) {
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
    RequestStream(socket_t socket, Clock::time_point deadline, const std::atomic<socket_t>& listener)
        : _socket(socket), _deadline(deadline), _listener(listener) {}

    bool is_readable() const override { return _next < _end || waitFor(POLLIN, _deadline); }
    bool is_writable() const override { return waitFor(POLLOUT, Clock::now() + kWriteTimeout); }

    ssize_t read(char* out, std::size_t size) override {
        if (_next == _end) {
            if (!waitFor(POLLIN, _deadline))
                return -1;
            const ssize_t received = recv(_socket, _buffer.data(), _buffer.size(), 0);
            if (received <= 0)
                return received;
            _next = 0;
            _end = static_cast<std::size_t>(received);
        }
        const std::size_t count = std::min(size, _end - _next);
        std::memcpy(out, _buffer.data() + _next, count);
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
        for (auto now = Clock::now(); now < until && _listener != INVALID_SOCKET; now = Clock::now()) {
            const auto slice = std::min<Clock::duration>(until - now, kStopCheck);
            const int ready =
                poll(&watched, 1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(slice).count()));
            if (ready != 0)
                return ready > 0;
        }
        return false;
    }

    socket_t _socket;
    Clock::time_point _deadline;
    const std::atomic<socket_t>& _listener;
    std::array<char, 4096> _buffer{};
    std::size_t _next = 0;
    std::size_t _end = 0;
};

/// Serves one request on each connection, and gives its reading a deadline: a client that sends its request a byte
/// at a time would otherwise hold a worker for as long as it likes.
class HttpServer final : public httplib::Server {
public:
    explicit HttpServer(const ConnectionLimits& limits)
        : _requestDeadline(limits.webRequestDeadline), _perAddress(limits.connectionsPerAddress) {}

    /// The library's queue of five drops the connections of a crowd that arrives at once, and the clients wait a
    /// second or more to try again.
    void widenQueue() { ::listen(svr_sock_, SOMAXCONN); }

private:
    bool process_and_close_socket(socket_t socket) override {
        std::string peer;
        int port = 0;
        describe(getpeername, socket, peer, port);
        bool answered = false;
        // A crowd from one address is served as many at a time as the game port keeps of it; the rest are closed
        // at once, so that they leave the workers to the others.
        if (enter(peer)) {
            RequestStream stream(socket, Clock::now() + _requestDeadline, svr_sock_);
            bool closed = false;
            answered = process_request(stream, /*close_connection=*/true, closed, nullptr);
        }
        leave(peer);
        ::shutdown(socket, SHUT_RDWR);
        ::close(socket);
        return answered;
    }

    bool enter(const std::string& peer) {
        const std::lock_guard guard(_mutex);
        return ++_fromAddress[peer] <= _perAddress;
    }

    void leave(const std::string& peer) {
        const std::lock_guard guard(_mutex);
        if (--_fromAddress[peer] == 0)
            _fromAddress.erase(peer);
    }

    std::chrono::milliseconds _requestDeadline;
    std::size_t _perAddress;
    std::mutex _mutex;
    std::map<std::string, std::size_t> _fromAddress;
};

}  // namespace

std::string WebRequest::field(const std::string& name) const {
    const auto value = form.find(name);
    return value == form.end() ? std::string() : value->second;
}

WebPort::WebPort(const std::string& address, int port, const ConnectionLimits& limits, Handler handler)
    : _server(std::make_unique<HttpServer>(limits)) {
    _server->new_task_queue = [workers = limits.webWorkers] { return std::make_unique<Workers>(workers).release(); };
    _server->set_payload_max_length(kLongestBody);
    _server->set_pre_routing_handler(refuseUnboundedBody);
    _server->set_tcp_nodelay(true);
    // The library's own choice lets a second server share the port unnoticed.
    _server->set_socket_options([](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    _server->Post("/[a-z/_]{1,32}", [handler = std::move(handler)](const auto& request, auto& response) {
        const std::optional<WebResponse> answer = handler(read(request));
        response.status = answer ? kOk : kNotFound;
        if (answer)
            write(*answer, response);
    });

    const int bound = port == 0 ? _server->bind_to_any_port(address) : _server->bind_to_port(address, port) ? port : -1;
    const std::string host = address.find(':') == std::string::npos ? address : '[' + address + ']';
    if (bound < 0)
        throw std::runtime_error("cannot listen on " + host + ':' + std::to_string(port));
    _url = "http://" + host + ':' + std::to_string(bound);
    static_cast<HttpServer&>(*_server).widenQueue();

    _thread = std::thread([this] { _server->listen_after_bind(); });
    // A stop before this moment would go unheard.
    while (!_server->is_running())
        std::this_thread::yield();
}

WebPort::~WebPort() {
    _server->stop();
    _thread.join();
}

}  // namespace kro::Server
