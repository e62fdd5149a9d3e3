/*
 * Turns one table node into typed per-level lists, effect names and a few single fields, and
 * answers lookups on them. `initialize` learns which keys to read from the tables of the derived
 * class, so a derived `initialize` calls it and then adds its own fields. Lookups refer to what
 * the element holds or to a shared empty value, so a miss needs no null check.
 */
#include "Model/Config/ObjectConfigElement.h"

#include "Engine/Base/Log.h"
#include "KroFramework/Core/MemPool.h"
#include "KroFramework/Utilities/AnyCast.h"
#include "Model/Config/Arithmetic.h"
#include "Model/Config/TableTools.h"

namespace kro::Game::Model {

namespace {

constexpr float kSecondsPerHour = 3600;

// The kind fixes the type held in the `boost::any`, which later casts must match. Hours become
// float seconds: 1.5 is stored as 5400.
boost::any convert(const FptNode& value, LevelValueKind kind) {
    switch (kind) {
        case LevelValueKind::Int: return value.get_value<int>();
        case LevelValueKind::Float: return value.get_value<float>();
        case LevelValueKind::Hours: return value.get_value<float>() * kSecondsPerHour;
        case LevelValueKind::Bool: return value.get_value<bool>();
        case LevelValueKind::Text: break;
    }
    return value.data();
}

}  // namespace

void ObjectConfigElement::initialize(const FptNode& node) {
    _model = node.get("model", "");
    _tid = node.get("TID", "");
    _infoTid = node.get("InfoTID", "");
    _attackDetial = makePooled<AttackDetial>(node, attackDetialTranslateTable());

    for (const auto& [kind, key, type] : levelSpecialDataTranslateTable()) {
        // This makes a list even when the key is absent, so `lastLevelOf` gives -1 for a type in
        // the table without values. Three values give 2.
        auto& values = _levelData[type];
        for (const FptNode* value : valueNodes(node, key))
            values.push_back(convert(*value, kind));
    }
    // Where two keys name one effect, the first in alphabetical order wins.
    for (const auto& [key, type] : effectTranslateTable()) {
        if (node.get_child_optional(key))
            _effects.emplace(type, readList<std::string>(node, key));
    }
}

void ObjectConfigElement::readTargetType(const FptNode& node) {
    // Without air targets the default of ground stays and "GroundTargets" is not read; with both
    // the value is 3.
    if (node.get("AirTargets", false))
        _targetType = kTargetsAir | (node.get("GroundTargets", false) ? kTargetsGround : 0);
}

void ObjectConfigElement::readTrainingTime(const FptNode& node) {
    // A list of one entry serves every level, because lookups past its end fall back to the last
    // value.
    _levelData[LevelSpecifiedDataType::BuildTime].emplace_back(node.get("TrainingTime", 0.0f));
}

// A type without a list gives 0, so an element that lacks the counting key altogether has the
// single level 0.
int ObjectConfigElement::lastLevelOf(LevelSpecifiedDataType type) const {
    const auto values = _levelData.find(type);
    return values == _levelData.end() ? 0 : static_cast<int>(values->second.size()) - 1;
}

const boost::any& ObjectConfigElement::levelSpecifiedData(LevelSpecifiedDataType type, int level) const {
    if (const auto values = _levelData.find(type); values != _levelData.end())
        return entryOrLast(values->second, level);
    engine::log::debug("data for type ", type, " level ", level, " not found");
    return nothing<boost::any>();
}

int ObjectConfigElement::levelInt(LevelSpecifiedDataType type, int level) const {
    const auto& value = levelSpecifiedData(type, level);
    // The pointer form of `any_cast` gives null on another type instead of throwing. An upgrade
    // time held as 5400.0 thus reads as 5400.
    const auto* real = boost::any_cast<float>(&value);
    return real ? truncated(*real) : Utilities::any_cast<int>(value);
}

float ObjectConfigElement::levelFloat(LevelSpecifiedDataType type, int level) const {
    const auto& value = levelSpecifiedData(type, level);
    const auto* whole = boost::any_cast<int>(&value);
    return whole ? static_cast<float>(*whole) : Utilities::any_cast<float>(value);
}

const std::string& ObjectConfigElement::levelText(LevelSpecifiedDataType type, int level) const {
    return Utilities::any_cast<std::string>(levelSpecifiedData(type, level));
}

const std::string& ObjectConfigElement::effectOfLevel(EffectType type, int level) const {
    const auto& effects = valueOrNothing(_effects, type);
    // With one entry any level reads index 0; with three entries level 3 gives the empty text.
    return entryOrNothing(effects, effects.size() == 1 ? 0 : level);
}

ResourceType ObjectConfigElement::translateResource(const std::string& text) {
    // The table's "Diamonds" are the model's gems. Text that is not listed gives `None`.
    static const std::map<std::string, ResourceType> kResources{
        {"Gold", ResourceType::Gold},
        {"Elixir", ResourceType::Elixir},
        {"DarkElixir", ResourceType::DarkElixir},
        {"Diamonds", ResourceType::Gems},
    };
    return valueOrNothing(kResources, text);
}

}  // namespace kro::Game::Model
