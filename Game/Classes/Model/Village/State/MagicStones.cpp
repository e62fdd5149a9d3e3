/*
 * Keeps the player's pack of stones in step with what is bought, merged and set into buildings. A
 * pack item counts a total and how many of it are in use; the difference is spare, and findStones
 * picks an item by these counts. Buying, and the second half of a merge, go through MagicStone_Add
 * and MagicStone_Dec, which change the total and raise the change event. Embedding and removing
 * leave the total alone and shift only the used count.
 */
#include "Model/Config/ConfigTables.h"
#include "Model/ModelNames.h"
#include "Model/Village/CPlayerData_i.h"

namespace kro::Game::Model::Data {

namespace {

constexpr int kStonesPerMerge = 3;
constexpr int kMergeSucceeded = 1;

const MagicStoneConfig::Element& stoneConfig(int id, int level) {
    return ConfigTables::currentTables().magicStoneConfigOfName(id, level);
}

CDataEvent::Parameters stoneParameters(int id, int level, int amount) {
    return {{PARAMETER_MAGICSTONE_ID, id}, {PARAMETER_MAGICSTONE_LEVEL, level}, {PARAMETER_MAGICSTONE_AMOUNT, amount}};
}

}  // namespace

bool CPlayerData_i::OnUserPackItems(const google::protobuf::RepeatedPtrField<kro::PackItem>& items) {
    _pack.assign(items.begin(), items.end());
    sortPack();
    return true;
}

void CPlayerData_i::sortPack() {
    // Higher levels come first and, within a level, lower ids, because the two levels are swapped
    // between the pairs. Level 3 with id 7 stands before level 2 with id 1, as (2, 7) < (3, 1).
    std::ranges::stable_sort(_pack, [](const auto& a, const auto& b) {
        return std::pair(b.type().level(), a.type().id()) < std::pair(a.type().level(), b.type().id());
    });
}

// The first item of those stones with at least that many spare, and at least that many in use.
kro::PackItem* CPlayerData_i::findStones(int id, int level, int spare, int used) {
    const auto found = std::ranges::find_if(_pack, [&](const auto& item) {
        const auto& kind = item.type();
        return kind.type() == kMagicStoneItemType && kind.id() == id && kind.level() == level &&
               std::max(0, saturatingSub(item.total(), item.used())) >= spare && item.used() >= used;
    });
    // The pointer leads into _pack, so it must not be kept across a sort or an insertion.
    return found == _pack.end() ? nullptr : &*found;
}

bool CPlayerData_i::MagicStone_Add(int id, int level, int count) {
    if (auto* item = findStones(id, level)) {
        item->set_total(saturatingAdd(item->total(), count));
    } else {
        auto& added = _pack.emplace_back();
        added.mutable_type()->set_type(kMagicStoneItemType);
        added.mutable_type()->set_id(id);
        added.mutable_type()->set_level(level);
        added.set_total(count);
        added.set_used(0);
        sortPack();
    }
    raise(NOTIFY_MAGICSTONE_CHANGED, stoneParameters(id, level, count));
    return true;
}

bool CPlayerData_i::MagicStone_Dec(int id, int level, int count) {
    auto* item = findStones(id, level, /*spare=*/count);
    if (!item)
        return false;
    // The spare check keeps the total from falling below what is in use: with 5 in total and 3
    // used, at most 2 can go. An item that reaches 0 stays in the pack.
    item->set_total(item->total() - count);
    raise(NOTIFY_MAGICSTONE_CHANGED, stoneParameters(id, level, -count));
    return true;
}

bool CPlayerData_i::MagicStone_Buy(int id, int level, int count) {
    const auto& stone = stoneConfig(id, level);
    // The order matters: nothing is paid for an unknown stone, and a negative count would make the
    // price negative and so add to the balance.
    return stone && count > 0 && pay(stone->priceResource, saturatingMul(stone->priceAmount, count)) &&
           MagicStone_Add(id, level, count);
}

bool CPlayerData_i::MagicStone_Merge(int id, int level) {
    // The level is that of the stones given up, so the cost stands with the next level. Only the
    // payment happens here; OnMagicStoneMerge exchanges the stones.
    const auto& merged = stoneConfig(id, saturatingAdd(level, 1));
    return merged && findStones(id, level, kStonesPerMerge) && pay(Model::ResourceType::Gems, merged->mergeCost);
}

bool CPlayerData_i::OnMagicStoneMerge(int result, int id, int level) {
    const bool succeeded = result == kMergeSucceeded;
    auto parameters = stoneParameters(id, level, 1);
    parameters.set(PARAMETER_RESULT_BOOL, succeeded);
    raise(NOTIFY_MAGICSTONE_MERGE_COMPLETED, std::move(parameters));
    // Here the level is that of the new stone: a result for level 3 takes three of level 2 and
    // adds one of level 3.
    return succeeded && level > 0 && MagicStone_Dec(id, level - 1, kStonesPerMerge) && MagicStone_Add(id, level, 1);
}

bool CPlayerData_i::MagicStone_Embed(int id, int level, int buildingId) {
    auto* building = GetBuilding(buildingId);
    auto* item = findStones(id, level, /*spare=*/1);
    // The building is asked last, so that it takes no stone that the pack cannot spare.
    if (!building || !item || building->AddonItem_Embed(kMagicStoneItemType, id, level) != 0)
        return false;
    item->set_used(item->used() + 1);
    return true;
}

bool CPlayerData_i::MagicStone_Remove(int buildingId) {
    auto* building = GetBuilding(buildingId);
    int type = 0;
    int id = 0;
    int level = 0;
    if (!building || building->AddonItem_Remove(type, id, level) != 0)
        return false;
    // The building has just filled in id and level, which lead back to the item whose used count
    // must drop.
    auto* item = findStones(id, level, /*spare=*/0, /*used=*/1);
    if (item)
        item->set_used(item->used() - 1);
    return item != nullptr;
}

}  // namespace kro::Game::Model::Data
