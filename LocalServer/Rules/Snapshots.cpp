/*
 * Translates a stored village into the messages that the client reads. The small converters build
 * single messages, and userDataOf and visitOf put them together into a whole village. Buildings go
 * through one path for every onlooker: describeBuildings copies the plain fields, and extraOf
 * packs the rest into a JSON text whose keys depend on the building's state and on who is looking.
 * Stored levels count from 0, so each level of a building or unit gets 1 added on its way out.
 */
#include "LocalServer/Rules/Snapshots.h"

#include <cmath>

#include "LocalServer/Rules/Json.h"
#include "LocalServer/Rules/Unions.h"

namespace kro::Server {

namespace {

constexpr int kStoneItem = 1;
constexpr double kLootableProduct = 0.5;

Pos2D positionOf(int x, int y) {
    Pos2D position;
    position.set_posx(x);
    position.set_posy(y);
    return position;
}

void describeProduction(Json& extra, const Village& village, const Stored::Building& producer) {
    // Dating the last collection back hands the client the unit that is half made.
    const double whole = std::floor(producer.produced());
    // At least 1, because the next line divides by it and a level may have no rate.
    const int perHour = std::max(1, village.row(producer).perHour[producer.level()]);
    // With 12.5 units made at 100 an hour, the half unit stands for 18 seconds: the client gets a
    // storage of 12 and a last collection 18 seconds ago.
    const auto secondsIntoUnit = static_cast<Time>((producer.produced() - whole) * kHour / perHour);
    extra.set("lastCollect", village.world.now - secondsIntoUnit).set("storage", static_cast<int>(whole));
}

void describeQueue(Json& extra, const Village& village, const Stored::Building& building) {
    std::vector<Json> queue;
    // Each batch becomes a list of unit, count and level, so the order of the three matters.
    for (const Stored::Batch& batch : building.queue())
        queue.push_back(Json::array({batch.unit(), batch.count(), village.unitLevel(batch.unit()) + 1}));
    extra.set("buildQueue", Json::array(queue));
    // The seconds already trained are sent as a start in the past, just as for a producer.
    extra.set("armyRefresh", village.world.now - static_cast<Time>(building.trained_seconds()));
}

Json membershipOf(const Village& village, const Stored::Union& club) {
    return Json::object()
        .set("id", club.id())
        .set("flag", club.flag())
        .set("memberType", memberTypeOf(club, village.uid()))
        .set("name", club.name());
}

/// Who looks at a village decides what its buildings show: only the owner sees the army and the research that are under
/// way, and an attacker sees of a producer only what can be looted from it.
enum class Onlooker { Owner, Visitor, Attacker };

// Sets only the keys that apply at this moment: a building that is whole, idle and without a stone
// may end up with an empty object.
Json extraOf(const Village& village, const Stored::Building& building, Onlooker onlooker) {
    const BuildingRow& row = village.row(building);
    const Time now = village.world.now;

    Json extra = Json::object();
    // Stored as damage but sent as health left: 30 percent damage gives 70.
    if (building.has_damage_percent())
        extra.set("hp", static_cast<int>(100 - building.damage_percent()));
    if (isUnderWork(building))
        extra.set("upgradeCompleteTime", building.finish_time());
    // A boost that has run out stays in the record, so its end is compared with the clock before
    // it is sent.
    if (building.boost_end() > now)
        extra.set("boostExpire", building.boost_end());
    // The attacker's figure has no collection time beside it, so it tells nothing about how far
    // the next unit is.
    if (row.product && onlooker == Onlooker::Attacker)
        extra.set("storage", lootIn(building));
    else if (row.product)
        describeProduction(extra, village, building);
    // Research is stored as seconds left and not as an end, so the completion time is worked out
    // anew from the clock for each snapshot.
    if (building.has_research_unit() && onlooker == Onlooker::Owner) {
        extra.set("researchWeaponId", building.research_unit());
        extra.set("researchCompleteTime", now + building.research_seconds_left());
    }
    if (!building.queue().empty() && onlooker == Onlooker::Owner)
        describeQueue(extra, village, building);
    // The record counts the rounds fired; the client wants those still loaded. Buildings that use
    // no ammunition have 0 rounds in their row and get no key.
    if (row.rounds > 0)
        extra.set("ammo", row.rounds - building.rounds_fired());
    if (building.has_stone()) {
        const Stored::Stone& stone = building.stone();
        const Json addOn = Json::object().set("type", kStoneItem).set("id", stone.colour()).set("level", stone.level());
        extra.set("addon", Json::array({addOn}));
    }
    // The union is shown on the town hall alone, and only when the player belongs to one.
    if (const Stored::Union* club = building.type() == kTownHall ? unionOf(village) : nullptr)
        extra.set("unionInfo", membershipOf(village, *club));
    return extra;
}

// The one place where buildings are turned into messages, so a field added here reaches owner,
// visitor and attacker alike; whatever only some may see belongs in extraOf, behind a check of the
// onlooker.
List<kro::Building> describeBuildings(const Village& village, Onlooker onlooker) {
    List<kro::Building> buildings;
    for (const Stored::Building& stored : village.player.buildings()) {
        kro::Building& building = *buildings.Add();
        building.set_id(stored.id());
        building.set_building_type_id(stored.type());
        building.set_level(stored.level() + 1);
        *building.mutable_position() = positionOf(stored.x(), stored.y());
        building.set_status(stored.status());
        building.set_extra(extraOf(village, stored, onlooker).text());
    }
    return buildings;
}

UserInfo profileOf(const Village& village) {
    const Stored::Player& player = village.player;
    UserInfo profile;
    profile.set_user_id(player.uid());
    profile.set_name(player.name());
    profile.set_exp(player.experience());
    profile.set_trophy(player.trophies());
    for (const int resource : {kGold, kElixir, kDarkElixir, kGems})
        profile.mutable_resources()->Add(resourceOf(resource, village.amount(resource)));
    // An expired shield is sent as 0 rather than as a time in the past.
    profile.set_shield_expire(player.shield_end() > village.world.now ? wireTime(player.shield_end()) : 0);
    profile.set_rename_cnt(player.renames());
    return profile;
}

}  // namespace

Resource resourceOf(int type, int amount) {
    Resource resource;
    resource.set_resource_type(type);
    resource.set_resource_amount(amount);
    return resource;
}

GameAward gameAwardOf(const Award& award) {
    GameAward sent;
    sent.set_type(award.kind);
    sent.set_id(award.id);
    sent.set_level(award.level);
    sent.set_amount(award.amount);
    return sent;
}

Troop troopOf(const Village& village, int unit, int count) {
    Troop troop;
    troop.set_weapon_id(unit);
    troop.set_weapon_level(village.unitLevel(unit) + 1);
    troop.set_amount(count);
    return troop;
}

List<kro::Building> buildingsOf(const Village& village) {
    return describeBuildings(village, Onlooker::Owner);
}

List<kro::Building> buildingsUnderAttack(const Village& village) {
    return describeBuildings(village, Onlooker::Attacker);
}

// The part of a unit is cut off: 101 produced give 50. The attacker's view shows this same figure,
// so a change here also changes what extraOf reports.
int lootIn(const Stored::Building& producer) {
    return static_cast<int>(producer.produced() * kLootableProduct);
}

List<Obstacle> obstaclesOf(const Village& village) {
    List<Obstacle> obstacles;
    for (const Stored::Obstacle& stored : village.player.obstacles()) {
        Obstacle& obstacle = *obstacles.Add();
        obstacle.set_id(stored.id());
        obstacle.set_obstacle_id(stored.type());
        *obstacle.mutable_position() = positionOf(stored.x(), stored.y());
        obstacle.set_loot_amount(stored.gems());
    }
    return obstacles;
}

// Goes through the units of the tables and looks each up in the army, so a unit with a count of 0,
// or one that the tables do not know, is left out.
List<Troop> troopsOf(const Village& village) {
    List<Troop> troops;
    for (const auto& [unit, row] : village.world.tables.units) {
        if (const int count = valueAt(village.player.army(), unit))
            troops.Add(troopOf(village, unit, count));
    }
    return troops;
}

// Unlike the troops, this lists every unit of the tables, whether or not the player has any.
List<WeaponLevel> unitLevelsOf(const Village& village) {
    List<WeaponLevel> levels;
    for (const auto& [unit, row] : village.world.tables.units) {
        WeaponLevel& level = *levels.Add();
        level.set_weapon_id(unit);
        level.set_weapon_level(village.unitLevel(unit) + 1);
    }
    return levels;
}

List<PackItem> packOf(const Village& village) {
    List<PackItem> items;
    for (const Stored::StonePile& pile : village.player.stones()) {
        const Stored::Stone& stone = pile.stone();
        PackItem& item = *items.Add();
        item.mutable_type()->set_type(kStoneItem);
        item.mutable_type()->set_id(stone.colour());
        item.mutable_type()->set_level(stone.level());
        item.set_total(pile.total());
        // Counted from the village at each call instead of being kept in the pile, so the two
        // cannot drift apart.
        item.set_used(village.embeddedStones(stone.colour(), stone.level()));
    }
    return items;
}

ResUserData userDataOf(const Village& village) {
    ResUserData data;
    *data.mutable_user_info() = profileOf(village);
    *data.mutable_buildings() = buildingsOf(village);
    *data.mutable_troops() = troopsOf(village);
    *data.mutable_weapon_levels() = unitLevelsOf(village);
    *data.mutable_obstacles() = obstaclesOf(village);
    *data.mutable_packitems() = packOf(village);
    // A player's referral code is their uid.
    data.set_refcode(village.uid());
    data.set_ref_status(village.player.has_referrer() ? 1 : 0);
    data.set_referer(village.player.referrer());
    // The war id is left unset outside a war, even when the player has a union.
    if (const Stored::Union* club = unionOf(village); club && isAtWar(village.world, *club))
        data.set_war_id(idOf(club->war()));
    return data;
}

ResUserData visitOf(const Village& village) {
    ResUserData data;
    // Filled by hand because profileOf would also hand out the resources, the shield and the
    // number of renames. Troops and pack are left out below for the same reason.
    UserInfo& profile = *data.mutable_user_info();
    profile.set_user_id(village.uid());
    profile.set_name(village.player.name());
    profile.set_exp(village.player.experience());
    profile.set_trophy(village.player.trophies());
    profile.set_shield_expire(0);
    profile.set_rename_cnt(0);
    *data.mutable_buildings() = describeBuildings(village, Onlooker::Visitor);
    *data.mutable_weapon_levels() = unitLevelsOf(village);
    *data.mutable_obstacles() = obstaclesOf(village);
    data.set_refcode("");
    data.set_ref_status(0);
    data.set_referer("");
    return data;
}

}  // namespace kro::Server
