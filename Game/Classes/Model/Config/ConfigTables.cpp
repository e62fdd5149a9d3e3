/*
 * Fills the static game tables and answers lookups by name. `loadTables` takes one tree after
 * another from a source, turns each entry of an element table into an object, and reports progress
 * stage by stage. The constructor makes an instance current at once, so `currentTables` can return
 * tables that are not filled yet.
 */
#include "Model/Config/ConfigTables.h"

#include "KroFramework/Core/MemPool.h"
#include "KroFramework/Resources/ResourceManager.h"
#include "KroFramework/Utilities/ProgressIndicator.h"
#include "Model/Config/TableTools.h"

namespace kro::Game::Model {

namespace {

using Progress = std::shared_ptr<Utilities::ProgressIndicator>;

// Doesn't own the instance; the constructor and the destructor keep it up to date.
const ConfigTables* g_current = nullptr;

/// Null when nobody follows the progress.
Progress stageOf(const Progress& parent, int stages) {
    return parent ? Utilities::NestedProgressIndicator::nestedProgressIndicatorWithParent(parent, stages) : nullptr;
}

void complete(const Progress& stage) {
    if (stage)
        stage->step(1);
}

template <class Element>
void loadConfig(const std::shared_ptr<FptNode>& tree, std::map<std::string, std::shared_ptr<Element>>& table,
                const Progress& stage) {
    // Without entries the loop below would never move the stage, so it is completed here.
    if (!tree || tree->size() == 0)
        return complete(stage);
    for (const auto& [name, node] : *tree) {
        auto element = makePooled<Element>();
        element->initialize(node);
        // `emplace` keeps an entry that is already there, so loading a second time doesn't replace
        // elements of the same name.
        table.emplace(name, std::move(element));
        // Each entry is worth an equal part of the stage: with 4 entries, a quarter each.
        complete(stageOf(stage, tree->size()));
    }
}

}  // namespace

ConfigTables::ConfigTables() {
    g_current = this;
}

ConfigTables::~ConfigTables() {
    // If A and then B are created, destroying A leaves B current. Destroying B leaves none, even
    // if A still lives.
    if (g_current == this)
        g_current = nullptr;
}

const ConfigTables& ConfigTables::currentTables() {
    if (g_current)
        return *g_current;
    return nothing<ConfigTables>();
}

void ConfigTables::loadTables(const Progress& progress) {
    loadTables(progress,
               [](const auto& file) { return Core::ResourceManager::sharedInstance()->loadConfiguration(file); });
}

// A missing table leaves its lookups empty, but its stage still completes, so that loading always ends.
void ConfigTables::loadTables(const Progress& progress, const TreeSource& source) {
    // Each call opens a new ninth of the progress. It must be called exactly eight times in this
    // function, so adding a table also means changing `kLoadStages`.
    const auto nextStage = [&] { return stageOf(progress, kLoadStages); };
    loadConfig(source("characters.json"), _characters, nextStage());
    loadConfig(source("buildings.json"), _buildings, nextStage());
    loadConfig(source("projectiles.json"), _projectiles, nextStage());
    loadConfig(source("spells.json"), _spells, nextStage());
    loadConfig(source("obstacles.json"), _obstacles, nextStage());
    loadConfig(source("traps.json"), _traps, nextStage());

    const auto globals = source("globals.json");
    // Both trees are needed; if either is missing, neither is read and the globals keep their
    // defaults.
    if (const auto experience = source("experience_levels.json"); globals && experience)
        _globals.initialize(*globals, *experience);
    complete(nextStage());

    if (const auto levels = source("townhall_levels.json"))
        _townhallLevels.initialize(*levels);
    if (const auto points = source("exp_buildings.json"))
        _expPoints.initialize(*points);
    complete(nextStage());
}

const std::shared_ptr<CharacterConfigElement>& ConfigTables::characterConfigOfName(const std::string& name) const {
    return valueOrNothing(_characters, name);
}

const std::shared_ptr<SpellsConfigElement>& ConfigTables::spellsConfigOfName(const std::string& name) const {
    return valueOrNothing(_spells, name);
}

const std::shared_ptr<ProjectileConfigElement>& ConfigTables::projectileConfigOfName(const std::string& name) const {
    return valueOrNothing(_projectiles, name);
}

const std::shared_ptr<ObstacleConfigElement>& ConfigTables::obstacleConfigOfName(const std::string& name) const {
    return valueOrNothing(_obstacles, name);
}

const std::shared_ptr<TrapConfigElement>& ConfigTables::trapConfigOfName(const std::string& name) const {
    return valueOrNothing(_traps, name);
}

// Returns by value because obstacles and traps are converted to the base pointer, and a reference
// to that temporary would dangle. A name found in two tables gives the earlier one.
std::shared_ptr<BuildingConfigElement> ConfigTables::buildingConfigOfName(const std::string& name) const {
    if (const auto& building = valueOrNothing(_buildings, name))
        return building;
    if (const auto& obstacle = obstacleConfigOfName(name))
        return obstacle;
    return trapConfigOfName(name);
}

}  // namespace kro::Game::Model
