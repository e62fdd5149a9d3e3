#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace kro::Server {

/// How many connections each address has open: counted when one is accepted, and let go when it closes.
class AddressCounts {
public:
    explicit AddressCounts(std::size_t most) : _most(most) {}

    /// False when the address has as many as it may.
    bool enter(const std::string& peer);
    void leave(const std::string& peer);

private:
    const std::size_t _most;
    std::mutex _mutex;
    std::map<std::string, std::size_t> _counts;
};

}  // namespace kro::Server
