#pragma once

#include <map>
#include <string>

#include "Model/Config/ConfigTables.h"
#include "Tests/Support/Trees.h"

namespace kro::Testing {

/// Configuration tables from JSON texts, given by file name. They are the current tables while they live.
class SmallTables : public Game::Model::ConfigTables {
public:
    using Files = std::map<std::string, std::string>;

    explicit SmallTables(const Files& files, const std::shared_ptr<Utilities::ProgressIndicator>& progress = nullptr) {
        loadTables(progress,
                   [&](const auto& name) { return files.contains(name) ? treeFromJson(files.at(name)) : nullptr; });
    }
};

}  // namespace kro::Testing
