#include "LocalServer/Network/WebPort.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <boost/asio/buffer.hpp>
#include <boost/beast/core/buffers_range.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/serializer.hpp>
#include <boost/beast/http/string_body.hpp>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>
#define ZLIB_CONST
#include <zlib.h>

#include "Engine/Base/Log.h"
#include "LocalServer/Network/OpenFiles.h"

namespace kro::Server {

namespace {

namespace http = boost::beast::http;

using Clock = std::chrono::steady_clock;
using Request = http::request<http::string_body>;
using Answer = http::response<http::string_body>;

constexpr std::uint64_t kLongestBody = 64 * 1024;
// A request's line and headers, bounded as web servers bound them; the game's own take a few hundred bytes.
constexpr std::uint32_t kLongestHead = 16 * 1024;
constexpr std::size_t kMostHeaderFields = 100;
// As long as a host name may be, with its port.
constexpr std::size_t kLongestHost = 255;
constexpr std::size_t kLongestPort = 5;
// A reply that the client does not take within this long is given up.
constexpr auto kWriteTimeout = std::chrono::seconds(5);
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
constexpr int kHttp11 = 11;
// 15 bits of window, and 16 more for a gzip wrapper rather than zlib's own.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kDeflateMemoryLevel = 8;
const std::string kCookiePrefix = "session=";
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

// Methods that ask for a resource, which only a POST to one of ours finds; any other, such as CONNECT or TRACE, is
// refused.
constexpr std::array kResourceMethods{http::verb::get,     http::verb::head,    http::verb::post, http::verb::put,
                                      http::verb::delete_, http::verb::options, http::verb::patch};

std::string_view view(boost::beast::string_view text) {
    return {text.data(), text.size()};
}

std::string sessionIn(std::string_view cookies) {
    const auto start = cookies.find(kCookiePrefix);
    if (start == std::string_view::npos)
        return {};
    const std::string_view rest = cookies.substr(start + kCookiePrefix.size());
    return std::string(rest.substr(0, rest.find(';')));
}

/// "name:80" and "[::1]:80" without their ports and brackets.
std::string hostIn(std::string_view header) {
    return std::string(header.starts_with('[') ? header.substr(1, header.find(']') - 1)
                                               : header.substr(0, header.find(':')));
}

bool isDigit(char each) {
    return each >= '0' && each <= '9';
}

bool isDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, isDigit);
}

bool isHostNameCharacter(char each) {
    return (each >= 'a' && each <= 'z') || (each >= 'A' && each <= 'Z') || isDigit(each) || each == '-' ||
           each == '.' || each == '_';
}

/// A host name, an IPv4 address or a bracketed IPv6 one, with an optional port.
bool isHost(std::string_view host) {
    if (host.empty() || host.size() > kLongestHost)
        return false;
    std::string_view port;
    if (host.front() == '[') {
        const auto end = host.find(']');
        if (end == std::string_view::npos)
            return false;
        in6_addr address{};
        if (inet_pton(AF_INET6, std::string(host.substr(1, end - 1)).c_str(), &address) != 1)
            return false;
        port = host.substr(end + 1);
    } else {
        const std::string_view name = host.substr(0, host.find(':'));
        if (name.empty() || !std::ranges::all_of(name, isHostNameCharacter))
            return false;
        port = host.substr(name.size());
    }
    return port.empty() || (port.front() == ':' && port.size() <= 1 + kLongestPort && isDigits(port.substr(1)));
}

int hexValue(char each) {
    if (isDigit(each))
        return each - '0';
    if (each >= 'a' && each <= 'f')
        return each - 'a' + 10;
    if (each >= 'A' && each <= 'F')
        return each - 'A' + 10;
    return -1;
}

