// One thread runs every handler, so Asio needs no memory fences, which the thread sanitizer cannot follow.
#define BOOST_ASIO_DISABLE_FENCED_BLOCK

#include "LocalServer/Network/GamePort.h"

#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <new>
#include <thread>
#include <utility>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <fcntl.h>

#include "Engine/Base/Log.h"
#include "LocalServer/Network/OpenFiles.h"
#include "LocalServer/Network/PutOut.h"
#include "LocalServer/Network/Shortage.h"

namespace kro::Server {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

namespace {

using Clock = std::chrono::steady_clock;

// A peer that lets this much pile up has stopped reading.
constexpr std::size_t kLongestBacklog = 16 << 20;
// After this many frames a connection lets the others have their turn, so that a player's login waits for no more
// than a frame or two of each other connection.
constexpr int kFramesPerTurn = 2;
// The system's own would let a peer that does not read take megabytes of replies before we notice.
constexpr int kSendBuffer = 64 * 1024;

/// A child process that inherited the socket would keep it open.
template <class Socket>
void keepFromChildren(Socket& socket) {
    fcntl(socket.native_handle(), F_SETFD, FD_CLOEXEC);
}

bool isOutOfFiles(const error_code& error) {
    return error == asio::error::no_descriptors || error == asio::error::no_buffer_space ||
           error == asio::error::no_memory || error == boost::system::errc::too_many_files_open_in_system;
}

/// Counts an accept, or a pause before one, for as long as its handler lives, whether it runs or not: when memory runs
/// out as Asio takes in a connection, it drops the handler unrun, with the connection.
class Pending {
public:
    explicit Pending(int& count) : _count(&count) { ++count; }
    Pending(Pending&& other) noexcept : _count(std::exchange(other._count, nullptr)) {}
    Pending& operator=(Pending&&) = delete;
    ~Pending() {
        if (_count != nullptr)
            --*_count;
    }

private:
    int* _count;
};

}  // namespace

struct GamePort::Sockets {
    Sockets(const ConnectionLimits& limits, Listener& listener)
        : limits(limits), mostConnections(withinOpenFiles(limits.connections, kGameShareOfFiles)), listener(listener) {}

    error_code bind();
    void listen();
    /// Runs the handlers until the port stops. One that throws ends alone: a thread that let it through would end
    /// the process.
    void serve();
    void accept();
    /// Gives the connection an id, unless there are as many as the limits allow and all of them have logged in.
    void take(tcp::socket socket);
    /// A newcomer from `peer` takes the place of one of those `among` them that have not logged in, as
    /// `whichToPutOut` chooses it, so that a crowd of idle connections cannot keep a player out. False when there is
    /// none.
    bool makeRoom(const asio::ip::address& peer, const std::function<bool(const Connection&)>& among);
    /// Null for one that has closed.
    std::shared_ptr<Connection> find(ConnectionId id) const;

    const ConnectionLimits limits;
    const std::size_t mostConnections;
    Listener& listener;
    /// Accepts armed, and pauses before one, whose handlers are still to run. With none while listening, a shortage
    /// of memory struck between one accept and arming the next, and nobody would be let in again. Before the context,
    /// which lets go of the handlers left as it ends.
    int pendingAccepts = 0;
    asio::io_context context{1};
    asio::executor_work_guard<asio::io_context::executor_type> work{context.get_executor()};
    tcp::acceptor acceptor{context};
    asio::steady_timer acceptPause{context};
    asio::ip::address address;
    std::atomic<std::uint16_t> port = 0;
    bool listening = false;
    std::map<ConnectionId, std::shared_ptr<Connection>> connections;
    ConnectionId lastId = 0;
    std::thread thread;
};

class GamePort::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(Sockets& owner, ConnectionId id, tcp::socket socket, asio::ip::address address)
        : _owner(owner),
          _id(id),
          _socket(std::move(socket)),
          _address(std::move(address)),
          _loginBy(Clock::now() + owner.limits.loginDeadline) {}

    const asio::ip::address& address() const { return _address; }
    bool hasLoggedIn() const { return _admitted; }
    /// Whether the client has sent anything yet.
    bool heard() const { return _heard; }

    void start() { read(); }

