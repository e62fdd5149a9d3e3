/*
 * Packs a list of items into the files of one package, held in memory. The items' bytes are first
 * laid end to end into raw chunks of equal size, while the description records where each piece
 * went. The chunks are then encoded and placed, either as files of their own or in a data area
 * behind the description. The description is serialised last, because placing the chunks still
 * adds to it.
 */
#include "KroFramework/RPFLoader/PackageWriter.h"

#include <stdexcept>

#include "KroFramework/RPFLoader/Lzma.h"
#include "KroFramework/RPFLoader/respkgmgr.pb.h"

namespace kro::ResPkgMgr {

namespace {

/// Lists an item and pours its bytes into the chunks.
void addItem(const PackageItem& item, RPF_PkgDescription& description, std::vector<std::string>& chunks) {
    if (item.bytes.size() > kMaxSize)
        throw std::runtime_error(item.name + ": too large for a package");

    RPF_ResItemInfo& info = *description.add_resiteminfo();
    info.set_strname(item.name);
    info.set_nsize(static_cast<int>(item.bytes.size()));
    info.set_ntimestamp(item.timeStamp);

    const std::size_t chunkSize = description.nrawchunksize();
    // An item may begin in the middle of a chunk and run on into the next. With chunks of 10
    // bytes, items of 7 and 5 bytes give the parts (chunk 0, position 0, size 7), (0, 7, 3) and
    // (1, 0, 2). An empty item is listed without parts.
    for (std::string_view rest = item.bytes; !rest.empty();) {
        if (chunks.empty() || chunks.back().size() == chunkSize)
            chunks.emplace_back();
        const std::string_view piece = rest.substr(0, chunkSize - chunks.back().size());
        RPF_ResItemPart& part = *info.add_itempart();
        part.set_nchunkidx(static_cast<int>(chunks.size() - 1));
        part.set_npos(static_cast<int>(chunks.back().size()));
        part.set_npartsize(static_cast<int>(piece.size()));
        chunks.back() += piece;
        rest.remove_prefix(piece.size());
    }
}

std::string encodeChunk(std::string chunk, const PackageOptions& options) {
    // Scrambling comes before compression, and the reader must undo the two in the opposite order.
    if (options.encrypt == kEncryptXor)
        chunk = ObfuscatedData(std::move(chunk));
    return options.compress == kCompressLzma ? Compress_LZMA(chunk) : chunk;
}

}  // namespace

std::map<std::string, std::string> writePackage(const std::vector<PackageItem>& items, const PackageOptions& options) {
    // With a size of zero the loop in addItem would never use up an item, and the upper limit
    // keeps the size within an int.
    if (options.chunkSize == 0 || options.chunkSize > kMaxSize)
        throw std::runtime_error("unusable chunk size");

    RPF_PkgDescription description;
    description.set_nrestype(options.resType);
    description.set_nrawchunksize(static_cast<int>(options.chunkSize));
    description.set_nencrypt(options.encrypt);
    description.set_ncompress(options.compress);

    std::vector<std::string> chunks;
    for (const PackageItem& item : items)
        addItem(item, description, chunks);

    std::map<std::string, std::string> files;
    std::string dataArea;
    for (std::string& chunk : chunks) {
        const std::string stored = encodeChunk(std::move(chunk), options);
        // Taken before the entry is added, so it equals the index that the items' parts use for
        // this chunk.
        const int index = description.chunkinfo_size();
        RPF_ChunkInfo& info = *description.add_chunkinfo();
        info.set_nsize(static_cast<int>(stored.size()));
        if (options.resType & kResTypeChunkFiles) {
            info.set_strchunkname(GetChunkFileName(options.resType, index));
            files[info.strchunkname()] = stored;
        } else {
            // Counted from the start of the data area, since the description's length, and so the
            // file position, is not known yet.
            info.set_npos(static_cast<int>(dataArea.size()));
            dataArea += stored;
        }
    }

    const std::string serialised = description.SerializeAsString();
    files[GetPkgFileName(options.resType)] =
        makeHeader(static_cast<std::uint32_t>(serialised.size())) + ObfuscatedData(serialised) + dataArea;
    return files;
}

}  // namespace kro::ResPkgMgr
