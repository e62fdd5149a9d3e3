/*
 * Hands out memory for texts and nodes from growing blocks that are not released, so pointers into
 * them stay valid.
 */
#include "KroFramework/Fptree/FptStrStore.h"

#include <memory>
#include <memory_resource>

#include "KroFramework/Fptree/FptNode.h"
#include "KroFramework/Utilities/NeverDestroyed.h"

namespace kro {

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

// Each type has its own resource, because the static belongs to the template instance.
template <class T>
T* allocate(std::size_t count) {
    static Utilities::NeverDestroyed<std::pmr::monotonic_buffer_resource> blocks(kBlockSize);
    return static_cast<T*>(blocks->allocate(count * sizeof(T), alignof(T)));
}

}  // namespace

char* FptStrStore::putOneStr(std::string_view text) {
    char* copy = allocate<char>(text.size() + 1);
    // `text.copy` returns the number of characters copied, which is the terminator's index: 2 for
    // "ab".
    copy[text.copy(copy, text.size())] = '\0';
    return copy;
}

FptNode* FptStrStore::putNode(const FptNode& node) {
    return std::construct_at(allocate<FptNode>(1), node);
}

}  // namespace kro
