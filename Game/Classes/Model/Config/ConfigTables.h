#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Model/Config/BuildingConfigElement.h"
#include "Model/Config/CharacterConfigElement.h"
#include "Model/Config/ExpPointConfig.h"
#include "Model/Config/GlobalsConfig.h"
#include "Model/Config/MagicStoneConfig.h"
#include "Model/Config/ProjectileConfigElement.h"
#include "Model/Config/SpellsConfigElement.h"
#include "Model/Config/TownhallLevelsConfig.h"

namespace kro::Utilities {
class ProgressIndicator;
}

namespace kro::Game::Model {

/// All static game data, by name. `GameModel` derives from it. The tables are filled once, on the main thread and
/// before any battle, so the battle worker reads them without a lock.
class ConfigTables {
public:
    /// Gives the tree of a file name, or null.
    using TreeSource = std::function<std::shared_ptr<FptNode>(const std::string&)>;

    /// Loading a model takes nine stages: `loadTables` completes eight, and the login is the last.
    static constexpr int kLoadStages = 9;

    ConfigTables();
    ConfigTables(const ConfigTables&) = delete;
    ConfigTables& operator=(const ConfigTables&) = delete;
    virtual ~ConfigTables();

    /// The newest instance, which `Data::CDataConfig` answers from; empty tables when that has died.
    static const ConfigTables& currentTables();

    /// Reads the six element tables, the globals, the town hall levels and the buildings' experience from the resource
    /// manager, or from `source`, and moves `progress` (which may be null) on by eight ninths.
    void loadTables(const std::shared_ptr<Utilities::ProgressIndicator>& progress);
    void loadTables(const std::shared_ptr<Utilities::ProgressIndicator>& progress, const TreeSource& source);

    /// Each is null for an unknown name.
    const std::shared_ptr<CharacterConfigElement>& characterConfigOfName(const std::string& name) const;
    const std::shared_ptr<SpellsConfigElement>& spellsConfigOfName(const std::string& name) const;
    const std::shared_ptr<ProjectileConfigElement>& projectileConfigOfName(const std::string& name) const;
    const std::shared_ptr<ObstacleConfigElement>& obstacleConfigOfName(const std::string& name) const;
    const std::shared_ptr<TrapConfigElement>& trapConfigOfName(const std::string& name) const;

    /// Looks among the buildings, then the obstacles, then the traps.
    std::shared_ptr<BuildingConfigElement> buildingConfigOfName(const std::string& name) const;
    std::shared_ptr<BuildingConfigElement> buildingConfigOfName_forComputer(const std::string& name) const {
        return buildingConfigOfName(name);
    }

    /// The levels of a colour, or one of them; empty when unknown.
    const MagicStoneConfig::Levels& magicStoneConfigOfName(const std::string& type) const {
        return _magicStones.Get(type);
    }
    const MagicStoneConfig::Levels& magicStoneConfigOfName(int type) const { return _magicStones.Get(type); }
    const MagicStoneConfig::Element& magicStoneConfigOfName(const std::string& type, int level) const {
        return _magicStones.Get(type, level);
    }
    const MagicStoneConfig::Element& magicStoneConfigOfName(int type, int level) const {
        return _magicStones.Get(type, level);
    }

    const GlobalsConfig& globals() const { return _globals; }
    const TownhallLevelsConfig& townhallLevels() const { return _townhallLevels; }
    const ExpPointConfig& expPoints() const { return _expPoints; }

    /// This table comes from the web server, not from `loadTables`.
    MagicStoneConfig& magicStones() { return _magicStones; }

private:
    template <class Element>
    using Table = std::map<std::string, std::shared_ptr<Element>>;

    Table<CharacterConfigElement> _characters;
    Table<BuildingConfigElement> _buildings;
    Table<ProjectileConfigElement> _projectiles;
    Table<SpellsConfigElement> _spells;
    Table<ObstacleConfigElement> _obstacles;
    Table<TrapConfigElement> _traps;
    GlobalsConfig _globals;
    TownhallLevelsConfig _townhallLevels;
    ExpPointConfig _expPoints;
    MagicStoneConfig _magicStones;
};

}  // namespace kro::Game::Model
