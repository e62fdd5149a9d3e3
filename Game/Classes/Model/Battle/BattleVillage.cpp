/*
 * Builds the village that is attacked or replayed, from a server message or from a file tree.
 * ofOpponent and ofReplay both go through fromServer, which converts ids, levels and types into
 * the client's terms record by record. On the way it gathers what the collectors hold in
 * collectorLoot and the clan data in membership; ofFile fills neither. ofFile reads entries that
 * are already in the client's terms, so it takes ids and levels as they stand. The two predicates
 * at the end sort building types for the battle's result.
 */
#include "Model/Battle/BattleVillage.h"

#include <algorithm>

#include "KroFramework/Fptree/FptNode.h"
#include "Model/Config/CDataConfig.h"
#include "Model/Config/ConfigTables.h"
#include "Model/Net/DataLog.h"
#include "Model/Village/ServerTime.h"

namespace kro::Game::Model {

using Data::CDataConfig;
using Data::LOG;
using google::protobuf::RepeatedPtrField;

namespace {

constexpr float kFullHealth = 100;
// The owner of a village from the server gets this id, whatever the real player's id is.
constexpr int kOpponentPlayerId = 1;

void fill(Data::Resource& entry, Data::ResourceType type, int amount) {
    entry.set_type(type);
    // A negative amount would take away from the loot, so it counts as 0.
    entry.set_amount(std::max(amount, 0));
}

void place(Data::Point& cell, int x, int y) {
    cell.set_x(x);
    cell.set_y(y);
}

void place(Data::Point& cell, const FptNode& entry) {
    // An entry without a position lands on cell 0, 0. Fractions are cut off, so 12.8 becomes 12.
    const auto position = entry.get_optional<engine::Point>("position").value_or(engine::Point());
    place(cell, truncated(position.x), truncated(position.y));
}

// Gems cannot be looted.
void addLoot(Data::PlayerData& owner, const kro::Resource& loot) {
    const Data::ResourceType type = Data::gGetClientResourceType(loot.resource_type());
    const bool lootable = type != Data::ResourceType_Invalid && type != Data::ResourceType_Gems;
    // Gems and unknown kinds stay in the list as an invalid entry of 0, so the list is as long as
    // the server's.
    fill(*owner.add_resources(), lootable ? type : Data::ResourceType_Invalid, lootable ? loot.resource_amount() : 0);
    LOG("loot resource type:%d,amount:%d", loot.resource_type(), loot.resource_amount());
}

void addObstacle(Data::PlayerData& owner, const kro::Obstacle& record) {
    Data::ObstacleInfo& obstacle = *owner.add_obstacles();
    // Obstacle ids are moved up by a fixed base, and a huge id stops at the largest int and does
    // not wrap. readObstacle does not shift the ids of a file.
    obstacle.set_id(saturatingAdd(record.id(), Data::kObstacleIdBase));
    obstacle.set_type_id(record.obstacle_id());
    obstacle.set_type(CDataConfig::GetObstacleType(record.obstacle_id()));
    obstacle.set_res_amount(0);
    place(*obstacle.mutable_position(), record.position().posx(), record.position().posy());
    LOG("obstacle id:%d,type:%s", obstacle.id(), obstacle.type().c_str());
}

/// False for a building without a configuration, where it is unknown what it stores.
bool addCollected(BattleVillage& village, Data::BuildingInfo& building, int amount) {
    const auto config = ConfigTables::currentTables().buildingConfigOfName(building.type());
    // The entry is added before the configuration is checked, so a building without one still gets
    // an entry, invalid and with 0.
    Data::Resource& stored = *building.add_storage();
    if (!config) {
        fill(stored, Data::ResourceType_Invalid, 0);
        return false;
    }
    fill(stored, CDataConfig::ToResourceType(config->producesResource()), amount);
    // The same amount is counted twice on purpose: once in the building that holds it, and once in
    // the sum over the village.
    village.collectorLoot.addResource(stored);
    LOG("id:%d,type:%d,storage:%d", building.id(), building.type_id(), stored.amount());
    return true;
}

// Lays the optional extra data over a building that already has its defaults. Absent values leave
// the defaults alone. The order matters, because a storage that cannot be resolved ends the method
// before the boost, the addons and the clan data.
void applyExtra(BattleVillage& village, Data::BuildingInfo& building, const Data::BuildingExtra& extra) {
    // Every building meets the attacker at full health, but a trap that has gone off stays spent.
    if (extra.hp && CDataConfig::IsTrap(building.type_id()))
        building.set_hppercent(static_cast<float>(*extra.hp));
    if (extra.ammo)
        building.set_ammocur(*extra.ammo);
    if (extra.storage && !addCollected(village, building, *extra.storage))
        return;

    // It is meant that this compares the server's time with ours.
    if (extra.boostExpire && *extra.boostExpire > Data::localNow())
        building.set_extrastatus(Data::BuildingExtraStatus_Boost);
    building.mutable_addon()->Add(extra.addon.begin(), extra.addon.end());
    // If several buildings carry clan data, the last one read stays.
    if (extra.unionInfo)
        village.membership = *extra.unionInfo;
}

void addBuilding(BattleVillage& village, const kro::Building& record) {
    Data::BuildingInfo& building = *village.record.mutable_basicinfo()->add_buildings();
    building.set_id(record.id());
    // The server counts levels from 1 and the client from 0, so 5 becomes 4. Raising to 1 first
    // makes 0 and negative levels come out as 0.
    building.set_level(std::max(record.level(), 1) - 1);
    building.set_status(CDataConfig::GetClientBuildingStatus(record.status()));
    building.set_type_id(record.building_type_id());
    building.set_type(CDataConfig::GetBuildingType(record.building_type_id()));
    building.set_currentpercent(0);
    // Full health is set before the extra data is read, since applyExtra may lower it for a trap.
    building.set_hppercent(kFullHealth);
    place(*building.mutable_position(), record.position().posx(), record.position().posy());
    // Extra data that does not parse leaves the building with the defaults above.
    if (const auto extra = Data::BuildingExtra::parse(record.extra())) {
        LOG("extra data:%s", record.extra().c_str());
        applyExtra(village, building, *extra);
    }
    LOG("building id:%d,level:%d,status:%d,type:%d,%s,pos:%d,%d,hp:%.02f", building.id(), building.level(),
        building.status(), building.type_id(), building.type().c_str(), building.position().x(),
        building.position().y(), building.hppercent());
}

// The name is held by reference, so a Defender must not outlive the message it was made from. The
// callers here build it inside the call to fromServer.
struct Defender {
    const std::string& name;
    int exp;
    int trophies;
};

// Serves both messages, since each has obstacles and buildings under the same names. The loot is
// passed apart because its field is named differently.
template <class Layout>
BattleVillage fromServer(const Defender& defender, const Layout& layout, const RepeatedPtrField<kro::Resource>& loot) {
    BattleVillage village;
    Data::PlayerData& owner = *village.record.mutable_basicinfo();
    owner.set_id(kOpponentPlayerId);
    owner.set_username(defender.name);
    owner.set_exp(defender.exp);
    owner.set_trophies(defender.trophies);
    for (const kro::Resource& resource : loot)
        addLoot(owner, resource);
    for (const kro::Obstacle& obstacle : layout.obstacles())
        addObstacle(owner, obstacle);
    for (const kro::Building& building : layout.buildings())
        addBuilding(village, building);
    return village;
}

void readBuilding(Data::BuildingInfo& building, const FptNode& entry) {
    // A missing status means a normal building, and a number outside the enum becomes invalid, so
    // that no undefined value is cast.
    const int status = entry.get("status", int{Data::BuildingStatus_Normal});
    building.set_id(entry.get("id", 0));
    building.set_type(entry.get("type", ""));
    // A file names the type and the id is looked up from it, the reverse of addBuilding.
    building.set_type_id(CDataConfig::GetBuildingType(building.type()));
    // Already counted from 0, so nothing is subtracted here.
    building.set_level(entry.get("level", 0));
    building.set_status(Data::BuildingStatus_IsValid(status) ? static_cast<Data::BuildingStatus>(status)
                                                             : Data::BuildingStatus_Invalid);
    building.set_currentpercent(entry.get("currentPercent", 0.0f));
    building.set_hppercent(kFullHealth);
    place(*building.mutable_position(), entry);
}

void readObstacle(Data::ObstacleInfo& obstacle, const FptNode& entry) {
    obstacle.set_id(entry.get("id", 0));
    obstacle.set_type(entry.get("type", ""));
    obstacle.set_type_id(CDataConfig::GetObstacleType(obstacle.type()));
    obstacle.set_res_amount(0);
    place(*obstacle.mutable_position(), entry);
}

void readTroop(Data::CharacterInfo& troop, const FptNode& entry) {
    troop.set_type(entry.get("type", ""));
    troop.set_level(entry.get("level", 0));
    // The keys of the list carry no meaning; each value is the id of one troop.
    for (const auto& [key, id] : entry.child("ids"))
        troop.add_ids(id.get_value<int>());
}

}  // namespace

BattleVillage BattleVillage::ofOpponent(const kro::OpponentInfo& opponent) {
    // The name in the braces refers into `opponent`, which lives through the call.
    return fromServer({opponent.name(), opponent.exp(), opponent.trophy()}, opponent, opponent.loot_resource());
}

// It is meant that the defender shows the attacker's experience.
BattleVillage BattleVillage::ofReplay(const kro::ResBattlePlayback& battle) {
    return fromServer({battle.defense_user_name(), battle.attack_user_exp(), /*trophies=*/0}, battle,
                      battle.available_loot());
}

// `loot` may be null, and then the resources come from the file. If given, it replaces them
// completely, and the village offers gold and elixir alone. An empty `name` keeps the user name of
// the file.
BattleVillage BattleVillage::ofFile(const FptNode& tree, const std::string& name, const Resources* loot) {
    BattleVillage village;
    village.record.set_shieldtime(static_cast<float>(tree.get("shieldtime", 0)));

    const FptNode& info = tree.child("basicInfo");
    Data::PlayerData& owner = *village.record.mutable_basicinfo();
    owner.set_id(info.get("id", 0));
    owner.set_islocalplayer(info.get("isLocalPlayer", false));
    owner.set_level(info.get("level", 0));
    owner.set_trophies(info.get("trophies", 0));
    owner.set_username(name.empty() ? info.get("userName", "") : name);
    // Experience must not fall below what the level stands for. If the level needs 500 and the
    // file has none, the owner gets 500; a higher value in the file is kept.
    owner.set_exp(
        std::max(tree.get("exp", 0), ConfigTables::currentTables().globals().LevelToExperience(owner.level())));

    if (loot) {
        fill(*owner.add_resources(), Data::ResourceType_Gold, loot->gold());
        fill(*owner.add_resources(), Data::ResourceType_Elixir, loot->elixir());
    } else {
        for (const auto& [key, entry] : info.child("resources"))
            fill(*owner.add_resources(), Data::gGetClientResourceType(entry.get("type", 0)), entry.get("amount", 0));
    }
    for (const auto& [key, entry] : info.child("buildings"))
        readBuilding(*owner.add_buildings(), entry);
    for (const auto& [key, entry] : info.child("obstacles"))
        readObstacle(*owner.add_obstacles(), entry);
    for (const auto& [key, entry] : info.child("characters"))
        readTroop(*owner.add_characters(), entry);
    return village;
}

// Walls and traps are left out of the destruction, so a village can be fully destroyed while they
// still stand.
bool countsForDestruction(int buildingTypeId) {
    return buildingTypeId != Data::BuildingTypeId::Wall && !CDataConfig::IsTrap(buildingTypeId);
}

// A mission's village may have its own kind of town hall, and both kinds must be recognised.
bool isTownHall(int buildingTypeId) {
    return buildingTypeId == Data::BuildingTypeId::TownHall || buildingTypeId == Data::BuildingTypeId::NpcTownHall;
}

}  // namespace kro::Game::Model