    /// A reply counts towards the replies left unsent; a push only towards the backlog.
    void send(std::string bytes, bool isReply = false) {
        _backlog += bytes.size();
        if (_backlog > kLongestBacklog)
            return close();
        if (isReply)
            _unsentReplies += bytes.size();
        _outgoing.push_back({std::move(bytes), isReply});
        if (_outgoing.size() == 1)
            write();
    }

    void close() {
        error_code ignored;
        _socket.close(ignored);
        _deadline.cancel();
        if (_owner.connections.erase(_id))
            _owner.listener.onClosed(_id);
    }

    void admit() {
        _admitted = true;
        watch();
    }

    void extendLogin() {
        _loginBy = Clock::now() + _owner.limits.loginDeadline;
        watch();
    }

    /// Runs one of its steps. One that finds no memory closes the connection, whose player logs in again, and leaves
    /// the port to the others. The caller holds the connection, which outlives its closing.
    template <class Step>
    void guarded(const Step& step) {
        try {
            step();
        } catch (const std::bad_alloc&) {
            logShortage("server: a game connection is closed for want of memory");
            close();
        }
    }

private:
    struct Outgoing {
        std::string bytes;
        bool isReply;
    };

    void read() {
        _readSince = Clock::now();
        _isReading = true;
        watch();
        _socket.async_read_some(asio::buffer(_piece), [self = shared_from_this()](error_code error, std::size_t size) {
            self->_isReading = false;
            if (error)
                return self->close();
            self->_heard = true;
            self->guarded([&] {
                self->_reader.append({self->_piece.data(), size});
                self->_held += size;
                self->_lastHeard = Clock::now();
                // What came waits for the port now, which no frame pause counts.
                self->watch();
                self->answer();
            });
        });
    }

    /// Answers a few of the frames at hand, then lets the other connections have their turn. While the player
    /// leaves his replies unread, the rest wait; what others push to him does not hold up his own requests.
    void answer() {
        for (int answered = 0; answered < kFramesPerTurn; ++answered) {
            if (!_socket.is_open())
                return;
            if (_unsentReplies > _owner.limits.unsentReplies) {
                _waitsForPeer = true;
                return watch();
            }
            auto frame = _reader.next();
            if (!frame)
                return _reader.hasLostTrack() ? close() : readOn();
            _held -= Net::kFrameHeaderSize + frame->payload.size();
            auto reply = _owner.listener.onFrame(_id, *frame);
            if (!reply)
                return close();
            send(std::move(*reply), /*isReply=*/true);
        }
        asio::post(_owner.context, [self = shared_from_this()] { self->guarded([&] { self->answer(); }); });
    }

    void readOn() {
        // The storage that a long frame left behind goes back.
        if (_held == 0)
            _reader = {};
        read();
    }

    void write() {
        asio::async_write(
            _socket, asio::buffer(_outgoing.front().bytes),
            [self = shared_from_this()](error_code error, std::size_t size) {
                if (error)
                    return self->close();
                self->_backlog -= size;
                if (self->_outgoing.front().isReply)
                    self->_unsentReplies -= size;
                self->_outgoing.pop_front();
                self->guarded([&] {
                    if (!self->_outgoing.empty())
                        self->write();
                    if (self->_waitsForPeer && self->_unsentReplies <= self->_owner.limits.unsentReplies) {
                        self->_waitsForPeer = false;
                        self->answer();
                    }
                });
            });
    }

    /// When the connection is closed unless it is heard from: at the login deadline before the login, after a few
    /// silent heartbeats once in, and soon when a frame stops halfway. A frame stops only while the port waits for
    /// the rest of it: the time the port takes to answer the frames before it, or waits for the player to take his
    /// replies, does not count, and bytes that came meanwhile are read at once.
    Clock::time_point deadline() const {
        const ConnectionLimits& limits = _owner.limits;
        const Clock::time_point due = _admitted ? _lastHeard + limits.quietLimit : _loginBy;
        return isWaitingForFrame() ? std::min(due, _readSince + limits.framePause) : due;
    }

    /// A read is under way with part of a frame at hand, every frame before it answered.
    bool isWaitingForFrame() const { return _isReading && _held > 0; }

    const char* whyClosed() const {
        if (!_admitted)
            return "has not logged in";
        if (_waitsForPeer)
            return "leaves its replies unread";
        return isWaitingForFrame() ? "stopped halfway through a frame" : "has gone quiet";
    }

