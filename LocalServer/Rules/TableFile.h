#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kro::Server {

/// One entry of a table, where every key holds a list of texts. An absent key reads as empty, or as 0.
struct TableRow {
    std::string name;
    std::map<std::string, std::vector<std::string>> cells;

    std::span<const std::string> list(const std::string& key) const;
    std::string_view text(const std::string& key) const;
    int number(const std::string& key) const;
};

/// One configuration tree of the content, as plain values.
struct TableFile {
    /// Throws `std::runtime_error` when the content does not hold it.
    static TableFile read(const std::filesystem::path& contentFolder, const std::string& name);

    const TableRow* find(std::string_view name) const;

    std::vector<TableRow> rows;
};

}  // namespace kro::Server
