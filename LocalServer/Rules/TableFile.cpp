/*
 * Reads one configuration tree out of the content's package and flattens it into rows of texts.
 * Loading, unpacking and copying all happen in TableFile::read, after which the tree is no longer
 * needed. The readers of a row build on each other: number reads text, and text takes the first
 * entry of list.
 */
#include "LocalServer/Rules/TableFile.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Base/Text.h"
#include "KroFramework/Fptree/PackedTree.h"
#include "KroFramework/RPFLoader/ResPkgLoader.h"

namespace kro::Server {

namespace {

std::vector<std::string> textsOf(const FptNode& cell) {
    // A cell without children is a single value and becomes a list of one, so readers need not
    // tell the two apart.
    if (cell.size() == 0)
        return {cell.data()};
    std::vector<std::string> texts;
    for (const auto& [key, element] : cell)
        texts.push_back(element.data());
    return texts;
}

}  // namespace

// The span points into this row, so it must not outlive it.
std::span<const std::string> TableRow::list(const std::string& key) const {
    const auto cell = cells.find(key);
    return cell == cells.end() ? std::span<const std::string>() : cell->second;
}

std::string_view TableRow::text(const std::string& key) const {
    const auto texts = list(key);
    return texts.empty() ? std::string_view() : texts.front();
}

int TableRow::number(const std::string& key) const {
    return engine::toInt(text(key));
}

TableFile TableFile::read(const std::filesystem::path& contentFolder, const std::string& name) {
    const std::filesystem::path package = contentFolder / "resource/common/configurations/rpfaac.rpf";
    std::string bytes;
    std::shared_ptr<FptNode> tree;
    // The error code keeps a failed check from throwing, so every failure here ends in the one
    // exception below.
    if (std::error_code error; exists(package, error) && ResPkgMgr::CResPkgLoader().Load(package, name, bytes))
        tree = unpackFptree(std::move(bytes));
    if (!tree)
        throw std::runtime_error("cannot read " + name + " from " + package.string());

    TableFile file;
    for (const auto& [rowName, entry] : *tree) {
        TableRow& row = file.rows.emplace_back(TableRow{rowName});
        for (const auto& [key, cell] : entry)
            row.cells.emplace(key, textsOf(cell));
    }
    return file;
}

// The first match wins; the pointer holds as long as the rows are not changed.
const TableRow* TableFile::find(std::string_view name) const {
    const auto row = std::ranges::find(rows, name, &TableRow::name);
    return row == rows.end() ? nullptr : &*row;
}

}  // namespace kro::Server
