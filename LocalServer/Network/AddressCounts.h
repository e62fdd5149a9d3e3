#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace kro::Server {

/// How many connections each address has open, and all of them: counted when one is accepted, and let go when it
/// closes.
class AddressCounts {
public:
    AddressCounts(std::size_t mostPerAddress, std::size_t mostInAll)
        : _mostPerAddress(mostPerAddress), _mostInAll(mostInAll) {}

    enum class Entry { Counted, AddressFull, AllFull };
    /// Counts the connection unless its address has as many as it may, or else all of them together.
    Entry enter(const std::string& peer);
    void leave(const std::string& peer);
    /// How many the address has open now.
    std::size_t held(const std::string& peer);
    /// The count of an address that has a connection counted, which stays in place, and can be read without waiting,
    /// for as long as that connection is counted.
    const std::atomic<std::size_t>& count(const std::string& peer);

private:
    const std::size_t _mostPerAddress;
    const std::size_t _mostInAll;
    std::mutex _mutex;
    /// Changed only under the mutex.
    std::map<std::string, std::atomic<std::size_t>> _counts;
    std::size_t _inAll = 0;
};

}  // namespace kro::Server
