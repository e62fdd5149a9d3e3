/*
 * Turns the web server's reply about magic stones into lists of levels, one list for each colour.
 * The text is parsed, its "magicstone_info" member is walked colour by colour, and each level
 * fills its own pooled element. Lookups then go by colour name and index, and two helpers
 * translate between colour numbers and names.
 */
#include "Model/Config/MagicStoneConfig.h"

#include "Engine/Base/Text.h"
#include "KroFramework/Core/MemPool.h"
#include "KroFramework/Utilities/JsonReader.h"
#include "Model/Config/ServerTypes.h"
#include "Model/Config/TableTools.h"

namespace kro::Game::Model {

namespace {

using boost::property_tree::ptree;

const std::map<int, std::string> kColours{
    {kMagicStoneRed, MAGICSTONE_TYPE_RED_STR},
    {kMagicStoneBlue, MAGICSTONE_TYPE_BLUE_STR},
    {kMagicStonePurple, MAGICSTONE_TYPE_PURPLE_STR},
};

}  // namespace

const std::string& MagicStoneTypeToString(int type) {
    return valueOrNothing(kColours, type);
}

int MagicStoneTypeToInt(const std::string& name) {
    // The map is keyed by number, so the way back is a search through the values. An unknown name
    // gives 0.
    const auto colour = std::ranges::find_if(kColours, [&](const auto& entry) { return entry.second == name; });
    return colour == kColours.end() ? 0 : colour->first;
}

void MagicStoneConfigElement::initialize(const ptree& level) {
    // A dot in the path steps into a nested object, so "price.type" is the "type" inside "price".
    const auto text = [&](const char* path) { return level.get(path, ""); };
    priceResource = Data::gGetModelResourceType(engine::toInt(text("price.type")));
    priceAmount = engine::toInt(text("price.amount"));
    mergeCost = engine::toInt(text("merge_cost"));
    mergeSuccessRatio = engine::toFloat(text("merge_succ_ratio"));

    // Of several effects, the last one here wins.
    constexpr std::pair<const char*, Effect> kEffects[]{
        {"add_health", Effect::Health}, {"add_attack", Effect::Attack}, {"attack_speedup", Effect::AttackSpeed}};
    for (const auto& [key, effect] : kEffects) {
        if (level.count(key) == 0)
            continue;
        effectKind = effect;
        // Health is read as a whole number, while the other two effects keep their fraction.
        effectValue =
            effect == Effect::Health ? static_cast<float>(engine::toInt(text(key))) : engine::toFloat(text(key));
    }
}

void MagicStoneConfig::initialize(const ptree& info) {
    for (const auto& [colour, list] : info) {
        Levels levels;
        // The key is ignored: a level's index is its position in the reply.
        for (const auto& [key, level] : list)
            levels.emplace_back(makePooled<MagicStoneConfigElement>())->initialize(level);
        // A colour that is already stored stays as it is, so a second reply doesn't update it.
        _levels.emplace(colour, std::move(levels));
    }
}

bool MagicStoneConfig::initialize(const std::string& json) {
    const auto reply = Utilities::readJson(json);
    // Checked before anything is stored, so a failed call leaves the table unchanged.
    if (!reply || reply->count("magicstone_info") == 0)
        return false;
    initialize(reply->get_child("magicstone_info"));
    return true;
}

const MagicStoneConfig::Levels& MagicStoneConfig::Get(const std::string& type) const {
    return valueOrNothing(_levels, type);
}

const MagicStoneConfig::Element& MagicStoneConfig::Get(const std::string& type, int index) const {
    // An unknown colour gives an empty list, in which no index is found, so both cases end in an
    // empty element.
    return entryOrNothing(Get(type), index);
}

}  // namespace kro::Game::Model
