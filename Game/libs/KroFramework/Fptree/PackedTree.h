#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <boost/endian/arithmetic.hpp>

#include "KroFramework/Fptree/FptNode.h"

namespace kro {

/// A node as a packed block stores it. The block is depth first: a record, its key text, its value text or its
/// children, then its next sibling. Offsets count from the start of the record, and 0 means none.
struct FptNodePacked {
    boost::endian::big_int64_t key_offset;
    boost::endian::big_int64_t value_offset;  ///< to a leaf's text or an object's first child
    boost::endian::big_int64_t sibling_offset;
    boost::endian::big_int32_t child_count;
    FptNode::Kind kind;
    unsigned char reserved[3];
};

static_assert(sizeof(FptNodePacked) == 32 && sizeof(FptNode) == sizeof(FptNodePacked) && alignof(FptNode) == 1);

/// Readers recurse over trees, so a block may not nest deeper than this.
inline constexpr int kMaxFptreeDepth = 200;

/// Turns a packed block into a tree where it lies; the tree owns the block. Empty for a damaged block.
std::shared_ptr<FptNode> unpackFptree(std::string block);

/// Copies a block into `destination` and unpacks it there, with the root at its first byte. False when either is null
/// or the block is damaged.
bool unpackFptree(const void* source, void* destination, std::size_t length);

/// Writes trees as packed blocks, into a buffer that grows as needed.
class FptreePacker {
public:
    static constexpr std::size_t kDefaultCapacity = 16 << 20;
    static constexpr int kNoMemory = -1;
    static constexpr int kBadSize = -2;

    /// Empties the buffer and makes room for `size` bytes (0: the default). Gives 0 or `kNoMemory`.
    int Init(std::size_t size = 0);

    /// Makes room for `size` bytes and keeps what is packed. Gives 0, `kNoMemory` or `kBadSize`.
    int resize(std::size_t size);
    void Clear();

    /// Appends a node with all that is below it, and its following siblings; nothing for null. Gives where its record
    /// starts.
    std::size_t Pack(const FptNode* node);
    /// These append a text with its terminator, or plain bytes; nothing for null. They give where those start.
    std::size_t Pack(const char* text);
    std::size_t Pack(const void* bytes, std::size_t length);

    const std::string& block() const { return _block; }

private:
    std::string _block;
};

}  // namespace kro
