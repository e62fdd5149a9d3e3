/*
 * Finds writable locations and reads or writes whole files there, as raw bytes. GetWritableFile
 * turns a relative name into a full path and makes its folders; the result can then go to the
 * write and read functions. Success is told by the return value, and the readers fill their result
 * only when they succeed.
 */
#include <cstring>
#include <filesystem>
#include <fstream>

#include "Around/Bridge/CSysUtil.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/Files.h"

namespace kro::Game::Around::Jni {
namespace {

bool write(const std::string& path, std::string_view bytes, std::ios::openmode mode) {
    std::ofstream file(path, mode | std::ios::binary);
    // The flush brings a failed write to light here; otherwise it would surface only when the file
    // closes, after the result is taken.
    return static_cast<bool>(file << bytes << std::flush);
}

}  // namespace

bool CSysUtil::GetWriteablePath(std::string& folder) {
    folder = engine::files::writableFolder();
    return true;
}

// `path` goes in relative and comes out full: with base "/data", "save/a.txt" creates "/data/save"
// and becomes "/data/save/a.txt". On failure it stays as it was.
bool CSysUtil::GetWritableFile(std::string& path, bool external) {
    std::string base;
    // Without a mounted card or its folder, the internal folder serves instead.
    if (!(external && IsSDCardMounted() && GetExternalStorageDirectory(base)))
        GetWriteablePath(base);
    if (base.empty())
        return false;
    if (!base.ends_with('/') && !base.ends_with('\\'))
        base += '/';

    if (const auto slash = path.rfind('/'); slash != path.npos && CreateDirectoryEx(base + path.substr(0, slash)) != 0)
        return false;
    path.insert(0, base);
    return true;
}

int CSysUtil::CreateDirectoryEx(const std::string& path) {
    std::error_code error;
    // Skips an empty path and a lone "/". A folder that already exists is no error either, so both
    // cases give 0.
    if (path.size() > 1)
        std::filesystem::create_directories(path, error);
    if (error)
        engine::log::error("mkdir error: ", error.message());
    return error ? -1 : 0;
}

bool CSysUtil::WriteDataToFile(const std::string& path, const char* data, std::size_t length) {
    return WriteDataToFile(path, {data, length});
}

bool CSysUtil::WriteDataToFile(const std::string& path, std::string_view data) {
    return write(path, data, std::ios::trunc);
}

bool CSysUtil::WriteIntToFile(const std::string& path, int value) {
    // Stores the int's memory as it is, not as digits; ReadIntFromFile expects the same layout.
    return WriteDataToFile(path, reinterpret_cast<const char*>(&value), sizeof value);
}

bool CSysUtil::AppendDataToFile(const std::string& name, const char* data, std::size_t length) {
    // Takes a name inside the writable folder, where WriteDataToFile takes a path as given.
    return write(engine::files::writableFolder() + name, {data, length}, std::ios::app);
}

bool CSysUtil::ReadDataFromFile(const std::string& path, std::string& data) {
    std::error_code ignored;
    std::string bytes = engine::files::read(std::filesystem::absolute(path, ignored).string()).value_or("");
    // A missing file and an empty one both count as failure.
    if (bytes.empty())
        return false;
    data = std::move(bytes);
    return true;
}

bool CSysUtil::ReadIntFromFile(const std::string& path, int& value) {
    std::string bytes;
    // Fewer bytes than an int holds are refused; extra ones are ignored.
    if (!ReadDataFromFile(path, bytes) || bytes.size() < sizeof value)
        return false;
    std::memcpy(&value, bytes.data(), sizeof value);
    return true;
}

}  // namespace kro::Game::Around::Jni
