/*
 * Converts between trees and packed blocks. The packer appends a record, then what hangs from it,
 * and fills in the offsets afterwards. The unpacker follows the same order and replaces offsets by
 * addresses in the same bytes, while `_claimed` marks the end of what has been read and only moves
 * forward. Since the links become absolute addresses, an unpacked block must stay where it is.
 */
#include "KroFramework/Fptree/PackedTree.h"

#include <optional>

namespace kro {

/// Rewrites each record as a node. Every record and text must start after the end of the one before it, so none is
/// shared, overwritten or visited twice, and one pass ends whatever the block holds.
class FptreeUnpacker {
public:
    FptreeUnpacker(char* block, std::size_t length) : _block(block), _length(length) {}

    /// The root, or null.
    FptNode* unpack() { return claimRecord(0) && unpackSiblings(0, 0) ? nodeAt(0) : nullptr; }

private:
    // The cast relies on a node having the size of a record and an alignment of 1, as the header
    // asserts.
    FptNode* nodeAt(std::size_t position) const { return reinterpret_cast<FptNode*>(_block + position); }

    /// Where an offset leads, if that is inside the block and past all that has been read.
    std::optional<std::size_t> follow(std::size_t record, std::int64_t offset) const {
        // Compared with the bytes left, before adding, so a huge offset cannot wrap around. With a
        // record at 32 in a block of 100 bytes, 67 is the last offset accepted and leads to byte
        // 99.
        if (offset <= 0 || static_cast<std::uint64_t>(offset) >= _length - record)
            return std::nullopt;
        const std::size_t position = record + static_cast<std::size_t>(offset);
        return position >= _claimed ? std::optional(position) : std::nullopt;
    }

    bool claimRecord(std::optional<std::size_t> position) {
        // The subtraction cannot wrap, as a position is either 0 or comes from `follow`, which
        // keeps it below the length.
        if (!position || _length - *position < sizeof(FptNodePacked))
            return false;
        _claimed = *position + sizeof(FptNodePacked);
        return true;
    }

    template <class Slot>
    bool unpackText(std::size_t record, std::int64_t offset, Slot& slot) {
        if (offset == 0)
            return true;
        const auto position = follow(record, offset);
        // The search stops at the end of the block, so a text without a terminator counts as
        // damage.
        const std::size_t end = position ? std::string_view(_block, _length).find('\0', *position) : std::string::npos;
        if (end == std::string::npos)
            return false;
        _claimed = end + 1;
        slot.set(_block + *position);
        return true;
    }

    bool unpackContent(std::size_t record, const FptNodePacked& packed, FptNode& node, int depth) {
        if (packed.kind == FptNode::Kind::Leaf)
            return packed.child_count == 0 && unpackText(record, packed.value_offset, node._content);
        // Without content, only an empty node or a childless object is accepted, and its count
        // must be 0.
        if (packed.value_offset == 0)
            return packed.child_count == 0 && packed.kind <= FptNode::Kind::Object;

        const auto child = follow(record, packed.value_offset);
        // The root is at depth 0, so nodes at depth 200 are accepted but may not have children.
        if (packed.kind != FptNode::Kind::Object || depth >= kMaxFptreeDepth || !claimRecord(child))
            return false;
        node._content.set(nodeAt(*child));
        // Readers trust the stored count, so it must equal the number of records in the chain. A
        // failed chain gives an empty optional, which equals no count.
        return unpackSiblings(*child, depth + 1) == std::optional<std::int64_t>(packed.child_count);
    }

    /// Gives the number of siblings.
    std::optional<std::int64_t> unpackSiblings(std::size_t record, int depth) {
        for (std::int64_t count = 1;; ++count) {
            FptNodePacked packed;
            // The record is copied out first because the node is constructed over the same 32
            // bytes and wipes the offsets.
            std::memcpy(&packed, _block + record, sizeof packed);
            FptNode& node = *std::construct_at(nodeAt(record));
            node._kind = packed.kind;
            node._count.set(packed.child_count);
            // Key, content, sibling is the order in which the packer writes. Any other order would
            // move `_claimed` past parts still to be read, and `follow` would reject them.
            if (!unpackText(record, packed.key_offset, node._key) || !unpackContent(record, packed, node, depth))
                return std::nullopt;
            if (packed.sibling_offset == 0)
                return count;

            const auto sibling = follow(record, packed.sibling_offset);
            if (!claimRecord(sibling))
                return std::nullopt;
            record = *sibling;
            node._next.set(nodeAt(record));
        }
    }

    char* _block;
    std::size_t _length;
    std::size_t _claimed = 0;
};

std::shared_ptr<FptNode> unpackFptree(std::string block) {
    // The block reaches its final place before its links become addresses. The pointer returned
    // below shares this ownership but points at the root, so holding it keeps the whole block
    // alive.
    const auto owner = std::make_shared<std::string>(std::move(block));
    FptNode* root = FptreeUnpacker(owner->data(), owner->size()).unpack();
    return root ? std::shared_ptr<FptNode>(owner, root) : nullptr;
}

bool unpackFptree(const void* source, void* destination, std::size_t length) {
    if (!source || !destination)
        return false;
    // `memmove` allows the two ranges to overlap, even to be the same.
    std::memmove(destination, source, length);
    return FptreeUnpacker(static_cast<char*>(destination), length).unpack() != nullptr;
}

int FptreePacker::Init(std::size_t size) {
    // Clearing first means `resize` cannot find the size too small, which leaves lack of memory as
    // the one failure.
    Clear();
    return resize(size > 0 ? size : kDefaultCapacity);
}

int FptreePacker::resize(std::size_t size) {
    if (size == 0 || size < _block.size())
        return kBadSize;
    try {
        _block.reserve(size);
    } catch (const std::exception&) {
        return kNoMemory;
    }
    return 0;
}

void FptreePacker::Clear() {
    // Swapping with a fresh string gives the memory back, which `clear` need not do.
    std::string().swap(_block);
}

std::size_t FptreePacker::Pack(const FptNode* node) {
    const std::size_t first = _block.size();
    for (; node; node = node->_next.get()) {
        const std::size_t record = _block.size();
        // The record's place is taken before its texts and children are appended behind it. For a
        // first leaf with key "a" and value "1", the key lands at 32 and the value at 34, and a
        // sibling would start at 36.
        _block.append(sizeof(FptNodePacked), '\0');

        FptNodePacked packed{};
        packed.kind = node->kind();
        packed.child_count = node->size();
        if (const char* key = node->_key.get())
            packed.key_offset = Pack(key) - record;
        if (const char* value = node->valueText())
            packed.value_offset = Pack(value) - record;
        if (const FptNode* child = node->firstChild())
            packed.value_offset = Pack(child) - record;
        // The next round of the loop appends the sibling exactly at the current end.
        if (node->_next.get())
            packed.sibling_offset = _block.size() - record;
        // Written through the index, since the appends above may have moved the buffer.
        std::memcpy(_block.data() + record, &packed, sizeof packed);
    }
    return first;
}

std::size_t FptreePacker::Pack(const char* text) {
    return Pack(text, text ? std::strlen(text) + 1 : 0);
}

std::size_t FptreePacker::Pack(const void* bytes, std::size_t length) {
    const std::size_t position = _block.size();
    if (bytes)
        _block.append(static_cast<const char*>(bytes), length);
    return position;
}

}  // namespace kro
