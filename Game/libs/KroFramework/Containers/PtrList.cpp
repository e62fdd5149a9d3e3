/*
 * A position is a plain pointer to a link, and each link stores its own list iterator, so a
 * position turns back into an iterator without a search. The list does not move its links, so
 * inserting or removing others leaves a position valid.
 */
#include "KroFramework/Containers/PtrList.h"

#include <algorithm>

namespace kro::Utilities {

void CPtrlist::SetAt(Position position, void* element) {
    if (position && !IsEmpty())
        position->element = element;
}

void* CPtrlist::GetNext(Position& position) {
    void* element = GetAt(position);
    if (position)
        position = positionOf(std::next(position->self));
    return element;
}

void* CPtrlist::GetPrev(Position& position) {
    void* element = GetAt(position);
    // The head is tested first because stepping back from the first link is undefined.
    if (position)
        position = position == GetHeadPos() ? nullptr : positionOf(std::prev(position->self));
    return element;
}

CPtrlist::Position CPtrlist::Find(void* element, Position start) {
    const Iterator from = start && !IsEmpty() ? start->self : _links.begin();
    return positionOf(std::ranges::find(from, _links.end(), element, &Link::element));
}

int CPtrlist::AddHead(void* element) {
    insert(_links.begin(), element);
    return GetCount();
}

int CPtrlist::AddTail(void* element) {
    insert(_links.end(), element);
    return GetCount();
}

CPtrlist::Position CPtrlist::InsertBefore(Position position, void* element) {
    return position ? insert(position->self, element) : nullptr;
}

CPtrlist::Position CPtrlist::InsertAfter(Position position, void* element) {
    return position ? insert(std::next(position->self), element) : nullptr;
}

void CPtrlist::RemoveAt(Position position) {
    if (position && !IsEmpty())
        _links.erase(position->self);
}

CPtrlist::Position CPtrlist::insert(Iterator before, void* element) {
    try {
        const Iterator link = _links.insert(before, {element, {}});
        // The iterator exists only once the link is in the list, so it is filled in here, before
        // the position is handed out.
        link->self = link;
        return &*link;
    } catch (const std::bad_alloc&) {
        // The list is unchanged, so AddHead and AddTail then return the old count.
        return nullptr;
    }
}

}  // namespace kro::Utilities
