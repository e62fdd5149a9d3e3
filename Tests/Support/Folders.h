#pragma once

#include <filesystem>
#include <string_view>

namespace kro::Testing {

/// The preset's build folder, which holds `bin/`, `lib/` and `content/`.
std::filesystem::path buildFolder();

inline std::filesystem::path contentFolder() {
    return buildFolder() / "content";
}

/// A fresh folder that is removed, with all it holds, when this object dies.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }

    /// Writes a file inside the folder, making sub-folders as needed, and gives its full path.
    std::filesystem::path write(const std::filesystem::path& name, std::string_view bytes) const;

private:
    std::filesystem::path _path;
};

}  // namespace kro::Testing
