/*
 * Stores pointers in a ring of slots, where an element's place is counted from the head and wraps
 * at the end of the vector. A push first makes room, which may move the elements, so a slot
 * pointer holds only until the next growth or FreeExtra. A pop nulls the slot that it empties.
 */
#include "KroFramework/Containers/PtrQueue.h"

#include <functional>
#include <utility>

#include "KroFramework/Containers/PointerSlots.h"

namespace kro::Utilities {

int CPtrQueue::PushHead(void* element) {
    if (!makeRoom())
        return 0;
    // Adding capacity - 1 steps back by one without going below zero: with 64 slots, head 0
    // becomes 63.
    _head = slotOf(capacity() - 1);
    _slots[_head] = element;
    return ++_count;
}

int CPtrQueue::PushTail(void* element) {
    if (!makeRoom())
        return 0;
    _slots[slotOf(_count)] = element;
    return ++_count;
}

void* CPtrQueue::PopHead() {
    if (IsEmpty())
        return nullptr;
    --_count;
    return std::exchange(_slots[std::exchange(_head, slotOf(1))], nullptr);
}

void* CPtrQueue::PopTail() {
    return IsEmpty() ? nullptr : std::exchange(_slots[slotOf(--_count)], nullptr);
}

void CPtrQueue::EnumpPtrQueue(bool (*visitor)(void*, void*), void* userData) const {
    for (int i = 0; visitor && i < _count; ++i) {
        if (!visitor(_slots[slotOf(i)], userData))
            break;
    }
}

void** CPtrQueue::neighbour(void** slot, int distance) {
    void** first = _slots.data();
    // std::less orders even unrelated pointers. With no slots, each pointer is refused here, so
    // the modulo below never divides by zero.
    if (std::less()(slot, first) || !std::less()(slot, first + _slots.size()))
        return nullptr;
    return first + (slot - first + distance) % capacity();
}

bool CPtrQueue::makeRoom() {
    // Summed as long long, since capacity plus step may pass the range of int.
    return _count < capacity() || reshape(static_cast<long long>(capacity()) + _growBy);
}

// With the head in the first slot, slots can come and go at the end.
bool CPtrQueue::reshape(long long slotCount) {
    // With 4 slots, head 3 and two elements, those in slots 3 and 0 move to 0 and 1.
    std::rotate(_slots.begin(), _slots.begin() + std::exchange(_head, 0), _slots.end());
    return detail::resizeSlots(_slots, slotCount);
}

}  // namespace kro::Utilities
