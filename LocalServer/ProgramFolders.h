#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace kro {

inline std::filesystem::path programFile() {
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored);
}

/// The program's own folder among the user's data.
inline std::filesystem::path defaultDataFolder(std::string_view program) {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / program;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share" / program;
}

/// Makes the folder, and those above it, where they are missing. Says why it cannot be made or used, or nothing when
/// it is there to use.
inline std::string makeFolderOrSayWhyNot(const std::filesystem::path& folder) {
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    return failure ? "cannot use " + folder.string() + ": " + failure.message() : std::string();
}

/// Whether the folder holds built content, which has a `resource/` folder.
inline bool holdsContent(const std::filesystem::path& folder) {
    std::error_code ignored;
    return std::filesystem::is_directory(folder / "resource", ignored);
}

/// The build puts `content/` beside the programs' `bin/`.
inline std::filesystem::path defaultContentFolder() {
    return programFile().parent_path().parent_path() / "content";
}

}  // namespace kro
