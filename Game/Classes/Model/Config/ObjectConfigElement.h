#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <boost/any.hpp>

#include "Model/Config/AttackDetial.h"
#include "Model/Config/ModelTypes.h"

namespace kro::Game::Model {

enum class LevelValueKind { Int, Float, Text, Bool, Hours };

struct LevelDataKey {
    LevelValueKind kind;
    const char* key;
    LevelSpecifiedDataType type;
};

/// The static data of one building, trap, obstacle, troop, spell or projectile. Levels count from 0. An element never
/// changes after `initialize`, so any thread may read it.
class ObjectConfigElement {
public:
    virtual ~ObjectConfigElement() = default;

    virtual void initialize(const FptNode& node);

    const std::string& model() const { return _model; }
    const std::string& tid() const { return _tid; }
    const std::string& infoTid() const { return _infoTid; }
    ResourceType buildResource() const { return _buildResource; }

    /// `kTargetsGround`, `kTargetsAir` or both.
    int targetType() const { return _targetType; }
    const std::shared_ptr<AttackDetial>& attackDetial() const { return _attackDetial; }

    /// The highest level; -1 when the list that counts the levels is empty.
    virtual int maxLevel() const { return lastLevelOf(LevelSpecifiedDataType::ExportName); }

    /// Empty when the element has no such value. A level outside the list gives the last value.
    virtual const boost::any& levelSpecifiedData(LevelSpecifiedDataType type, int level) const;

    /// The same value, or 0 or the empty text when there is none. The first two take ints and floats alike.
    int levelInt(LevelSpecifiedDataType type, int level) const;
    float levelFloat(LevelSpecifiedDataType type, int level) const;
    const std::string& levelText(LevelSpecifiedDataType type, int level) const;

    /// A single effect serves every level; a level outside a longer list has none.
    const std::string& effectOfLevel(EffectType type, int level) const;

    static ResourceType translateResource(const std::string& text);

protected:
    using EffectKeys = std::map<std::string, EffectType>;

    virtual std::span<const LevelDataKey> levelSpecialDataTranslateTable() const = 0;
    virtual const AttackDetial::Keys& attackDetialTranslateTable() const = 0;
    virtual const EffectKeys& effectTranslateTable() const = 0;

    int lastLevelOf(LevelSpecifiedDataType type) const;
    void readTargetType(const FptNode& node);
    void readTrainingTime(const FptNode& node);

    ResourceType _buildResource = ResourceType::None;
    std::map<LevelSpecifiedDataType, std::vector<boost::any>> _levelData;

private:
    std::string _model;
    std::string _tid;
    std::string _infoTid;
    int _targetType = kTargetsGround;
    std::shared_ptr<AttackDetial> _attackDetial;
    std::map<EffectType, std::vector<std::string>> _effects;
};

}  // namespace kro::Game::Model
