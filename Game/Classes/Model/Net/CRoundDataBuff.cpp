/*
 * Keeps bytes in a circle inside a vector, described by the index of the oldest byte and a count.
 * Adding, peeking and growing each handle data that runs past the end and goes on at index 0.
 */
#include "Model/Net/CRoundDataBuff.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

namespace kro::Net {

bool CRoundDataBuff::AddData(const char* bytes, int length) {
    if (!bytes || length < 1)
        return false;
    // With 8 bytes of storage, 5 held and 6 to add, 3 are missing.
    const int missing = length - (GetBuffSize() - _count);
    if (missing > 0 && !ReallocBuff(missing))
        return false;

    const int end = indexAfterHead(_count);
    // With size 8, head 6 and one byte held, three new bytes start at index 7: one goes there, two
    // at the start.
    const int firstRun = std::min(length, GetBuffSize() - end);
    std::copy_n(bytes, firstRun, _storage.begin() + end);
    std::copy_n(bytes + firstRun, length - firstRun, _storage.begin());
    _count += length;
    return true;
}

int CRoundDataBuff::PeekData(char* out, int length) const {
    if (!out || length < 1)
        return 0;
    const int copied = std::min(length, _count);
    const int firstRun = std::min(copied, GetBuffSize() - _head);
    std::copy_n(_storage.begin() + _head, firstRun, out);
    std::copy_n(_storage.begin(), copied - firstRun, out + firstRun);
    return copied;
}

int CRoundDataBuff::GetData(char* out, int length) {
    const int copied = PeekData(out, length);
    _count -= copied;
    // An emptied ring starts over at 0, which puts off the next wrap.
    _head = IsEmpty() ? 0 : indexAfterHead(copied);
    return copied;
}

int CRoundDataBuff::SetBuffMaxLimite(int limit) {
    return std::exchange(_limit, limit);
}

bool CRoundDataBuff::ReallocBuff(int extra) {
    const int size = GetBuffSize();
    const int limit = _limit < 0 ? std::numeric_limits<int>::max() : _limit;
    // Subtracting from the limit avoids the overflow that `size + extra` could cause.
    if (extra < 1 || extra > limit - size)
        return false;

    // The new room goes between the newest byte and the oldest.
    const bool wraps = _count > size - _head;
    try {
        // With size 4, head 3 and 3 bytes held, growing by 2 moves the oldest byte to index 5, and
        // the head follows.
        _storage.insert(wraps ? _storage.begin() + _head : _storage.end(), extra, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (wraps)
        _head += extra;
    return true;
}

int CRoundDataBuff::FreeExtra() {
    if (_count == GetBuffSize())
        return 0;
    try {
        // The copy is complete before the old storage is replaced, so a failed allocation loses
        // nothing.
        std::vector<char> fitted(_count);
        PeekData(fitted.data(), _count);
        _storage = std::move(fitted);
        _head = 0;
    } catch (const std::bad_alloc&) {
        // The roomier storage serves as well.
    }
    return GetBuffSize();
}

int CRoundDataBuff::CalcFreeBuff(_tagUNUSEBUFFINFO& info) const {
    const bool wraps = _count > GetBuffSize() - _head;
    info.total = GetBuffSize() - _count;
    // Wrapped data leaves a single gap, counted wholly as `afterTail`.
    info.atStart = wraps ? 0 : _head;
    info.afterTail = info.total - info.atStart;
    return info.total;
}

int CRoundDataBuff::indexAfterHead(int distance) const {
    const int toEnd = GetBuffSize() - _head;
    return distance < toEnd ? _head + distance : distance - toEnd;
}

}  // namespace kro::Net
