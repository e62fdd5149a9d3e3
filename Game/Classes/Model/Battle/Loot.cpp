/*
 * Spreads a village's loot totals over its buildings, so that each holds its part as an entry in
 * its own `storage` list. StoreResource takes the totals one at a time, looks up the table row for
 * the type and passes the amount to spread, which fills the town hall and then the storages
 * through store. Whatever finds no place comes back through the `remaining` reference. The totals
 * are only read and store appends without looking for earlier entries, so this should run once per
 * loaded village.
 */
#include "Model/Battle/Loot.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "Model/Battle/BattleVillage.h"
#include "Model/Config/ConfigTables.h"
#include "Model/Config/ServerTypes.h"
#include "Model/Net/DataLog.h"

namespace kro::Game::Model {

using Data::LOG;

namespace {

struct StoredResource {
    Data::ResourceType type;
    int storageTypeId;
    LevelSpecifiedDataType capacity;
};

// A type without a row here reaches no building; StoreResource just logs its amount.
constexpr StoredResource kStoredResources[]{
    {Data::ResourceType_Gold, Data::BuildingTypeId::GoldStorage, LevelSpecifiedDataType::MaxStoredGold},
    {Data::ResourceType_Elixir, Data::BuildingTypeId::ElixirStorage, LevelSpecifiedDataType::MaxStoredElixir},
    {Data::ResourceType_DarkElixir, Data::BuildingTypeId::DarkElixirStorage,
     LevelSpecifiedDataType::MaxStoredDarkElixir},
};

bool isConfigured(const Data::BuildingInfo& building) {
    return ConfigTables::currentTables().buildingConfigOfName(building.type()) != nullptr;
}

/// Puts in as much as fits, and gives that; nothing for a building that has no room for this resource at all.
std::optional<int> store(Data::BuildingInfo& building, const StoredResource& resource, int amount) {
    // Callers must check isConfigured first, since the result is dereferenced untested.
    const auto config = ConfigTables::currentTables().buildingConfigOfName(building.type());
    if (config->levelSpecifiedData(resource.capacity, building.level()).empty())
        return std::nullopt;
    Data::Resource& stored = *building.add_storage();
    stored.set_type(resource.type);
    stored.set_amount(std::min(amount, config->levelInt(resource.capacity, building.level())));
    return stored.amount();
}

// The smallest come first, so that the larger ones share what those cannot take.
std::vector<Data::BuildingInfo*> storagesOf(Data::PlayerData& village, const StoredResource& resource) {
    std::vector<Data::BuildingInfo*> storages;
    for (Data::BuildingInfo& building : *village.mutable_buildings()) {
        if (building.type_id() == resource.storageTypeId)
            storages.push_back(&building);
    }
    // Storages of equal level keep their order in the village.
    std::ranges::stable_sort(storages, {}, &Data::BuildingInfo::level);
    return storages;
}

// Stops at the first unconfigured building it has to fill; what was placed before that stays in
// the buildings.
int spread(Data::PlayerData& village, const StoredResource& resource, int& remaining) {
    auto& buildings = *village.mutable_buildings();
    const auto townHall = std::find_if(buildings.begin(), buildings.end(),
                                       [](const auto& building) { return isTownHall(building.type_id()); });
    if (townHall != buildings.end()) {
        if (!isConfigured(*townHall))
            return kUnknownTownHall;
        if (const auto stored = store(*townHall, resource, remaining)) {
            remaining -= *stored;
            LOG("stored resource (%d,%d) to townhall, remain:%d", resource.type, *stored, remaining);
        }
    }

    const auto storages = storagesOf(village, resource);
    int left = static_cast<int>(storages.size());
    // With 1000 left and rooms of 200, 500 and 500, the first share is 333 but only 200 fit; the
    // other 800 then split into 400 and 400. The max avoids a division by zero when there are no
    // storages.
    int share = remaining / std::max(left, 1);
    for (Data::BuildingInfo* storage : storages) {
        if (remaining <= 0)
            break;
        if (!isConfigured(*storage))
            return kUnknownStorage;
        // Counted off before the new share is worked out, so the last storage is offered all that
        // remains, including what integer division left over.
        --left;
        if (const auto stored = store(*storage, resource, share)) {
            remaining -= *stored;
            share = remaining / std::max(left, 1);
            LOG("stored resource (%d,%d) to storage(%d,%s), remain:%d", resource.type, *stored, storage->id(),
                storage->type().c_str(), remaining);
        }
    }
    return 0;
}

}  // namespace

int StoreResource(Data::PlayerData& village) {
    for (const Data::Resource& loot : village.resources()) {
        int remaining = loot.amount();
        const auto* resource = std::ranges::find(kStoredResources, loot.type(), &StoredResource::type);
        if (resource != std::end(kStoredResources)) {
            if (const int result = spread(village, *resource, remaining); result != 0)
                return result;
        }
        // It is meant that this lies in no building, and so cannot be looted.
        if (remaining > 0)
            LOG("!!!!!! StoreResource:%d,%d,storage num:0", loot.type(), remaining);
    }
    return 0;
}

}  // namespace kro::Game::Model
