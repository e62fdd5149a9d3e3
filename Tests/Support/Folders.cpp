/*
 * Finds the build folder and the programs in it from the running executable, whatever the working
 * directory, and manages temporary folders for tests.
 */
#include "Tests/Support/Folders.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kro::Testing {

namespace fs = std::filesystem;

fs::path buildFolder() {
    // From /x/build/bin/tests the first step up gives /x/build/bin and the second /x/build.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

std::vector<std::string> programCommand(std::string_view program) {
    std::vector<std::string> words;
    if (const char* emulator = std::getenv("KRO_TEST_EMULATOR")) {
        std::istringstream stream(emulator);
        for (std::string word; stream >> word;)
            words.push_back(word);
    }
    words.push_back(buildFolder() / "bin" / program);
    return words;
}

TemporaryFolder::TemporaryFolder() {
    // mkdtemp replaces the X's in place, so the pattern has to be a writable string.
    std::string pattern = fs::temp_directory_path() / "kro-test-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), pattern);
    _path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // The overload with an error code is used because a destructor must not throw.
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

fs::path TemporaryFolder::write(const fs::path& name, std::string_view bytes) const {
    // The name has to be relative, since joining an absolute path would discard the folder.
    fs::path file = _path / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

}  // namespace kro::Testing
