/*
 * Finds files by name, reads them whole and replaces them. Setting the content folder or the
 * search paths rebuilds a list of full folders, which find walks in order until a regular file
 * turns up; fullPath, exists and read all rest on find. One mutex guards the folder settings, but
 * not the reading of a file's bytes. Replacing a file takes the path as given, without any search.
 */
#include "Engine/Platform/Files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>

#include <unistd.h>

namespace engine::files {
namespace {

namespace fs = std::filesystem;

std::string asFolder(const fs::path& path);

struct Folders {
    std::mutex mutex;
    // Has to be declared before lookIn, whose initialiser reads it.
    fs::path content = ".";
    fs::path writable = ".";
    std::vector<std::string> searchPaths;
    // The full folders of the search paths and then the content folder, worked out once as they are set.
    std::vector<std::string> lookIn{asFolder(content)};

    // The caller holds the mutex.
    void refresh() {
        lookIn.clear();
        // An absolute search path replaces the content folder in this join, so it stands by
        // itself.
        for (const std::string& path : searchPaths)
            lookIn.push_back(asFolder(content / path));
        lookIn.push_back(asFolder(content));
    }
};

Folders& folders() {
    // Never destroyed: a loading thread may still be reading while static objects die.
    static auto& instance = *new Folders;
    return instance;
}

std::string asFolder(const fs::path& path) {
    std::error_code ignored;
    // Joining with an empty name adds the final slash: "." in /game becomes "/game/./" and then
    // "/game/".
    return (fs::absolute(path, ignored) / "").lexically_normal();
}

bool isFile(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

std::optional<fs::path> find(std::string_view name) {
    if (name.starts_with('/'))
        return isFile(name) ? std::optional<fs::path>(name) : std::nullopt;

    // The mutex is not recursive, so no caller of find may hold it already.
    const std::lock_guard lock(folders().mutex);
    std::string path;
    for (const std::string& folder : folders().lookIn) {
        path.assign(folder).append(name);
        if (isFile(path))
            return path;
    }
    return std::nullopt;
}

}  // namespace

void setContentFolder(std::string_view folder) {
    const std::lock_guard lock(folders().mutex);
    folders().content = folder;
    folders().refresh();
}

void setWritableFolder(std::string_view folder) {
    const std::lock_guard lock(folders().mutex);
    folders().writable = folder;
}

std::string contentFolder() {
    const std::lock_guard lock(folders().mutex);
    // The list is never empty, and refresh puts the content folder last.
    return folders().lookIn.back();
}

std::string writableFolder() {
    const std::lock_guard lock(folders().mutex);
    return asFolder(folders().writable);
}

void setSearchPaths(std::vector<std::string> paths) {
    const std::lock_guard lock(folders().mutex);
    folders().searchPaths = std::move(paths);
    folders().refresh();
}

std::vector<std::string> searchPaths() {
    const std::lock_guard lock(folders().mutex);
    const std::vector<std::string>& lookIn = folders().lookIn;
    // Leaves out the content folder at the end. What comes back are full folders, not the strings
    // that were set.
    return {lookIn.begin(), lookIn.end() - 1};
}

std::string fullPath(std::string_view name) {
    return find(name).value_or(name);
}

bool exists(std::string_view name) {
    return find(name).has_value();
}

std::optional<std::string> read(std::string_view name) {
    const auto path = find(name);
    if (!path)
        return std::nullopt;
    std::ifstream file(*path, std::ios::binary | std::ios::ate);
    // The file was opened at its end, so the position is its size; it is -1 if the opening failed.
    const std::streamoff size = file.tellg();
    if (size < 0)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // A file that has shrunk since it was measured fails here, so no partly filled buffer is
    // returned.
    if (!file.seekg(0).read(bytes.data(), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

bool replaceAtomically(const std::string& path, std::string_view bytes) {
    // The draft lies beside the target because a rename is atomic only within one file system. The
    // six X are replaced by mkstemp to make a unique name.
    std::string draft = path + ".XXXXXX";
    const int descriptor = mkstemp(draft.data());  // Readable by its owner alone.
    if (descriptor < 0)
        return false;
    // A short write counts as failure. The sync comes before the rename, so that the final name
    // does not point to bytes that have yet to reach the disk.
    const bool written = write(descriptor, bytes.data(), bytes.size()) == std::ssize(bytes) && fsync(descriptor) == 0;
    // Closing comes first in the condition, so the descriptor is released even when the write
    // failed.
    if (close(descriptor) == 0 && written && std::rename(draft.c_str(), path.c_str()) == 0)
        return true;
    std::remove(draft.c_str());
    return false;
}

}  // namespace engine::files
