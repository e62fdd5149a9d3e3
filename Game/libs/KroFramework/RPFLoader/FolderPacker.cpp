#include "KroFramework/RPFLoader/FolderPacker.h"

#include <fstream>
#include <set>
#include <stdexcept>

#include <boost/algorithm/string/case_conv.hpp>

#include "Engine/Platform/Files.h"
#include "KroFramework/Fptree/PropertyTree.h"
#include "KroFramework/RPFLoader/PackageWriter.h"

namespace kro::ResPkgMgr {

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;

constexpr std::string_view kDraftSuffix = ".draft";
constexpr int kStored = 0;

/// Sorted, so that the packages do not depend on the order in which the system lists a folder.
std::set<std::string> itemNames(const fs::path& source) {
    if (!fs::is_directory(source))
        throw std::runtime_error(source.string() + " is not a folder");

    std::set<std::string> names;
    std::set<std::string> foldedNames;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        if (entry.is_directory())
            continue;
        const std::string name = entry.path().lexically_relative(source).generic_string();
        if (!foldedNames.insert(boost::to_lower_copy(name)).second)
            throw std::runtime_error(entry.path().string() + ": another file's name differs only in case");
        names.insert(name);
    }
    return names;
}

/// The items of each of the two resource types.
std::map<int, std::vector<PackageItem>> readItems(const fs::path& source) {
    std::map<int, std::vector<PackageItem>> items{{kResTypeConfigurations, {}}, {kResTypeTextures, {}}};
    for (const std::string& name : itemNames(source)) {
        const fs::path file = source / name;
        std::optional<std::string> bytes = engine::files::read(fs::absolute(file).string());
        if (!bytes)
            throw std::runtime_error("cannot read " + file.string());
        if (name.ends_with(".json"))
            items[kResTypeConfigurations].push_back({name, packJson(*bytes, file.string())});
        else
            items[kResTypeTextures].push_back({name, std::move(*bytes)});
    }
    return items;
}

fs::path draftOf(const fs::path& out, const std::string& name) {
    return (out / name) += kDraftSuffix;
}

/// Writes every file under a name that no reader looks for, or none of them.
void writeDrafts(const Files& files, const fs::path& out) {
    for (const auto& [name, bytes] : files) {
        std::ofstream stream(draftOf(out, name), std::ios::binary);
        if (stream.write(bytes.data(), std::ssize(bytes)).flush())
            continue;
        std::error_code ignored;
        for (const auto& written : files)
            fs::remove(draftOf(out, written.first), ignored);
        throw std::runtime_error("cannot write " + (out / name).string());
    }
}

void removePackage(int resType, const fs::path& out) {
    fs::remove(out / GetPkgFileName(resType));
    int index = 0;
    while (fs::remove(out / GetChunkFileName(resType, index)))
        ++index;
}

}  // namespace

void packFolder(const fs::path& source, const fs::path& out) {
    const auto itemsByType = readItems(source);
    Files files;
    for (const auto& [type, items] : itemsByType) {
        // Pictures come compressed already: a second compression gains little, and costs the start-up most of a
        // second.
        const int compress = type == kResTypeTextures ? kStored : kCompressLzma;
        if (!items.empty())
            files.merge(writePackage(items, {.resType = type | kResTypeChunkFiles, .compress = compress}));
    }

    fs::create_directories(out);
    writeDrafts(files, out);
    for (const auto& [type, items] : itemsByType)
        removePackage(type, out);
    // By name, a package comes after its chunk files, so it appears only once they are all there.
    for (const auto& [name, bytes] : files)
        fs::rename(draftOf(out, name), out / name);
}

}  // namespace kro::ResPkgMgr