    void watch() {
        // A timer would keep a closed connection, and what it has read, until it expires.
        if (!_socket.is_open())
            return;
        _deadline.expires_at(deadline());
        _deadline.async_wait([self = shared_from_this()](error_code error) {
            // A deadline that was moved on after it had passed but before this ran does not count.
            if (error || !self->_socket.is_open() || self->_deadline.expiry() > Clock::now())
                return;
            self->guarded([&] { engine::log::info("server: closing a game connection that ", self->whyClosed()); });
            self->close();
        });
    }

    Sockets& _owner;
    ConnectionId _id;
    tcp::socket _socket;
    asio::ip::address _address;
    asio::steady_timer _deadline{_owner.context};
    Clock::time_point _loginBy;
    Clock::time_point _lastHeard = Clock::now();
    /// When the read under way began.
    Clock::time_point _readSince;
    bool _isReading = false;
    bool _admitted = false;
    bool _heard = false;
    bool _waitsForPeer = false;
    std::array<char, 16 * 1024> _piece;
    Net::FrameReader _reader;
    /// The bytes read and not yet answered as frames; while a read is under way, those of a frame not yet whole.
    std::size_t _held = 0;
    std::deque<Outgoing> _outgoing;
    std::size_t _backlog = 0;
    std::size_t _unsentReplies = 0;
};

/// A socket that is bound but does not listen refuses connections, and keeps its number from other programs.
error_code GamePort::Sockets::bind() {
    const tcp::endpoint endpoint(address, port);
    error_code error;
    acceptor.close(error);
    if (acceptor.open(endpoint.protocol(), error))
        return error;
    keepFromChildren(acceptor);
    // A server started again at once takes its number while the last one's connections linger in TIME_WAIT; a second
    // server listening on it is still refused.
    acceptor.set_option(tcp::acceptor::reuse_address(true), error);
    if (!acceptor.bind(endpoint, error))
        port = acceptor.local_endpoint(error).port();
    return error;
}

void GamePort::Sockets::listen() {
    acceptPause.cancel();
    error_code error;
    if (acceptor.listen(tcp::acceptor::max_listen_connections, error) ||
        acceptor.local_endpoint(error).port() != port) {
        // Somebody has taken the number meanwhile. Clients learn the new one from the web login.
        port = 0;
        bind();
        acceptor.listen(tcp::acceptor::max_listen_connections, error);
    }
    listening = !error;
    accept();
}

void GamePort::Sockets::accept() {
    if (!listening)
        return;
    acceptor.async_accept([this, pending = Pending(pendingAccepts)](error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted || !listening)
            return;
        if (isOutOfFiles(error)) {
            // The connection waits in the queue meanwhile; accepting again at once would only spin.
            engine::log::info("server: out of open files; the game port waits");
            acceptPause.expires_after(limits.acceptPause);
            acceptPause.async_wait([this, pending = Pending(pendingAccepts)](error_code paused) {
                if (!paused)
                    accept();
            });
            return;
        }
        if (!error) {
            try {
                take(std::move(socket));
            } catch (const std::bad_alloc&) {
                // The socket, or the connection made of it, is closed with what it took.
                logShortage("server: a game connection is closed for want of memory");
            }
        }
        accept();
    });
}

void GamePort::Sockets::take(tcp::socket socket) {
    error_code error;
    const asio::ip::address peer = socket.remote_endpoint(error).address();
    if (error)
        return;
    const auto isFromPeer = [&](const Connection& each) { return each.address() == peer; };
    const auto fromPeer =
        std::ranges::count_if(connections, [&](const auto& each) { return isFromPeer(*each.second); });
    const bool hasRoom =
        (static_cast<std::size_t>(fromPeer) < limits.connectionsPerAddress || makeRoom(peer, isFromPeer)) &&
        (connections.size() < mostConnections || makeRoom(peer, [](const Connection&) { return true; }));
    if (!hasRoom) {
        engine::log::info("server: refusing a game connection from ", peer.to_string(), ", which holds ", fromPeer,
                          " of the ", connections.size(), " open");
        return;
    }
    keepFromChildren(socket);
    socket.set_option(tcp::no_delay(true), error);
    socket.set_option(tcp::socket::send_buffer_size(kSendBuffer), error);
    const ConnectionId id = ++lastId;
    // A copy, which outlives the connection's closing should it find no memory to start.
    const auto connection = connections[id] = std::make_shared<Connection>(*this, id, std::move(socket), peer);
    connection->guarded([&] { connection->start(); });
}

