#pragma once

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

private:
    const std::size_t _mostPerAddress;
    const std::size_t _mostInAll;
    std::mutex _mutex;
    std::map<std::string, std::size_t> _counts;
    std::size_t _inAll = 0;
};

}  // namespace kro::Server
