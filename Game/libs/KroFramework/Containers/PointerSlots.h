#pragma once

#include <cstdint>
#include <exception>
#include <limits>
#include <vector>

namespace kro::Utilities::detail {

/// Gives a container of pointers another number of slots; new ones hold null. False, with nothing changed, when they
/// cannot be had.
inline bool resizeSlots(std::vector<void*>& slots, std::int64_t count) {
    if (count > std::numeric_limits<int>::max())
        return false;
    try {
        slots.resize(static_cast<std::size_t>(count));
        slots.shrink_to_fit();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace kro::Utilities::detail
