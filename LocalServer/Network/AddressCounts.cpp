#include "LocalServer/Network/AddressCounts.h"

namespace kro::Server {

bool AddressCounts::enter(const std::string& peer) {
    const std::lock_guard guard(_mutex);
    const auto found = _counts.find(peer);
    const std::size_t count = found == _counts.end() ? 0 : found->second;
    if (count >= _mostPerAddress || _inAll >= _mostInAll)
        return false;
    _counts[peer] = count + 1;
    ++_inAll;
    return true;
}

void AddressCounts::leave(const std::string& peer) {
    const std::lock_guard guard(_mutex);
    if (const auto found = _counts.find(peer); found != _counts.end()) {
        --_inAll;
        if (--found->second == 0)
            _counts.erase(found);
    }
}

}  // namespace kro::Server