/// Percent-escapes undone; a '%' that does not start one stays as it is.
std::string decoded(std::string_view text, bool plusIsSpace) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t each = 0; each < text.size(); ++each) {
        const int high = each + 2 < text.size() && text[each] == '%' ? hexValue(text[each + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[each + 2]) : -1;
        if (low >= 0) {
            plain += static_cast<char>(high * 16 + low);
            each += 2;
        } else {
            plain += plusIsSpace && text[each] == '+' ? ' ' : text[each];
        }
    }
    return plain;
}

/// An application/x-www-form-urlencoded body. Where a name repeats, its first value holds.
std::map<std::string, std::string> formIn(std::string_view body) {
    std::map<std::string, std::string> form;
    while (!body.empty()) {
        const std::string_view pair = body.substr(0, body.find('&'));
        body.remove_prefix(std::min(body.size(), pair.size() + 1));
        const auto equals = pair.find('=');
        std::string name = decoded(pair.substr(0, equals), /*plusIsSpace=*/true);
        if (!name.empty())
            form.emplace(std::move(name), equals == std::string_view::npos
                                              ? std::string()
                                              : decoded(pair.substr(equals + 1), /*plusIsSpace=*/true));
    }
    return form;
}

/// The paths that may name one of ours: a few lower-case words.
bool isServedPath(std::string_view path) {
    constexpr std::size_t kLongestPath = 1 + 32;
    return path.size() >= 2 && path.size() <= kLongestPath && path.front() == '/' &&
           std::ranges::all_of(path.substr(1),
                               [](char each) { return (each >= 'a' && each <= 'z') || each == '/' || each == '_'; });
}

std::string gzipped(std::string_view text) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kDeflateMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("cannot compress");
    std::string bytes(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
    stream.next_in = reinterpret_cast<const Bytef*>(text.data());
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(bytes.data());
    stream.avail_out = static_cast<uInt>(bytes.size());
    // The bound leaves room for all of it in one go.
    const int result = deflate(&stream, Z_FINISH);
    bytes.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("cannot compress");
    return bytes;
}

/// With its length, for a client that it leaves to close the connection.
Answer finished(Answer answer) {
    answer.keep_alive(false);
    answer.prepare_payload();
    return answer;
}

Answer empty(http::status status) {
    return finished(Answer(status, kHttp11));
}

Answer answerWith(const WebResponse& response) {
    Answer answer(http::status::ok, kHttp11);
    if (!response.session.empty())
        answer.set(http::field::set_cookie, kCookiePrefix + response.session + "; Path=/; HttpOnly");
    if (response.gzip) {
        // The client inflates it itself; under a text type, something on the way might compress it once more.
        answer.set(http::field::content_encoding, "gzip");
        answer.set(http::field::content_type, "application/octet-stream");
        answer.body() = gzipped(response.json);
    } else {
        answer.set(http::field::content_type, "application/json");
        answer.body() = response.json;
    }
    return finished(std::move(answer));
}

/// Every answer is whole and sent once, whatever range the request asks of it.
Answer answerTo(const Request& request, const WebPort::Handler& handler) {
    if (request.method() != http::verb::post)
        return empty(std::ranges::find(kResourceMethods, request.method()) != kResourceMethods.end()
                         ? http::status::not_found
                         : http::status::bad_request);
    const std::string_view target = view(request.target());
    const std::string path = decoded(target.substr(0, target.find('?')), /*plusIsSpace=*/false);
    if (!isServedPath(path))
        return empty(http::status::not_found);
    const std::optional<WebResponse> response =
        handler({path, formIn(request.body()), hostIn(view(request[http::field::host])),
                 sessionIn(view(request[http::field::cookie]))});
    return response ? answerWith(*response) : empty(http::status::not_found);
}

/// Sends all of it by then, or gives up: false when the client is gone or too slow to take it.
bool sendAll(int socket, std::string_view bytes, Clock::time_point until) {
    while (!bytes.empty()) {
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return false;
        const auto now = Clock::now();
        if (now >= until)
            return false;
        pollfd watched{socket, POLLOUT, 0};
        poll(&watched, 1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(until - now).count()));
    }
    return true;
}

