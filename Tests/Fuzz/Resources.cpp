#include <algorithm>

#include "Engine/Base/Value.h"
#include "KroFramework/Fptree/PackedTree.h"
#include "KroFramework/RPFLoader/PackageFormat.h"
#include "KroFramework/RPFLoader/ResPkgLoader.h"
#include "KroFramework/RPFLoader/respkgmgr.pb.h"
#include "KroFramework/Resources/PropertyList.h"
#include "Tests/Fuzz/Targets.h"

namespace kro::Fuzz {
namespace {

/// Serves one package from memory, its chunk files included: each chunk file is what follows the description.
class MemoryLoader : public ResPkgMgr::CResPkgLoader {
public:
    explicit MemoryLoader(std::string_view bytes) : _bytes(bytes) {}

protected:
    std::optional<std::string> readPackageStart(const std::string&) override { return std::string(_bytes); }
    std::optional<std::string> readChunkFile(const std::string&) override {
        const std::size_t start = ResPkgMgr::kHeaderSize + ResPkgMgr::readHeader(_bytes).value_or(0);
        return std::string(_bytes.substr(std::min(start, _bytes.size())));
    }
    std::optional<std::string> readFromPackage(std::int64_t position, std::int64_t size) override {
        if (position < 0 || size < 0 || position > std::ssize(_bytes) || size > std::ssize(_bytes) - position)
            return std::nullopt;
        return std::string(_bytes.substr(static_cast<std::size_t>(position), static_cast<std::size_t>(size)));
    }

private:
    std::string_view _bytes;
};

/// Reads every node and value, as the game's readers of configuration do.
std::size_t walk(const FptNode& node, int depth = 0) {
    std::size_t seen = node.key().size() + node.text().size() + static_cast<std::size_t>(node.get_value<int>() != 0);
    for (const auto& [key, child] : node)
        seen += key.size() + walk(child, depth + 1);
    return seen + (node.get_child_optional("a.b") != nullptr);
}

/// Reads every value as a number too, as the readers of sprite sheets and animations do.
void walk(const engine::Value& value) {
    if (value.isDictionary()) {
        for (const auto& [key, entry] : value.asDictionary())
            walk(entry);
    } else if (value.isArray()) {
        for (const auto& entry : value.asArray())
            walk(entry);
    } else {
        static_cast<void>(value.asInt() + value.asFloat() + value.asBool());
    }
}

}  // namespace

void readPackage(std::string_view bytes) {
    MemoryLoader loader(bytes);
    if (!loader.LoadPkgFile("memory/rpfaac.rpf"))
        return;
    // The names that the description holds, which the loader has found whole, and one that it lacks.
    std::vector<std::string> names{"absent"};
    ResPkgMgr::RPF_PkgDescription description;
    const std::size_t size = ResPkgMgr::readHeader(bytes).value_or(0);
    description.ParsePartialFromString(
        ResPkgMgr::ObfuscatedData(std::string(bytes.substr(ResPkgMgr::kHeaderSize, size))));
    for (const auto& item : description.resiteminfo())
        names.push_back(item.strname());
    for (const std::string& name : names) {
        std::string item;
        if (loader.Load("memory/rpfaac.rpf", name, item) == 1)
            unpackFptree(item);
    }
}

void readFptree(std::string_view bytes) {
    if (const auto tree = unpackFptree(std::string(bytes)))
        walk(*tree);
}

void readPropertyList(std::string_view bytes) {
    if (auto dictionary = Core::createCCDictionaryWithData(bytes))
        walk(engine::Value(std::move(*dictionary)));
}

}  // namespace kro::Fuzz
