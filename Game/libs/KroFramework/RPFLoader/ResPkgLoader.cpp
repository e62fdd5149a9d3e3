/*
 * Finds an item of a package by name and joins its bytes from the chunks that its parts point at.
 * Load keeps the last package open and switches when another path is asked for; GetRawChunkByIdx
 * decodes a chunk and keeps it until a different one is needed. Parsing, range checks and decoding
 * are shared, while three virtual reads decide where the bytes come from, which is all that
 * CKroResLoader replaces. The held package and chunk change during calls, so callers on several
 * threads must take turns.
 */
#include "KroFramework/RPFLoader/ResPkgLoader.h"

#include <algorithm>
#include <filesystem>

#include <strings.h>

#include "Engine/Base/Log.h"
#include "Engine/Platform/Files.h"
#include "KroFramework/RPFLoader/Lzma.h"
#include "KroFramework/RPFLoader/PackageFormat.h"
#include "KroFramework/RPFLoader/respkgmgr.pb.h"
#include "KroFramework/Utilities/NeverDestroyed.h"

namespace kro::ResPkgMgr {

namespace {

bool equalIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

std::optional<std::string> readRange(std::ifstream& file, std::int64_t position, std::int64_t size) {
    // The limit leaves room for a header together with the largest description. A negative size,
    // such as tellg gives for a file that did not open, ends here too.
    if (size < 0 || size > std::int64_t{kMaxSize + kHeaderSize})
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // An earlier read past the end leaves error bits on the stream, and with them set the seek
    // would fail.
    file.clear();
    if (!file.seekg(position) || !file.read(bytes.data(), std::ssize(bytes)))
        return std::nullopt;
    return bytes;
}

}  // namespace

CResPkgLoader* CResPkgLoader::sharedInstance() {
    static Utilities::NeverDestroyed<CResPkgLoader> instance;
    return instance.get();
}

CResPkgLoader::CResPkgLoader() = default;
CResPkgLoader::~CResPkgLoader() = default;

int CResPkgLoader::Load(const std::string& packagePath, const std::string& itemName, std::string& out,
                        int minTimeStamp) {
    const bool isHeld = _description && equalIgnoringCase(_packagePath, packagePath);
    // A failed load leaves nothing held, so the next request for the same path tries the file
    // again.
    if (!isHeld && !LoadPkgFile(packagePath))
        return 0;

    const auto& items = _description->resiteminfo();
    // When names repeat, the first entry wins.
    const auto item = std::find_if(items.begin(), items.end(), [&](const RPF_ResItemInfo& candidate) {
        return equalIgnoringCase(candidate.strname(), itemName);
    });
    // An equal time stamp is new enough: a minimum of 100 refuses 99 and accepts 100.
    if (item == items.end() || (minTimeStamp > 0 && item->ntimestamp() < minTimeStamp))
        return 0;
    if (LoadResData(*item, out))
        return 1;
    engine::log::warning("item \"", itemName, "\" of package ", packagePath, " has a missing or damaged chunk");
    return 0;
}

bool CResPkgLoader::LoadResData(const RPF_ResItemInfo& item, std::string& out) {
    // The parts are gathered here first, so that a damaged later part leaves the caller's string
    // as it was.
    std::string bytes;
    for (const RPF_ResItemPart& part : item.itempart()) {
        const std::string& chunk = GetRawChunkByIdx(part.nchunkidx());
        // Added in 64 bits, as two large ints could overflow. In a chunk of 32768 bytes, position
        // 30000 with size 5000 ends at 35000 and is refused.
        const std::int64_t end = std::int64_t{part.npos()} + part.npartsize();
        if (chunk.empty() || part.npos() < 0 || part.npartsize() < 0 || end > std::ssize(chunk))
            return false;
        bytes.append(chunk, part.npos(), part.npartsize());
        // Parts may point at the same chunk repeatedly, so the total needs a limit of its own
        // besides the chunk's.
        if (bytes.size() > kMaxSize)
            return false;
    }
    out += bytes;
    return true;
}

void CResPkgLoader::close() {
    _packagePath.clear();
    _description.reset();
    _packageFile.close();
    _chunk.clear();
    _chunkIndex = kNoChunk;
}

bool CResPkgLoader::LoadPkgFile(const std::string& path) {
    // The stream has to be closed before it can open another file, and the cached chunk belongs to
    // the old package.
    close();
    const std::string start = readPackageStart(path).value_or("");
    // A size here also means that at least 44 bytes were read, so the subtraction in the check
    // below cannot wrap.
    const std::optional<std::size_t> size = readHeader(start);
    auto description = std::make_unique<RPF_PkgDescription>();
    // Parsed as partial, since the library would otherwise report missing fields outside our log.
    if (!size || start.size() - kHeaderSize < *size ||
        !description->ParsePartialFromString(ObfuscatedData(start.substr(kHeaderSize, *size))) ||
        !description->IsInitialized()) {
        engine::log::warning("package ", path, " is unreadable or damaged");
        close();
        return false;
    }
    _packagePath = path;
    _description = std::move(description);
    // Chunk positions count from here: with a description of 200 bytes, a chunk at position 100
    // starts at byte 344 of the file.
    _dataStart = static_cast<std::int64_t>(kHeaderSize + *size);
    return true;
}

const std::string& CResPkgLoader::GetRawChunkByIdx(int index) {
    if (index == _chunkIndex)
        return _chunk;

    // Without a held package this gives nothing, and the steps below then skip the description.
    std::optional<std::string> chunk = readStoredChunk(index);
    if (chunk && _description->ncompress() == kCompressLzma)
        chunk = Uncompress_LZMA(*chunk);
    if (chunk && _description->nencrypt() == kEncryptXor)
        chunk = ObfuscatedData(std::move(*chunk));
    // A failed chunk is not remembered as held, so asking for it again repeats the read.
    _chunkIndex = chunk ? index : kNoChunk;
    _chunk = std::move(chunk).value_or("");
    return _chunk;
}

std::optional<std::string> CResPkgLoader::readStoredChunk(int index) {
    if (!_description || index < 0)
        return std::nullopt;
    // The name is built from type and index, and the chunk is looked for in the package's own
    // folder. The description's chunk list is not consulted, so a missing file is what shows that
    // an index is too high.
    if (const int type = _description->nrestype(); type & kResTypeChunkFiles)
        return readChunkFile(std::filesystem::path(_packagePath).replace_filename(GetChunkFileName(type, index)));

    if (index >= _description->chunkinfo_size())
        return std::nullopt;
    const RPF_ChunkInfo& chunk = _description->chunkinfo(index);
    return chunk.npos() >= 0 ? readFromPackage(_dataStart + chunk.npos(), chunk.nsize()) : std::nullopt;
}

std::optional<std::string> CResPkgLoader::readPackageStart(const std::string& path) {
    _packageFile.open(path, std::ios::binary);
    // The header is read alone to learn how much to read, then again with the description. The
    // stream stays open for readFromPackage.
    const auto size = readHeader(readRange(_packageFile, 0, kHeaderSize).value_or(""));
    return size ? readRange(_packageFile, 0, static_cast<std::int64_t>(kHeaderSize + *size)) : std::nullopt;
}

std::optional<std::string> CResPkgLoader::readChunkFile(const std::string& path) {
    // Opened at the end, so that tellg gives the file's size.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    return readRange(file, 0, file.tellg());
}

std::optional<std::string> CResPkgLoader::readFromPackage(std::int64_t position, std::int64_t size) {
    return readRange(_packageFile, position, size);
}

CKroResLoader* CKroResLoader::sharedInstance() {
    static Utilities::NeverDestroyed<CKroResLoader> instance;
    return instance.get();
}

std::optional<std::string> CKroResLoader::readPackageStart(const std::string& path) {
    return engine::files::read(path);
}

std::optional<std::string> CKroResLoader::readChunkFile(const std::string& path) {
    return engine::files::read(path);
}

// The chunk then comes out empty, and Load answers 0 with its warning.
std::optional<std::string> CKroResLoader::readFromPackage(std::int64_t, std::int64_t) {
    return std::nullopt;
}

}  // namespace kro::ResPkgMgr
