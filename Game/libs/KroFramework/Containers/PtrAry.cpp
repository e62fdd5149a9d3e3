/*
 * Every insertion goes through openGap, which makes room and raises the count before the caller
 * fills the gap. The slot vector's size is the capacity, and slots from the count on are kept
 * null, so an insert beyond the end needs no clearing of its padding.
 */
#include "KroFramework/Containers/PtrAry.h"

#include <algorithm>

#include "KroFramework/Containers/PointerSlots.h"

namespace kro::Utilities {

using detail::resizeSlots;

void CPtrAry::SetAt(int index, void* element) {
    if (holds(index))
        _slots[index] = element;
}

int CPtrAry::Add(void* element) {
    const int index = _count;
    InsertAt(index, element, 1);
    return _count > index ? index : -1;
}

int CPtrAry::Append(const CPtrAry& other) {
    const int before = _count;
    InsertAt(before, &other);
    return before;
}

void CPtrAry::Copy(const CPtrAry& other) {
    if (&other == this)
        return;
    RemoveAll();
    Append(other);
}

void CPtrAry::InsertAt(int index, void* element, int copies) {
    if (openGap(index, copies))
        std::fill_n(_slots.begin() + index, copies, element);
}

void CPtrAry::InsertAt(int index, const CPtrAry* other) {
    if (!other)
        return;
    // A copy, since the other array may be this one.
    const std::vector<void*> elements(other->_slots.begin(), other->_slots.begin() + other->_count);
    if (openGap(index, other->_count))
        std::ranges::copy(elements, _slots.begin() + index);
}

bool CPtrAry::openGap(int index, int width) {
    if (index < 0 || width < 1)
        return false;
    // Widened before adding, so a large width cannot overflow; resizeSlots then turns down a count
    // beyond int.
    const std::int64_t needed = std::int64_t{std::max(index, _count)} + width;
    if (needed > capacity()) {
        // At the end the array grows by whole steps, and inside by just what it needs.
        const std::int64_t start = _slots.empty() ? kFirstCapacity : capacity();
        // Rounds the shortfall up to whole steps: a full array of 64 with step 64 that needs 65
        // gives (65 - 64 + 63) / 64 = 1 step, so 128 slots.
        const std::int64_t steps = (std::max(needed, start) - start + _growBy - 1) / _growBy;
        if (!resizeSlots(_slots,
                         holds(index) ? std::max<std::int64_t>(needed, kFirstCapacity) : start + steps * _growBy))
            return false;
    }
    if (holds(index))
        std::shift_right(_slots.begin() + index, _slots.begin() + _count + width, width);
    _count = static_cast<int>(needed);
    return true;
}

void CPtrAry::RemoveAt(int index) {
    if (!holds(index))
        return;
    std::shift_left(_slots.begin() + index, _slots.begin() + _count, 1);
    // The shift leaves the old last slot as it was, so it is nulled to keep the spare slots empty.
    _slots[--_count] = nullptr;
}

void CPtrAry::RemoveAll() {
    std::fill_n(_slots.begin(), _count, nullptr);
    _count = 0;
}

void CPtrAry::SetSize(int newCapacity, int growBy) {
    if (growBy > 0)
        _growBy = growBy;
    resizeSlots(_slots, std::max(newCapacity, kFirstCapacity));
    // Reads the capacity anew, so the count shrinks only if the resize went through.
    _count = std::min(_count, capacity());
}

void CPtrAry::FreeExtra() {
    resizeSlots(_slots, _count);
}

}  // namespace kro::Utilities
