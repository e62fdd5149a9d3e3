#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace kro::ResPkgMgr {

class RPF_PkgDescription;
class RPF_ResItemInfo;

/// Reads items of resource packages from ordinary files. It holds one package's description and one decoded chunk, and
/// has no lock. A configuration tree is `unpackFptree` of its item (see "KroFramework/Fptree/PackedTree.h").
class CResPkgLoader {
public:
    static CResPkgLoader* sharedInstance();

    CResPkgLoader();
    virtual ~CResPkgLoader();

    /// Appends an item, named in any letter case, to `out` and answers 1. Answers 0, with `out` untouched, when the
    /// item is absent or older than a positive `minTimeStamp`, and, with a warning, when something is damaged.
    int Load(const std::string& packagePath, const std::string& itemName, std::string& out, int minTimeStamp = 0);

    /// Drops what is held and reads a package's description; false unless that is complete.
    bool LoadPkgFile(const std::string& path);

    /// A decoded chunk of the held package, good until the next call; empty on any failure.
    const std::string& GetRawChunkByIdx(int index);

    /// Forgets the held package, so that the next `Load` reads its files anew.
    void close();

protected:
    /// The bytes of a package from its first on: at least its header and description.
    virtual std::optional<std::string> readPackageStart(const std::string& path);
    virtual std::optional<std::string> readChunkFile(const std::string& path);
    virtual std::optional<std::string> readFromPackage(std::int64_t position, std::int64_t size);

private:
    static constexpr int kNoChunk = -1;

    bool LoadResData(const RPF_ResItemInfo& item, std::string& out);
    std::optional<std::string> readStoredChunk(int index);

    std::string _packagePath;
    std::unique_ptr<RPF_PkgDescription> _description;
    std::ifstream _packageFile;
    std::int64_t _dataStart = 0;
    std::string _chunk;
    int _chunkIndex = kNoChunk;
};

/// The game's reader, which goes through the engine's file utilities and so reaches the app's packaged assets. Those
/// read whole files only, so it refuses chunks that lie inside their package.
class CKroResLoader : public CResPkgLoader {
public:
    static CKroResLoader* sharedInstance();

protected:
    std::optional<std::string> readPackageStart(const std::string& path) override;
    std::optional<std::string> readChunkFile(const std::string& path) override;
    std::optional<std::string> readFromPackage(std::int64_t position, std::int64_t size) override;
};

}  // namespace kro::ResPkgMgr
