#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <boost/property_tree/ptree_fwd.hpp>

#include "Model/Config/ModelTypes.h"

namespace kro::Game::Model {

/// The type of a pack item or an add-on item that is a magic stone.
inline constexpr int kMagicStoneItemType = 1;

/// The colours; a stone's id is its colour.
inline constexpr int kMagicStoneRed = 1;
inline constexpr int kMagicStoneBlue = 2;
inline constexpr int kMagicStonePurple = 3;

inline const std::string MAGICSTONE_TYPE_RED_STR = "RED";
inline const std::string MAGICSTONE_TYPE_BLUE_STR = "BLUE";
inline const std::string MAGICSTONE_TYPE_PURPLE_STR = "PURPLE";

/// The empty text and 0 stand for no colour.
const std::string& MagicStoneTypeToString(int type);
int MagicStoneTypeToInt(const std::string& name);

/// One level of one colour.
struct MagicStoneConfigElement {
    enum class Effect { None, Health, Attack, AttackSpeed };

    void initialize(const boost::property_tree::ptree& level);

    ResourceType priceResource = ResourceType::None;
    int priceAmount = 0;
    Effect effectKind = Effect::None;
    float effectValue = 0;
    /// The gems that it costs to merge stones of the level below into this one.
    int mergeCost = 0;
    float mergeSuccessRatio = 0;
};

/// The table that the web server sends as "magicstone_info".
class MagicStoneConfig {
public:
    using Element = std::shared_ptr<MagicStoneConfigElement>;
    using Levels = std::vector<Element>;

    /// A colour that is already known keeps its levels.
    void initialize(const boost::property_tree::ptree& info);

    /// The same from a whole reply; false when it is not JSON or lacks the table.
    bool initialize(const std::string& json);

    /// Empty for an unknown colour or level.
    const Levels& Get(const std::string& type) const;
    const Element& Get(const std::string& type, int index) const;
    const Levels& Get(int type) const { return Get(MagicStoneTypeToString(type)); }
    const Element& Get(int type, int index) const { return Get(MagicStoneTypeToString(type), index); }

private:
    std::map<std::string, Levels> _levels;
};

}  // namespace kro::Game::Model
