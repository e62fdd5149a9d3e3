// One thread runs every handler, so Asio needs no memory fences, which the thread sanitizer cannot follow.
#define BOOST_ASIO_DISABLE_FENCED_BLOCK

#include "LocalServer/Network/GamePort.h"

#include <array>
#include <atomic>
#include <deque>
#include <future>
#include <map>
#include <thread>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <fcntl.h>

namespace kro::Server {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

namespace {

// A peer that lets this much pile up has stopped reading.
constexpr std::size_t kLongestBacklog = 16 << 20;

/// A child process that inherited the socket would keep it open.
template <class Socket>
void keepFromChildren(Socket& socket) {
    fcntl(socket.native_handle(), F_SETFD, FD_CLOEXEC);
}

}  // namespace

struct GamePort::Sockets {
    explicit Sockets(Listener& listener) : listener(listener) {}

    error_code bind();
    void listen();
    void accept();
    /// Null for one that has closed.
    std::shared_ptr<Connection> find(ConnectionId id) const;

    Listener& listener;
    asio::io_context context{1};
    asio::executor_work_guard<asio::io_context::executor_type> work{context.get_executor()};
    tcp::acceptor acceptor{context};
    asio::ip::address address;
    std::atomic<std::uint16_t> port = 0;
    bool listening = false;
    std::map<ConnectionId, std::shared_ptr<Connection>> connections;
    ConnectionId lastId = 0;
    std::thread thread;
};

class GamePort::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(Sockets& owner, ConnectionId id, tcp::socket socket)
        : _owner(owner), _id(id), _socket(std::move(socket)) {}

    void read() {
        _socket.async_read_some(asio::buffer(_piece), [self = shared_from_this()](error_code error, std::size_t size) {
            if (error || !self->take({self->_piece.data(), size}))
                self->close();
            else
                self->read();
        });
    }

    void send(std::string bytes) {
        _backlog += bytes.size();
        if (_backlog > kLongestBacklog)
            return close();
        _outgoing.push_back(std::move(bytes));
        if (_outgoing.size() == 1)
            write();
    }

    void close() {
        error_code ignored;
        _socket.close(ignored);
        if (_owner.connections.erase(_id))
            _owner.listener.onClosed(_id);
    }

private:
    /// False when the connection cannot go on.
    bool take(std::string_view bytes) {
        _reader.append(bytes);
        while (const auto frame = _reader.next()) {
            auto answer = _socket.is_open() ? _owner.listener.onFrame(_id, *frame) : std::nullopt;
            if (!answer)
                return false;
            send(std::move(*answer));
        }
        return !_reader.hasLostTrack();
    }

    void write() {
        asio::async_write(_socket, asio::buffer(_outgoing.front()),
                          [self = shared_from_this()](error_code error, std::size_t size) {
                              if (error)
                                  return self->close();
                              self->_backlog -= size;
                              self->_outgoing.pop_front();
                              if (!self->_outgoing.empty())
                                  self->write();
                          });
    }

    Sockets& _owner;
    ConnectionId _id;
    tcp::socket _socket;
    std::array<char, 16 * 1024> _piece;
    Net::FrameReader _reader;
    std::deque<std::string> _outgoing;
    std::size_t _backlog = 0;
};

/// A socket that is bound but does not listen refuses connections, and keeps its number from other programs.
error_code GamePort::Sockets::bind() {
    const tcp::endpoint endpoint(address, port);
    error_code error;
    acceptor.close(error);
    if (acceptor.open(endpoint.protocol(), error))
        return error;
    keepFromChildren(acceptor);
    acceptor.set_option(tcp::acceptor::reuse_address(true), error);
    if (!acceptor.bind(endpoint, error))
        port = acceptor.local_endpoint(error).port();
    return error;
}

void GamePort::Sockets::listen() {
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
    acceptor.async_accept([this](error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted || !listening)
            return;
        if (!error) {
            keepFromChildren(socket);
            socket.set_option(tcp::no_delay(true), error);
            const ConnectionId id = ++lastId;
            connections[id] = std::make_shared<Connection>(*this, id, std::move(socket));
            connections[id]->read();
        }
        accept();
    });
}

std::shared_ptr<GamePort::Connection> GamePort::Sockets::find(ConnectionId id) const {
    const auto connection = connections.find(id);
    return connection == connections.end() ? nullptr : connection->second;
}

GamePort::GamePort(const std::string& address, Listener& listener) : _sockets(std::make_unique<Sockets>(listener)) {
    error_code error;
    _sockets->address = asio::ip::make_address(address, error);
    if (error || (error = _sockets->bind()))
        throw std::runtime_error("cannot listen on " + address + ": " + error.message());
    _sockets->listen();
    _sockets->thread = std::thread([this] { _sockets->context.run(); });
}

GamePort::~GamePort() {
    _sockets->context.stop();
    _sockets->thread.join();
}

int GamePort::number() const {
    return _sockets->port;
}

void GamePort::send(ConnectionId connection, std::string bytes) {
    asio::post(_sockets->context, [this, connection, bytes = std::move(bytes)]() mutable {
        if (const auto open = _sockets->find(connection))
            open->send(std::move(bytes));
    });
}

void GamePort::close(ConnectionId connection) {
    asio::post(_sockets->context, [this, connection] {
        if (const auto open = _sockets->find(connection))
            open->close();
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
