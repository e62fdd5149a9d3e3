/*
 * Loads the missions and keeps their stars and loot up to date. The two maps share the same
 * objects, so a change made through one is seen through the other. `initialize` sets the
 * configured loot and no stars; after that `onNpcMission` overwrites both with the server's state,
 * and `onNpcSubmit` applies a single battle. Both turn away a mission that `initialize` has not
 * loaded.
 */
#include "Model/Progress/NpcsMissionManager.h"

#include <algorithm>

#include "KroFramework/Core/MemPool.h"
#include "KroFramework/Fptree/FptNode.h"
#include "Model/Config/Arithmetic.h"

namespace kro::Game::Model::Data {
namespace {

/// Visits a key that holds either one value or a list of them.
template <class Visit>
void forEachValue(const FptNode& entry, const char* key, Visit visit) {
    const FptNode* node = entry.get_child_optional(key);
    if (!node)
        return;
    // A node without children is itself the value, and the loop below then has nothing to visit. A
    // list of three is visited three times, once for each child.
    if (node->empty())
        visit(*node);
    for (const auto& [name, child] : *node)
        visit(child);
}

std::shared_ptr<Npcs> readMission(const FptNode& entry) {
    auto mission = makePooled<Npcs>();
    mission->set_mission_id(entry.get("MissionID", 0));
    mission->set_stars(0);
    mission->set_gold(entry.get("Gold", 0));
    mission->set_elixir(entry.get("Elixir", 0));
    mission->set_explevel(entry.get("ExpLevel", 0));
    mission->set_mapinstancename(entry.get("MapInstanceName", ""));
    mission->set_tid(entry.get("TID", ""));
    mission->set_levelfile(entry.get("LevelFile", ""));
    forEachValue(entry, "MapDependencies", [&](const FptNode& value) { mission->add_mapdependencies(value.data()); });
    forEachValue(entry, "AlwaysUnlocked",
                 [&](const FptNode& value) { mission->add_alwaysunlocked(value.get_value<bool>()); });
    return mission;
}

// A miss gives a reference to a static empty pointer, so callers have to test it before use.
template <class Key>
const std::shared_ptr<Npcs>& lookUp(const std::map<Key, std::shared_ptr<Npcs>>& missions, const Key& key) {
    static const std::shared_ptr<Npcs> none;
    const auto found = missions.find(key);
    return found == missions.end() ? none : found->second;
}

// Loot never falls below zero: 500 less 200 leaves 300, and 100 less 200 leaves 0.
int lessBy(int amount, int taken) {
    return std::max(saturatingSub(amount, taken), 0);
}

}  // namespace

void NpcsMissionManager::initialize(const FptNode& npcs) {
    for (const auto& [name, entry] : npcs) {
        const auto mission = readMission(entry);
        // An entry without a `MissionID` reads as 0 and is left out of both maps.
        if (mission->mission_id() == 0)
            continue;
        _byName.emplace(name, mission);
        // `emplace` keeps what is there: of two entries with the same id, the first is the one
        // found by id.
        _byId.emplace(mission->mission_id(), mission);
    }
}

const std::shared_ptr<Npcs>& NpcsMissionManager::GetNpcMission(const std::string& name) const {
    return lookUp(_byName, name);
}

const std::shared_ptr<Npcs>& NpcsMissionManager::GetNpcMission(int missionId) const {
    return lookUp(_byId, missionId);
}

int NpcsMissionManager::Stars(int& maxStars) const {
    maxStars = kStarsPerMission * static_cast<int>(_byName.size());
    int stars = 0;
    for (const auto& [name, mission] : _byName)
        stars += mission->stars();
    return stars;
}

bool NpcsMissionManager::onNpcMission(const kro::NpcMission& state) {
    const auto& mission = GetNpcMission(state.mission_id());
    if (!mission)
        return false;
    // Replaces the stars even when the server reports fewer. A report of 5 is stored as 3.
    mission->set_stars(std::clamp(state.stars(), 0, kStarsPerMission));
    // These amounts are what is left, so they overwrite. When another resource makes this return
    // false, the stars and any loot listed before it have already been stored.
    for (const kro::Resource& left : state.loot_resource()) {
        if (left.resource_type() == ResourceType_Gold)
            mission->set_gold(left.resource_amount());
        else if (left.resource_type() == ResourceType_Elixir)
            mission->set_elixir(left.resource_amount());
        else
            return false;
    }
    return true;
}

bool NpcsMissionManager::onNpcSubmit(const kro::ReqNpcSubmit& battle, int& starGain) {
    const auto& mission = GetNpcMission(battle.mission_id());
    if (!mission)
        return false;
    // Taken before the stars are overwritten, as it is measured against the old result: 3 after 1
    // gives 2, while 1 after 2 gives -1 and the 2 stays.
    starGain = battle.stars() - mission->stars();
    if (starGain > 0)
        mission->set_stars(battle.stars());
    // These amounts are what was taken, so they are subtracted, whatever the stars. Other
    // resources are passed over.
    for (const kro::Resource& taken : battle.loot_resource()) {
        if (taken.resource_type() == ResourceType_Gold)
            mission->set_gold(lessBy(mission->gold(), taken.resource_amount()));
        else if (taken.resource_type() == ResourceType_Elixir)
            mission->set_elixir(lessBy(mission->elixir(), taken.resource_amount()));
    }
    return true;
}

}  // namespace kro::Game::Model::Data
