#pragma once

#include <algorithm>
#include <vector>

namespace kro::Game {

/// Removes the first element equal to `value` by putting the last one in its place. False when there is none.
template <class T, class Value>
bool swapRemove(std::vector<T>& list, const Value& value) {
    const auto found = std::find(list.begin(), list.end(), value);
    if (found == list.end())
        return false;
    std::iter_swap(found, list.end() - 1);
    list.pop_back();
    return true;
}

}  // namespace kro::Game
