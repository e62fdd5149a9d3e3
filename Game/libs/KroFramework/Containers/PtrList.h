#pragma once

#include <list>

namespace kro::Utilities {

/// A doubly linked list of pointers that it does not own. A position is good until its element is removed; a null one
/// is ignored and reads as null.
class CPtrlist {
    struct Link {
        void* element;
        std::list<Link>::iterator self;
    };

public:
    using Position = Link*;

    CPtrlist() = default;
    CPtrlist(const CPtrlist&) = delete;
    CPtrlist& operator=(const CPtrlist&) = delete;

    bool IsEmpty() const { return _links.empty(); }
    int GetCount() const { return static_cast<int>(_links.size()); }

    Position GetHeadPos() { return positionOf(_links.begin()); }
    Position GetTailPos() { return IsEmpty() ? nullptr : &_links.back(); }
    void* GetHead() { return GetAt(GetHeadPos()); }
    void* GetTail() { return GetAt(GetTailPos()); }

    void* GetAt(Position position) const { return position && !IsEmpty() ? position->element : nullptr; }
    void SetAt(Position position, void* element);

    /// These give the element at a position and move the position on; it is null past the end.
    void* GetNext(Position& position);
    void* GetPrev(Position& position);

    /// The first position of an element from `start` on, or from the head.
    Position Find(void* element, Position start = nullptr);

    /// These give the new count.
    int AddHead(void* element);
    int AddTail(void* element);

    /// These give the new position.
    Position InsertBefore(Position position, void* element);
    Position InsertAfter(Position position, void* element);

    void RemoveAt(Position position);
    void RemoveHead() { RemoveAt(GetHeadPos()); }
    void RemoveTail() { RemoveAt(GetTailPos()); }
    void RemoveAll() { _links.clear(); }

private:
    using Iterator = std::list<Link>::iterator;

    Position positionOf(Iterator link) { return link != _links.end() ? &*link : nullptr; }
    Position insert(Iterator before, void* element);

    std::list<Link> _links;
};

}  // namespace kro::Utilities
