#pragma once

#include <cstdint>
#include <vector>

namespace kro::Utilities {

/// An array of pointers that it does not own, growing by a fixed step. A bad index is ignored and reads as null; a
/// failed allocation changes nothing.
class CPtrAry {
public:
    int GetCount() const { return _count; }
    int GetSize() const { return _count; }
    int GetUpperBound() const { return _count - 1; }
    bool IsEmpty() const { return _count == 0; }
    int capacity() const { return static_cast<int>(_slots.size()); }

    void* GetAt(int index) const { return holds(index) ? _slots[index] : nullptr; }
    void* operator[](int index) const { return GetAt(index); }
    void** GetData() { return _slots.empty() ? nullptr : _slots.data(); }
    void SetAt(int index, void* element);

    /// Gives the new element's index, or -1.
    int Add(void* element);

    /// Gives the count before.
    int Append(const CPtrAry& other);
    void Copy(const CPtrAry& other);

    /// An index beyond the end pads the array with nulls up to there.
    void InsertAt(int index, void* element, int copies);
    void InsertAt(int index, const CPtrAry* other);

    void RemoveAt(int index);
    void RemoveAll();

    /// Sets the capacity, to 64 at least, dropping the elements beyond it; and the step, when that is positive.
    void SetSize(int newCapacity, int growBy);
    void FreeExtra();

private:
    static constexpr int kFirstCapacity = 64;

    bool holds(int index) const { return index >= 0 && index < _count; }
    bool openGap(int index, int width);

    std::vector<void*> _slots;  // null from `_count` on
    int _count = 0;
    int _growBy = kFirstCapacity;
};

}  // namespace kro::Utilities
