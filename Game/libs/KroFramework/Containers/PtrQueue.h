#pragma once

#include <algorithm>
#include <vector>

namespace kro::Utilities {

/// A ring of pointers that it does not own, open at both ends and growing by a fixed step. An empty one reads as null.
class CPtrQueue {
public:
    int GetCount() const { return _count; }
    bool IsEmpty() const { return _count == 0; }
    int capacity() const { return static_cast<int>(_slots.size()); }
    void SetGrowBy(int slots) { _growBy = std::max(slots, 1); }

    /// These give the new count, or 0 when there is no memory.
    int PushHead(void* element);
    int PushTail(void* element);

    void* PopHead();
    void* PopTail();
    void* GetHead() const { return IsEmpty() ? nullptr : _slots[_head]; }
    void* GetTail() const { return IsEmpty() ? nullptr : _slots[slotOf(_count - 1)]; }

    /// The slot of the first element, and the neighbours of a slot in the ring; null for what is not a slot.
    void** GetHeadPos() { return IsEmpty() ? nullptr : &_slots[_head]; }
    void** GetNextPos(void** slot) { return neighbour(slot, 1); }
    void** GetPrevPos(void** slot) { return neighbour(slot, capacity() - 1); }

    /// Visits the elements from head to tail until the visitor answers false.
    void EnumpPtrQueue(bool (*visitor)(void* element, void* userData), void* userData) const;

    void RemoveAll() { _head = _count = 0; }
    void FreeExtra() { reshape(_count); }

private:
    static constexpr int kDefaultStep = 64;

    std::size_t slotOf(int index) const { return (_head + index) % _slots.size(); }
    void** neighbour(void** slot, int distance);
    bool makeRoom();
    bool reshape(long long slotCount);

    std::vector<void*> _slots;
    std::size_t _head = 0;
    int _count = 0;
    int _growBy = kDefaultStep;
};

}  // namespace kro::Utilities