bool GamePort::Sockets::makeRoom(const asio::ip::address& peer, const std::function<bool(const Connection&)>& among) {
    std::map<asio::ip::address, std::size_t> held;
    for (const auto& each : connections)
        ++held[each.second->address()];
    const std::size_t newcomers = held[peer] + 1;
    // The map is in the order of the ids, which is the order they came.
    const auto chosen = whichToPutOut(connections.begin(), connections.end(), newcomers, [&](const auto& each) {
        const Connection& connection = *each.second;
        if (connection.hasLoggedIn() || !among(connection))
            return std::optional<Waiting>();
        const auto& address = connection.address();
        return std::optional<Waiting>({address == peer ? newcomers : held[address], connection.heard()});
    });
    if (chosen == connections.end())
        return false;
    engine::log::info("server: closing a game connection that has not logged in, to make room");
    // The connection leaves the map, and the iterator with it.
    std::shared_ptr<Connection>(chosen->second)->close();
    return true;
}

void GamePort::Sockets::serve() {
    for (;;) {
        try {
            if (listening && pendingAccepts == 0)
                accept();
            // Once the port has stopped, it returns at once.
            context.run();
            return;
        } catch (const std::bad_alloc&) {
            logShortage("server: the game port is out of memory");
        } catch (...) {
            logShortage("server: a handler of the game port failed");
        }
    }
}

std::shared_ptr<GamePort::Connection> GamePort::Sockets::find(ConnectionId id) const {
    const auto connection = connections.find(id);
    return connection == connections.end() ? nullptr : connection->second;
}

GamePort::GamePort(const std::string& address, const ConnectionLimits& limits, Listener& listener)
    : _sockets(std::make_unique<Sockets>(limits, listener)) {
    error_code error;
    _sockets->address = asio::ip::make_address(address, error);
    if (error || (error = _sockets->bind()))
        throw std::runtime_error("cannot listen on " + address + ": " + error.message());
    _sockets->listen();
    _sockets->thread = std::thread([this] { _sockets->serve(); });
}

GamePort::~GamePort() {
    _sockets->context.stop();
    _sockets->thread.join();
}

int GamePort::number() const {
    return _sockets->port;
}

std::string GamePort::addressOf(ConnectionId connection) const {
    const auto open = _sockets->find(connection);
    return open ? open->address().to_string() : std::string();
}

void GamePort::send(ConnectionId connection, std::string bytes) {
    asio::post(_sockets->context, [this, connection, bytes = std::move(bytes)]() mutable {
        if (const auto open = _sockets->find(connection))
            open->guarded([&] { open->send(std::move(bytes)); });
    });
}

void GamePort::close(ConnectionId connection) {
    asio::post(_sockets->context, [this, connection] {
        if (const auto open = _sockets->find(connection))
            open->close();
    });
}

void GamePort::admit(ConnectionId connection) {
    asio::post(_sockets->context, [this, connection] {
        if (const auto open = _sockets->find(connection))
            open->guarded([&] { open->admit(); });
    });
}

void GamePort::extendLogin(ConnectionId connection) {
    asio::post(_sockets->context, [this, connection] {
        if (const auto open = _sockets->find(connection))
            open->guarded([&] { open->extendLogin(); });
    });
}

void GamePort::closeAll() {
    asio::post(_sockets->context, [this] {
        for (const auto& [id, connection] : std::map(_sockets->connections))
            connection->close();
    });
}

void GamePort::setListening(bool listening) {
    asio::post(_sockets->context, [this, listening] {
        if (std::exchange(_sockets->listening, listening) == listening)
            return;
        if (listening)
            _sockets->listen();
        else
            _sockets->bind();
    });
}

void GamePort::flush() {
    const auto reached = std::make_shared<std::promise<void>>();
    const std::future<void> done = reached->get_future();
    asio::post(_sockets->context, [reached] { reached->set_value(); });
    done.wait();
}

}  // namespace kro::Server
