#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "KroFramework/Core/Name.h"

namespace kro::Core {

/// A small table by name for the lookups of every frame: the entries lie in one array, open addressed by the name's
/// hash, so a lookup usually touches one cache line and never divides. Entries move when it grows, and none is ever
/// removed; `clear` empties it.
template <class T>
class FlatNameMap {
public:
    T* find(Name name) {
        if (_slots.empty())
            return nullptr;
        for (std::size_t i = name.hash() & mask();; i = (i + 1) & mask()) {
            Slot& slot = _slots[i];
            if (!slot.used)
                return nullptr;
            if (slot.name == name)
                return &slot.value;
        }
    }
    const T* find(Name name) const { return const_cast<FlatNameMap*>(this)->find(name); }
    bool contains(Name name) const { return find(name) != nullptr; }

    /// The entry of that name, made with `T{}` when there is none.
    T& operator[](Name name) {
        if (T* found = find(name))
            return *found;
        // At most half full, so that a miss ends soon.
        if ((_size + 1) * 2 > _slots.size())
            grow();
        ++_size;
        return place(name, T{});
    }

    void clear() {
        _slots.clear();
        _size = 0;
    }

private:
    struct Slot {
        Name name;
        T value{};
        bool used = false;
    };

    // Most components handle a few messages, so tables start small.
    static constexpr std::size_t kFirstSlots = 4;

    std::size_t mask() const { return _slots.size() - 1; }

    T& place(Name name, T value) {
        std::size_t i = name.hash() & mask();
        while (_slots[i].used)
            i = (i + 1) & mask();
        _slots[i] = {name, std::move(value), true};
        return _slots[i].value;
    }

    void grow() {
        std::vector<Slot> old = std::exchange(_slots, std::vector<Slot>(std::max(kFirstSlots, _slots.size() * 2)));
        for (Slot& slot : old) {
            if (slot.used)
                place(slot.name, std::move(slot.value));
        }
    }

    std::vector<Slot> _slots;
    std::size_t _size = 0;
};

}  // namespace kro::Core
