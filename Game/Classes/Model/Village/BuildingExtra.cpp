/*
 * Reads the JSON text that accompanies a building's record into a BuildingExtra. Single numbers
 * stay optional, so the loader can tell an absent member from a 0, while absent lists become empty
 * ones. Times are passed on as they came; converting them is left to the loader.
 */
#include "Model/Village/BuildingExtra.h"

#include "Engine/Base/Log.h"
#include "KroFramework/Utilities/JsonReader.h"
#include "Model/Net/DataLog.h"
#include "Model/Village/UnitIds.h"

namespace kro::Game::Model::Data {

namespace {

using boost::property_tree::ptree;

std::optional<int> findInt(const ptree& object, const char* key) {
    const auto member = object.get_child_optional(key);
    return member ? std::optional(engine::toInt(member->data())) : std::nullopt;
}

int intOf(const ptree& object, const char* key) {
    return findInt(object, key).value_or(0);
}

const ptree& arrayOf(const ptree& object, const char* key) {
    // The default is returned by reference, so it has to outlive the call; a temporary would
    // dangle.
    static const ptree kNone;
    return object.get_child(key, kNone);
}

}  // namespace

std::optional<BuildingExtra> BuildingExtra::parse(const std::string& json) {
    constexpr std::size_t kShortestObject = 2;
    // Anything shorter than "{}" cannot hold an object, so an empty text is dropped without a
    // warning.
    if (json.size() < kShortestObject)
        return std::nullopt;
    const auto document = Utilities::readJson(json);
    if (!document) {
        engine::log::warning("a building's extra data is not JSON");
        return std::nullopt;
    }
    const ptree& tree = *document;
    if (tree.empty())
        return std::nullopt;
    LOG("extra data:%s", json.c_str());

    BuildingExtra extra{
        .hp = findInt(tree, "hp"),
        .ammo = findInt(tree, "ammo"),
        .upgradeCompleteTime = findInt(tree, "upgradeCompleteTime"),
        .boostExpire = findInt(tree, "boostExpire"),
        .lastCollect = findInt(tree, "lastCollect"),
        .storage = findInt(tree, "storage"),
        .researchWeaponId = findInt(tree, "researchWeaponId"),
        .researchCompleteTime = findInt(tree, "researchCompleteTime"),
        .armyRefresh = findInt(tree, "armyRefresh"),
    };
    for (const auto& [key, entry] : arrayOf(tree, "buildQueue")) {
        // An entry is read by position, first the type id and then the count, whatever its keys
        // are. One with fewer than two values is skipped, as std::next would otherwise reach the
        // end.
        if (entry.size() < 2)
            continue;
        const int typeId = engine::toInt(entry.front().second.data());
        const int count = engine::toInt(std::next(entry.begin())->second.data());
        extra.buildQueue.push_back({typeId, std::clamp(count, 0, kMaxUnitsOfOneType)});
    }
    for (const auto& [key, item] : arrayOf(tree, "addon"))
        extra.addon.push_back(makeAddonItem(intOf(item, "type"), intOf(item, "id"), intOf(item, "level")));
    if (const auto info = tree.get_child_optional("unionInfo"))
        extra.unionInfo = {info->get("id", ""), info->get("name", ""), intOf(*info, "flag"),
                           intOf(*info, "memberType")};
    return extra;
}

AddonItem makeAddonItem(int type, int id, int level) {
    AddonItem item;
    item.set_type(type);
    item.set_id(id);
    item.set_level(level);
    item.set_amount(1);
    return item;
}

}  // namespace kro::Game::Model::Data
