#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "KroFramework/RPFLoader/PackageFormat.h"

namespace kro::ResPkgMgr {

struct PackageItem {
    std::string name;
    std::string bytes;
    int timeStamp = 0;
};

struct PackageOptions {
    int resType = kResTypeConfigurations | kResTypeChunkFiles;
    int compress = kCompressLzma;
    int encrypt = kEncryptXor;

    /// Small, since a reader caches one chunk and decodes all of it to get at any item.
    std::size_t chunkSize = 32 * 1024;
};

/// The files of a package, by name: the package itself and its chunk files, if its type asks for them.
std::map<std::string, std::string> writePackage(const std::vector<PackageItem>& items,
                                                const PackageOptions& options = {});

}  // namespace kro::ResPkgMgr
