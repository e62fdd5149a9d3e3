#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "KroFramework/Fptree/FptNode.h"

namespace kro::Testing {

/// The tree that a JSON text gives once it is packed and loaded.
std::shared_ptr<FptNode> treeFromJson(std::string_view json);

/// Packs files, given by name and content, into packages in a folder, as `kro-pack` would. The resource manager finds
/// them in "resource/common/configurations", "resource/common/models" and "resource/common/textures".
void packFiles(const std::filesystem::path& folder, const std::map<std::string, std::string>& files);

}  // namespace kro::Testing
