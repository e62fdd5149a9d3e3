/*
 * Runs a stream socket whose system calls take place outside the lock. Each operation first copies
 * the shared descriptor under `_mutex` and then works on that copy, so a close or a new connection
 * on another thread cannot pull the number away in the middle of a call. Closing shuts the
 * connection down, which wakes blocked threads, and drops this object's reference; the number goes
 * back to the system with the last copy. `Send` and `Recv` refuse a descriptor until `Connect` or
 * `Accept` has marked it as connected.
 */
#include "Model/Net/CCSocketX.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kro::Game::Model::Data {
namespace {

using namespace std::chrono_literals;

constexpr auto kLongestWriteWait = 60s;
// The longest that a stop request can go unnoticed while a connect is pending.
constexpr auto kStopCheckInterval = 10ms;

/// Repeats a system call for as long as signals interrupt it.
template <class Call>
auto uninterrupted(Call call) {
    auto result = call();
    // A repeated call starts from scratch, so a poll that a signal interrupts waits its full
    // timeout again.
    while (result < 0 && errno == EINTR)
        result = call();
    return result;
}

/// Also true for a socket that has failed, where the next call reports the error.
bool becomesWritable(int descriptor, std::chrono::milliseconds timeout) {
    pollfd wait{descriptor, POLLOUT, 0};
    return uninterrupted([&] { return ::poll(&wait, 1, static_cast<int>(timeout.count())); }) > 0;
}

sockaddr_in endpoint(in_addr address, std::uint16_t port) {
    // The port is swapped to network byte order here, while the address must already be in it.
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = address};
}

sockaddr* generic(sockaddr_in& address) {
    return reinterpret_cast<sockaddr*>(&address);
}

std::optional<in_addr> resolve(const std::string& host) {
    if (in_addr dotted{}; ::inet_pton(AF_INET, host.c_str(), &dotted) == 1)
        return dotted;

    // Asking for IPv4 alone is what makes it valid to copy the answer as a `sockaddr_in` below.
    const addrinfo hints{.ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
    addrinfo* answer = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &answer) != 0)
        return std::nullopt;
    // The address is copied out because freeing the list also frees what `ai_addr` points to.
    sockaddr_in first{};
    std::memcpy(&first, answer->ai_addr, sizeof first);
    ::freeaddrinfo(answer);
    return first.sin_addr;
}

// Shutting a socket down does nothing to a connect that has yet to begin, so this one watches `stop` instead of
// blocking.
bool connectUnlessStopped(int descriptor, sockaddr_in target, const std::stop_token& stop) {
    const int blocking = ::fcntl(descriptor, F_GETFL);
    ::fcntl(descriptor, F_SETFL, blocking | O_NONBLOCK);
    // A non-blocking connect normally reports `EINPROGRESS`, which means that the outcome comes
    // later.
    if (::connect(descriptor, generic(target), sizeof target) != 0 && errno != EINPROGRESS)
        return false;
    while (!becomesWritable(descriptor, kStopCheckInterval)) {
        if (stop.stop_requested())
            return false;
    }
    ::fcntl(descriptor, F_SETFL, blocking);

    // Writable only means that the attempt is over. `SO_ERROR` tells how it ended: 0 for a
    // connection, or the error, such as a refusal.
    int error = 0;
    socklen_t size = sizeof error;
    return ::getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

}  // namespace

struct CCSocketX::Descriptor {
    explicit Descriptor(int number) : number(number) {}
    ~Descriptor() { ::close(number); }

    const int number;
    // Atomic because the mark is set after the descriptor has been published, when other threads
    // may already hold it.
    std::atomic<bool> connected = false;
};

CCSocketX::CCSocketX(int descriptor) {
    adopt(descriptor);
}

CCSocketX& CCSocketX::operator=(int descriptor) {
    // Adopting the number already held would close it first and then keep a dead number.
    if (descriptor != *this)
        adopt(descriptor);
    return *this;
}

CCSocketX::operator int() const {
    const auto descriptor = current();
    return descriptor ? descriptor->number : kNoDescriptor;
}

