/*
 * Puts test data through the real packing code: JSON text is packed and unpacked in memory, while
 * named files are first written to a scratch folder, which is then packed whole.
 */
#include "Tests/Support/Trees.h"

#include "KroFramework/Fptree/PackedTree.h"
#include "KroFramework/Fptree/PropertyTree.h"
#include "KroFramework/RPFLoader/FolderPacker.h"
#include "Tests/Support/Folders.h"

namespace kro::Testing {

std::shared_ptr<FptNode> treeFromJson(std::string_view json) {
    return unpackFptree(packJson(json, "JSON text"));
}

void packFiles(const std::filesystem::path& folder, const std::map<std::string, std::string>& files) {
    const TemporaryFolder source;
    for (const auto& [name, bytes] : files)
        source.write(name, bytes);
    ResPkgMgr::packFolder(source.path(), folder);
}

}  // namespace kro::Testing