/// Within the write time-out, which holds while the server stops too: a request that has been handled is answered.
void write(int socket, Answer& answer) {
    const auto until = Clock::now() + kWriteTimeout;
    http::response_serializer<http::string_body> serializer(answer);
    bool sent = true;
    while (sent && !serializer.is_done()) {
        boost::beast::error_code error;
        std::size_t written = 0;
        serializer.next(error, [&](boost::beast::error_code&, const auto& buffers) {
            for (const auto piece : boost::beast::buffers_range_ref(buffers)) {
                sent = sent && sendAll(socket, {static_cast<const char*>(piece.data()), piece.size()}, until);
                written += piece.size();
            }
        });
        if (error)
            return;
        serializer.consume(written);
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

    /// Returns once the tasks under way are done. Those not yet begun are dropped, so that what they hold, such as a
    /// connection, is closed with nothing done.
    void shutdown() {
        std::deque<std::function<void()>> dropped;
        {
            const std::lock_guard guard(_mutex);
            _stopping = true;
            dropped.swap(_tasks);
        }
        dropped.clear();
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

/// How many connections each address has open, and all of them: counted when one is accepted, and let go when it
/// closes.
class AddressCounts {
public:
    AddressCounts(std::size_t mostPerAddress, std::size_t mostInAll)
        : _mostPerAddress(mostPerAddress), _mostInAll(mostInAll) {}

    /// False when the address, or all of them, have as many as they may.
    bool enter(const std::string& peer) {
        const std::lock_guard guard(_mutex);
        const auto found = _counts.find(peer);
        const std::size_t count = found == _counts.end() ? 0 : found->second;
        if (count >= _mostPerAddress || _inAll >= _mostInAll)
            return false;
        _counts[peer] = count + 1;
        ++_inAll;
        return true;
    }

    void leave(const std::string& peer) {
        const std::lock_guard guard(_mutex);
        if (const auto found = _counts.find(peer); found != _counts.end()) {
            --_inAll;
            if (--found->second == 0)
                _counts.erase(found);
        }
    }

private:
    const std::size_t _mostPerAddress;
    const std::size_t _mostInAll;
    std::mutex _mutex;
    std::map<std::string, std::size_t> _counts;
    std::size_t _inAll = 0;
};

// The whole answers to a request that is refused before it has come whole: one that is not written as requests are,
// a head beyond its bounds, and a body announced longer than the longest.
constexpr std::string_view kMalformed = "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
constexpr std::string_view kHeadTooLarge =
    "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
constexpr std::string_view kBodyTooLarge =
    "HTTP/1.1 413 Payload Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

/// Whether a head gives, in digits, a length that no 64 bits hold, which the parser takes for a bad length.
bool announcesEndlessBody(std::string_view head) {
    constexpr std::string_view kBlanks = " \t";
    for (std::size_t start = 0; start < head.size();) {
        const std::size_t end = std::min(head.find("\r\n", start), head.size());
        const std::string_view line = head.substr(start, end - start);
        start = end + 2;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos ||
            http::string_to_field({line.data(), colon}) != http::field::content_length)
            continue;
        std::string_view digits = line.substr(colon + 1);
        digits.remove_prefix(std::min(digits.find_first_not_of(kBlanks), digits.size()));
        digits = digits.substr(0, digits.find_last_not_of(kBlanks) + 1);
        std::uint64_t length = 0;
        if (isDigits(digits) &&
            std::from_chars(digits.data(), digits.data() + digits.size(), length).ec == std::errc::result_out_of_range)
            return true;
    }
    return false;
}

/// One client's connection, and its request as the bytes arrive: the head and the body that it announces must come
/// whole, each within its bounds, however slowly. A refused one lingers a moment before it is closed. Closing it frees
/// its place among its address's.
class Connection {
public:
    enum class Progress { Coming, Lingering, Whole, Over };

    Connection(int socket, std::string peer, AddressCounts& counts, Clock::time_point deadline)
        : _socket(socket), _peer(std::move(peer)), _counts(counts), _deadline(deadline) {
        _parser.header_limit(kLongestHead);
        _parser.body_limit(kLongestBody);
    }

    /// Its place is free by the time the client sees it closed, so that one opened at once in its stead is let in.
    ~Connection() {
        _counts.leave(_peer);
        ::shutdown(_socket, SHUT_RDWR);
        close(_socket);
    }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int socket() const { return _socket; }
    /// Of the request, and once it is refused, of its lingering.
    Clock::time_point deadline() const { return _deadline; }
    /// The request, once `receive` has found it whole.
    const Request& request() const { return _parser.get(); }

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
        _unparsed.append(piece.data(), static_cast<std::size_t>(received));
        return parse();
    }

private:
    /// Hands the parser what it has not taken yet: the head only once it is whole, and then the body as it comes.
    Progress parse() {
        while (!_parser.is_done() && !_unparsed.empty()) {
            const bool hadHead = _parser.is_header_done();
            boost::beast::error_code error;
            const std::size_t used = _parser.put(boost::asio::buffer(_unparsed), error);
            if (error && error != http::error::need_more)
                return refuseWith(refusalFor(error));
            _unparsed.erase(0, used);
            _scanned -= std::min(_scanned, used);
            if (!hadHead)
                _headLength += used;
            if (!hadHead && _parser.is_header_done()) {
                if (const std::optional<std::string_view> refusal = examineHead())
                    return refuseWith(*refusal);
                continueIfAsked();
            }
            if (error || used == 0)
                break;
        }
        if (_parser.is_done())
            return Progress::Whole;
        if (!_parser.is_header_done()) {
            // The head can only end beyond its bound.
            if (_headLength + _unparsed.size() >= kLongestHead)
                return refuseWith(kHeadTooLarge);
            // The parser looks for the end of the head only at a line that is "\r\n" alone, so one whose lines end in
            // a bare line feed would wait for its deadline.
            for (; _scanned < _unparsed.size(); ++_scanned) {
                if (_unparsed[_scanned] == '\n' && (_scanned == 0 || _unparsed[_scanned - 1] != '\r'))
                    return refuseWith(kMalformed);
            }
        }
        return Progress::Coming;
    }

    std::string_view refusalFor(const boost::beast::error_code& error) const {
        if (error == http::error::header_limit)
            return kHeadTooLarge;
        // A length beyond 64 bits is beyond the longest body too.
        if (error == http::error::body_limit ||
            (error == http::error::bad_content_length && announcesEndlessBody(_unparsed)))
            return kBodyTooLarge;
        return kMalformed;
    }

    /// What HTTP asks of a head that the parser leaves to us, and a body whose end is known from its head alone.
    std::optional<std::string_view> examineHead() const {
        const Request& request = _parser.get();
        if (_headLength > kLongestHead ||
            static_cast<std::size_t>(std::distance(request.begin(), request.end())) > kMostHeaderFields)
            return kHeadTooLarge;
        // A request of HTTP/1.1 names one host; HTTP/1.0 did not have to.
        const auto [firstHost, pastHosts] = request.equal_range(http::field::host);
        const auto hosts = std::distance(firstHost, pastHosts);
        if (hosts > 1 || (hosts == 0 && request.version() >= kHttp11) ||
            (hosts == 1 && !isHost(view(firstHost->value()))))
            return kMalformed;
        // A body that is chunked or encoded has no length that bounds it before it comes.
        const auto [firstLength, pastLengths] = request.equal_range(http::field::content_length);
        if (firstLength == pastLengths || request.count(http::field::transfer_encoding) != 0 ||
            request.count(http::field::content_encoding) != 0)
            return kMalformed;
        // Only digits: the parser also takes a list of equal ones.
        for (auto length = firstLength; length != pastLengths; ++length) {
            if (!isDigits(view(length->value())))
                return kMalformed;
        }
        return std::nullopt;
    }

    /// A client may wait to hear that its head is taken before it sends the body; one that has begun it does not.
    void continueIfAsked() const {
        const Request& request = _parser.get();
        if (!_parser.is_done() && _unparsed.empty() && request.version() >= kHttp11 &&
            boost::beast::iequals(request[http::field::expect], "100-continue"))
            send(_socket, kContinue.data(), kContinue.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    }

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
    Clock::time_point _deadline;
    http::request_parser<http::string_body> _parser;
    /// What has arrived that the parser has not taken: a part of the head that has not ended, or the body's start.
    std::string _unparsed;
    std::size_t _headLength = 0;
    /// How far the unended head has been looked through for bare line feeds.
    std::size_t _scanned = 0;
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
        std::vector<pollfd> watched;
        while (!_stopping) {
            const auto now = Clock::now();
            // A request not whole by its deadline is cut off unanswered, and a refused one has lingered long enough.
            std::erase_if(_open, [now](const auto& each) { return each->deadline() <= now; });
            if (now < _pollAgain) {
                std::this_thread::sleep_for(std::min<Clock::duration>(_pollAgain - now, kStopCheck));
                continue;
            }
            const bool accepting = now >= _acceptAgain;
            // It looks for the stop this often, and while accepting is paused, wakes when the pause is over.
            auto wake = now + kStopCheck;
            if (!accepting)
                wake = std::min(wake, _acceptAgain);
            watched.assign(1, pollfd{accepting ? _listener : -1, POLLIN, 0});
            for (const auto& each : _open) {
                watched.push_back(pollfd{each->socket(), POLLIN, 0});
                wake = std::min(wake, each->deadline());
            }
            const auto timeout = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
            const int ready = poll(watched.data(), watched.size(), static_cast<int>(timeout));
            if (ready < 0) {
                // Out of kernel memory, or watching more connections than a lowered limit of open files allows: the
                // connections are given time to end, as when accepting runs out of files, where polling again at once
                // would spin. A signal only cuts the wait short.
                if (errno != EINTR)
                    _pollAgain = now + _limits.acceptPause;
                continue;
            }
            if (ready == 0)
                continue;
            for (std::size_t each = 0; each < _open.size(); ++each) {
                if (watched[1 + each].revents != 0)
                    receive(_open[each]);
            }
            std::erase(_open, nullptr);
            if ((watched.front().revents & POLLIN) != 0)
                acceptSome();
        }
        _open.clear();
    }

    /// Leaves the connection empty once it has gone on or been closed.
    void receive(std::unique_ptr<Connection>& connection) {
        switch (connection->receive()) {
            case Connection::Progress::Coming:
            case Connection::Progress::Lingering: return;
            case Connection::Progress::Whole: _deliver(std::move(connection)); break;
            case Connection::Progress::Over: break;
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
            // A crowd from one address is kept as many at a time as the game port keeps of it, and all of them within
            // their share of the open files, so that the game port keeps its own; the rest are closed at once.
            if (!_counts.enter(peer)) {
                close(socket);
                continue;
            }
            const int on = 1;
            setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            _open.push_back(
                std::make_unique<Connection>(socket, std::move(peer), _counts, now + _limits.webRequestDeadline));
        }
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
              _workers.enqueue([this, request = std::shared_ptr<const Connection>(std::move(request))] {
                  // One that comes whole, or a worker's turn, while the server stops is not begun: it is closed.
                  if (_stopping)
                      return;
                  Answer answer = answerFor(request->request());
                  write(request->socket(), answer);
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
    Answer answerFor(const Request& request) const {
        try {
            return answerTo(request, _handler);
        } catch (const std::exception& fault) {
            engine::log::error("server: ", view(request.target()), " failed: ", fault.what());
            return empty(http::status::internal_server_error);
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
