/*
 * Keeps connection counts under one mutex against a per-address and an overall ceiling; an address
 * stays in the map only while its count is above zero, so each `Counted` result needs exactly one
 * later `leave`.
 */
#include "LocalServer/Network/AddressCounts.h"

namespace kro::Server {

AddressCounts::Entry AddressCounts::enter(const std::string& peer) {
    const std::lock_guard guard(_mutex);
    const auto found = _counts.find(peer);
    const std::size_t count = found == _counts.end() ? 0 : found->second.load();
    if (count >= _mostPerAddress)
        return Entry::AddressFull;
    if (_inAll >= _mostInAll)
        return Entry::AllFull;
    // A new address starts at zero, built in place because an atomic cannot be copied or moved.
    ++_counts.try_emplace(peer, 0).first->second;
    ++_inAll;
    return Entry::Counted;
}

void AddressCounts::leave(const std::string& peer) {
    const std::lock_guard guard(_mutex);
    if (const auto found = _counts.find(peer); found != _counts.end()) {
        --_inAll;
        if (--found->second == 0)
            _counts.erase(found);
    }
}

std::size_t AddressCounts::held(const std::string& peer) {
    const std::lock_guard guard(_mutex);
    const auto found = _counts.find(peer);
    return found == _counts.end() ? 0 : found->second.load();
}

const std::atomic<std::size_t>& AddressCounts::count(const std::string& peer) {
    const std::lock_guard guard(_mutex);
    // Throws `std::out_of_range` for an address with nothing counted.
    return _counts.at(peer);
}

}  // namespace kro::Server
