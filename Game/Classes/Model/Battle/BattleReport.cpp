/*
 * Turns the battle's result data into the protocol messages for the server, and those messages
 * into text for the log. outcomeOf fills what both reports share, and makeBattleResult and
 * makeMissionSubmit add their own fields to it. describeOutcome does the same for the text, so a
 * field added to the shared part belongs in both templates.
 */
#include "Model/Battle/BattleReport.h"

#include "Engine/Base/Text.h"
#include "Model/Config/Arithmetic.h"
#include "Model/Config/ServerTypes.h"

namespace kro::Game::Model {

using engine::concat;
using google::protobuf::RepeatedPtrField;

namespace {

// Damage is a fraction of the building, so this is 0.01 percent.
constexpr double kLeastReportedDamage = 0.0001;

void add(RepeatedPtrField<kro::Resource>& list, Data::ResourceType type, int amount) {
    kro::Resource& resource = *list.Add();
    resource.set_resource_type(Data::gGetServerResourceType(type));
    resource.set_resource_amount(amount);
}

/// What a raid and a mission both report.
template <class Report>
Report outcomeOf(const BattleData& battle) {
    // This compiles for a message that names its loot and troop fields like these two.
    Report report;
    report.set_stars(battle.resultStars);
    // The three kinds are listed even when nothing was looted, with an amount of 0.
    add(*report.mutable_loot_resource(), Data::ResourceType_Gold, battle.resultGold);
    add(*report.mutable_loot_resource(), Data::ResourceType_Elixir, battle.resultElixir);
    add(*report.mutable_loot_resource(), Data::ResourceType_DarkElixir, battle.resultDarkElixir);
    for (const Data::CharacterInfo& used : battle.resultCharacters) {
        kro::Troop& troop = *report.add_used_troops();
        troop.set_weapon_id(Data::gGetTroopTypeID(used.type()));
        // Levels count from 0 here and from 1 on the server, so level 4 is sent as 5. The sum
        // stops at the largest int and does not wrap.
        troop.set_weapon_level(saturatingAdd(used.level(), 1));
        // Each id stands for one troop, so their number is the amount used.
        troop.set_amount(used.ids_size());
    }
    return report;
}

template <class Report>
std::string describeOutcome(const Report& report) {
    std::string text = "\nLoot resources\n";
    for (const kro::Resource& loot : report.loot_resource())
        text += concat("resource type:", loot.resource_type(), ",amount:", loot.resource_amount(), '\n');
    text += "\nTroops\n";
    for (const kro::Troop& troop : report.used_troops())
        text +=
            concat("weapon id:", troop.weapon_id(), ",level:", troop.weapon_level(), ",amount:", troop.amount(), '\n');
    return text;
}

}  // namespace

kro::BattleResult makeBattleResult(const BattleData& battle, const std::map<int, HitBuilding>& hitBuildings,
                                   const std::map<int, int>& shots) {
    auto result = outcomeOf<kro::BattleResult>(battle);
    result.set_damage(battle.resultDestroyed);
    result.set_trophy(battle.resultTrophies);
    // The map is sorted, so buildings are reported in ascending order of id.
    for (const auto& [id, building] : hitBuildings) {
        // Skipping the building also skips its own loot entries. The total loot comes from the
        // battle and is not affected.
        if (building.damage < kLeastReportedDamage)
            continue;
        kro::BuildingDamage& damage = *result.add_building_damages();
        damage.set_obj_id(id);
        damage.set_building_type_id(building.info.type_id());
        // Cut off and not rounded: 0.999 becomes 99, and 0.005 is listed with 0 percent.
        damage.set_percent(truncated(building.damage * 100.0f));
        for (const auto& [type, amount] : building.looted)
            add(*damage.mutable_loot_resource(), type, amount);
    }
    // Ammunition is listed apart from the damage, so a building that fired but was not hit still
    // appears.
    for (const auto& [id, count] : shots) {
        kro::BuildingAmmo& ammo = *result.add_building_ammo();
        ammo.set_obj_id(id);
        ammo.set_ammo(count);
    }
    return result;
}

kro::ReqNpcSubmit makeMissionSubmit(int missionId, const BattleData& battle) {
    auto request = outcomeOf<kro::ReqNpcSubmit>(battle);
    request.set_mission_id(missionId);
    request.set_serials("");
    return request;
}

std::string describe(const kro::ReqSubmitBattle& request) {
    const kro::BattleResult& result = request.battle_result();
    std::string text =
        concat("Battle result\nid:", request.user_id(), ",bid:", request.battle_id(), ",damage:", result.damage(),
               ",stars:", result.stars(), ",trophy:", result.trophy(), describeOutcome(result), "\nBuildings\n");
    for (const kro::BuildingDamage& damage : result.building_damages()) {
        text += concat("objid:", damage.obj_id(), ",typeid:", damage.building_type_id(), ",percent:", damage.percent());
        for (const kro::Resource& loot : damage.loot_resource())
            text += concat(",rtype:", loot.resource_type(), ",ramount:", loot.resource_amount());
        text += '\n';
    }
    text += "\nAmmo\n";
    for (const kro::BuildingAmmo& ammo : result.building_ammo())
        text += concat("objid:", ammo.obj_id(), ",ammo:", ammo.ammo(), '\n');
    // The serialised commands are binary, so just their length goes into the text.
    return concat(text, request.snapshot_id(), ":result packet len:", request.serials().size());
}

// The mission id is not part of this text; the caller has to log it if it matters.
std::string describe(const kro::ReqNpcSubmit& request) {
    return describeOutcome(request);
}

}  // namespace kro::Game::Model