bool CCSocketX::Connect(const std::string& host, std::uint16_t port, const std::stop_token& stop) {
    // The old connection goes first, so it is gone even when the host name does not resolve.
    Close();
    const auto address = resolve(host);
    if (!address)
        return false;
    // Adopting before connecting lets `Close` on another thread reach the socket during the
    // attempt.
    const auto descriptor = adopt(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!descriptor || !connectUnlessStopped(descriptor->number, endpoint(*address, port), stop))
        return false;
    descriptor->connected = true;
    return true;
}

int CCSocketX::Close() {
    return closeIfCurrent(current());
}

int CCSocketX::Send(const char* data, int length, int flags) {
    const auto descriptor = current();
    if (!descriptor || !descriptor->connected)
        return kFailed;
    // This wait comes before the first byte, so a timeout means that nothing was written, and the
    // connection stays open.
    if (!becomesWritable(descriptor->number, kLongestWriteWait))
        return kTimedOut;

    int total = 0;
    while (total < length) {
        // A write may take only part: if 600 of 1000 bytes go out, the next turn offers 400 from
        // `data + 600`. `MSG_NOSIGNAL` turns a vanished peer into an error instead of a signal
        // that would end the process.
        const auto written = uninterrupted(
            [&] { return ::send(descriptor->number, data + total, length - total, flags | MSG_NOSIGNAL); });
        if (written < 1) {
            // Part of the data may be out already, and the caller could not tell where to resume.
            closeIfCurrent(descriptor);
            return kFailed;
        }
        total += static_cast<int>(written);
    }
    return total;
}

int CCSocketX::Recv(char* buffer, int size, int flags) {
    const auto descriptor = current();
    if (!descriptor || !descriptor->connected)
        return kFailed;
    return static_cast<int>(uninterrupted([&] { return ::recv(descriptor->number, buffer, size, flags); }));
}

bool CCSocketX::Bind(std::uint16_t port) {
    const auto descriptor = current();
    const int on = 1;
    auto local = endpoint({htonl(INADDR_ANY)}, port);
    // The option must be set before `bind`, which it allows while old connections on the port are
    // still winding down.
    return descriptor && ::setsockopt(descriptor->number, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0 &&
           ::bind(descriptor->number, generic(local), sizeof local) == 0;
}

bool CCSocketX::Listen(int backlog) {
    const auto descriptor = current();
    return descriptor && ::listen(descriptor->number, backlog) == 0;
}

bool CCSocketX::Accept(CCSocketX& other, std::string* address) {
    const auto listener = current();
    if (!listener)
        return false;
    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    const int accepted = uninterrupted([&] { return ::accept4(listener->number, generic(peer), &size, SOCK_CLOEXEC); });
    if (accepted == kNoDescriptor)
        return false;

    // `adopt` closes whatever `other` held, and cannot give null here since the number is valid.
    other.adopt(accepted)->connected = true;
    if (address) {
        std::array<char, INET_ADDRSTRLEN> dotted{};
        *address = ::inet_ntop(AF_INET, &peer.sin_addr, dotted.data(), dotted.size());
    }
    return true;
}

int CCSocketX::GetLastError() {
    // `errno` belongs to the calling thread and is soon overwritten, so ask on the thread that
    // failed, and at once.
    return errno;
}

CCSocketX::SharedDescriptor CCSocketX::adopt(int descriptor) {
    // `Close` locks the same non-recursive mutex, so it must finish before the lock below is
    // taken.
    Close();
    const std::scoped_lock lock(_mutex);
    if (descriptor != kNoDescriptor)
        _descriptor = std::make_shared<Descriptor>(descriptor);
    return _descriptor;
}

CCSocketX::SharedDescriptor CCSocketX::current() const {
    const std::scoped_lock lock(_mutex);
    return _descriptor;
}

// A write can fail on a connection that has been replaced in the meantime, and must then leave the new one alone.
int CCSocketX::closeIfCurrent(const SharedDescriptor& descriptor) {
    const std::scoped_lock lock(_mutex);
    if (!descriptor || descriptor != _descriptor)
        return kFailed;
    ::shutdown(descriptor->number, SHUT_RDWR);
    // The number is not closed here: a thread still inside a call holds a copy, and a reused
    // number would lead it to a stranger's socket.
    _descriptor.reset();
    return 0;
}

}  // namespace kro::Game::Model::Data
