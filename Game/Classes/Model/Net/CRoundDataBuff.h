#pragma once

#include <vector>

namespace kro::Net {

/// The free space of a ring, in bytes.
struct _tagUNUSEBUFFINFO {
    int atStart = 0;
    int afterTail = 0;
    int total = 0;
};

/// A ring of bytes that grows to fit, and no further.
class CRoundDataBuff {
public:
    static constexpr int kNoLimit = -1;

    /// Appends all of the bytes or, when the ring cannot grow enough, none. Appending nothing fails too.
    bool AddData(const char* bytes, int length);

    /// These copy out up to `length` of the oldest bytes and give their number. `GetData` also removes them.
    int PeekData(char* out, int length) const;
    int GetData(char* out, int length);

    /// Drops the bytes and keeps the storage.
    void Empty() { _head = _count = 0; }

    bool IsEmpty() const { return _count == 0; }
    int GetCount() const { return _count; }
    int GetBuffSize() const { return static_cast<int>(_storage.size()); }

    /// Sets the size that the storage may grow to, and gives the previous limit.
    int SetBuffMaxLimite(int limit);

    /// Grows the storage by `extra` bytes.
    bool ReallocBuff(int extra);

    /// Shrinks the storage to the bytes held and gives the new size; 0 when there was nothing to give back.
    int FreeExtra();

    /// Gives the total.
    int CalcFreeBuff(_tagUNUSEBUFFINFO& info) const;

private:
    /// The index that lies `distance` bytes after the oldest one.
    int indexAfterHead(int distance) const;

    std::vector<char> _storage;
    int _head = 0;
    int _count = 0;
    int _limit = kNoLimit;
};

}  // namespace kro::Net
