#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Files, for any thread. A relative name is looked for on each search path in turn, and last in the content folder.
/// Every folder reads back as a full path that ends in "/".
namespace engine::files {

/// The host sets these two before the game starts: where the shipped content lies, and where the game may write.
void setContentFolder(std::string_view folder);
void setWritableFolder(std::string_view folder);
std::string contentFolder();
std::string writableFolder();

/// A relative search path starts at the content folder.
void setSearchPaths(std::vector<std::string> paths);
std::vector<std::string> searchPaths();

/// The full path of the file of that name, or the name itself when there is no such file.
std::string fullPath(std::string_view name);

bool exists(std::string_view name);

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> read(std::string_view name);

/// Writes a file that only its owner can read. After a crash it holds either all the old bytes or all the new ones.
bool replaceAtomically(const std::string& path, std::string_view bytes);

}  // namespace engine::files
