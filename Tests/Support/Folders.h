#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kro::Testing {

/// The preset's build folder, which holds `bin/`, `lib/` and `content/`.
std::filesystem::path buildFolder();

inline std::filesystem::path contentFolder() {
    return buildFolder() / "content";
}

/// The words that start one of the built programs: its path, after the emulator that runs the tests if there is one
/// (`KRO_TEST_EMULATOR`, its words parted by spaces).
std::vector<std::string> programCommand(std::string_view program);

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
