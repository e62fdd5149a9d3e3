/*
 * Carries a battle from the search to its report, log and replay, and books the results of
 * missions. `search` opens a battle under the attacker's uid, `submit` adds each part of the
 * recording to it and closes it on the final part, and the log and replay read past battles
 * through the ids kept with the player. Missions open no battle: their single report is booked at
 * once against the stars and loot already stored. The functions that bound a request work on its
 * raw bytes and return a replacement, or nothing when the bytes can stay as they are.
 */
#include "LocalServer/Requests/Router.h"
#include "LocalServer/Rules/Battles.h"
#include "LocalServer/Rules/Unions.h"

namespace kro::Server {

namespace {

enum LogEntryType { kAttack = 1, kDefence = 2 };

constexpr int kFinalPart = 0;
constexpr int kAccepted = 1;
// The client offers no replay that is said to be shorter.
constexpr int kShortestReplay = 31;
// The game remembers its last opponents, oldest first, and names them in each search.
constexpr std::size_t kMostMetLately = 100;
// The first step of the paths in `boundReport`, since the lists it counts lie inside the battle
// result and not in the request itself.
constexpr int kReport = ReqSubmitBattle::kBattleResultFieldNumber;

/// Only those who fought a battle know of it.
Stored::Battle& pastBattleOf(Village& me, int id) {
    require(findIn(me.player.battles(), [&](int each) { return each == id; }), Result::Unknown, "no such battle");
    return me.world.battles.at(std::to_string(id));
}

BattleResult resultOf(const Stored::Battle& battle) {
    return Net::parse<BattleResult>(battle.result()).value();
}

// Picks the target in a fixed order: a named player, then the attacker of a battle to avenge, then
// a search. A name therefore wins when a battle id comes with it. Gold is paid here only for the
// search, at the price for the town hall's level.
Stored::Player& targetOf(Village& me, const ReqSearchOpponent& request) {
    World& world = me.world;
    if (!request.desired_opid().empty()) {
        Village enemy(world, found(world.players.find(request.desired_opid()), "no such player"));
        require(areEnemies(me, enemy), Result::NotAllowed, "not at war with that player");
        return enemy.player;
    }
    if (request.battle_id() != 0) {
        // Only the defender of that battle can avenge it, and no longer once it has an
        // `avenged_by`.
        const Stored::Battle& defence = pastBattleOf(me, request.battle_id());
        require(defence.defender().uid() == me.uid() && !defence.has_avenged_by(), Result::NotAllowed,
                "there is nothing to avenge");
        return world.players.at(defence.attacker().uid());
    }
    me.pay(kGold, world.tables.searchCost[me.townHallLevel()]);
    return findOpponent(me, request.prev_opid());
}

/// Of a longer list only the newest opponents are read, as the game would have kept them.
std::optional<std::string> newestMet(Village&, std::string_view request) {
    return keepingLast(request, ReqSearchOpponent::kPrevOpidFieldNumber, kMostMetLately);
}

ResSearchOpponent search(Village& me, const ReqSearchOpponent& request) {
    // Open battles are found by the attacker's uid alone, so the earlier one is dropped before
    // another is opened.
    me.world.openBattles.erase(me.uid());
    Village target(me.world, targetOf(me, request));
    const Result obstacle = obstacleToAttacking(me.world, target.player);
    require(obstacle == Result::Ok, obstacle, "the player cannot be attacked now");

    Stored::Battle& battle = openBattle(me, target);
    // `targetOf` ignores the battle id when a player is named, so the battle must not count as
    // revenge then. In a plain search the id is 0.
    if (request.desired_opid().empty())
        battle.set_avenges(request.battle_id());
    // Attacking costs the player the shield, but not before the target has passed the checks and
    // the battle is open.
    me.player.clear_shield_end();

    ResSearchOpponent reply;
    reply.set_battle_id(request.battle_id());
    *reply.mutable_opponent_info() = opponentIn(battle);
    *reply.mutable_attack_troops() = troopsOf(me);
    return reply;
}

/// A report names each kind of resource and of unit once, and of the buildings of the village attacked each at most
/// once for its damage and once for its ammunition; a building gives each resource once.
std::optional<std::string> boundReport(Village& me, std::string_view request) {
    // The limit for buildings comes from the village as the open battle holds it, so a report
    // without an open battle is refused before anything is counted.
    const Stored::Battle& battle = found(me.world.openBattles.find(me.uid()), "no battle is open");
    const auto buildings = static_cast<std::size_t>(opponentIn(battle).buildings_size());
    requireAtMost(request, {kReport, BattleResult::kLootResourceFieldNumber}, kResourceKinds, "too many resources");
    requireAtMost(request, {kReport, BattleResult::kUsedTroopsFieldNumber}, me.world.tables.units.size(),
                  "too many kinds of unit");
    requireAtMost(request, {kReport, BattleResult::kBuildingDamagesFieldNumber}, buildings, "too many buildings hit");
    // This limit is for all damaged buildings together: the count adds up the loot entries within
    // every damage entry. A village of 10 buildings allows 10 times `kResourceKinds` in total,
    // however they are spread.
    requireAtMost(request,
                  {kReport, BattleResult::kBuildingDamagesFieldNumber, BuildingDamage::kLootResourceFieldNumber},
                  buildings * kResourceKinds, "too many resources looted from buildings");
    requireAtMost(request, {kReport, BattleResult::kBuildingAmmoFieldNumber}, buildings, "too many buildings fired");
    return std::nullopt;
}

/// Each part reports the whole battle so far, so only the final one is booked.
ResSubmitBattle submit(Village& me, const ReqSubmitBattle& request) {
    // The reply is filled before the battle may be closed, so nothing reads `battle` after
    // `closeBattle`. The recording is extended for the final part too, and must be complete before
    // the closing.
    Stored::Battle& battle = found(me.world.openBattles.find(me.uid()), "no battle is open");
    ResSubmitBattle reply;
    reply.set_result(kAccepted);
    reply.set_battle_id(battle.id());
    reply.set_snapshot_id(request.snapshot_id());

    appendRecording(battle, request.serials());
    if (request.snapshot_id() == kFinalPart)
        closeBattle(me, request.battle_result());
    return reply;
}

// Describes the battle as one of its two sides sees it: the name, experience and trophies are
// always those of the other side.
BattleLog logEntryOf(const Stored::Battle& battle, LogEntryType type) {
    const Stored::Battle::Side& other = type == kAttack ? battle.defender() : battle.attacker();
    BattleLog entry;
    entry.set_battle_id(battle.id());
    entry.set_battle_time(wireTime(battle.time()));
    entry.set_type(type);
    entry.set_user_id(other.uid());
    entry.set_user_name(other.name());
    entry.set_user_exp(other.experience());
    entry.set_user_trophy(other.trophies());
    *entry.mutable_result() = resultOf(battle);
    // A recording of size 12 is announced as 31 and one of size 200 as 200. Without a recording
    // the length stays unset.
    if (!battle.recording().empty())
        entry.set_playback_length(std::max(kShortestReplay, static_cast<int>(battle.recording().size())));
    // A defender gets his own change of trophies in place of the one in the stored result, and the
    // id of the battle that avenged this one.
    if (type == kDefence) {
        entry.mutable_result()->set_trophy(battle.defender_trophy_change());
        entry.set_revenge_id(battle.avenged_by());
    }
    return entry;
}

ResBattleLog battleLog(Village& me, const ReqBattleLog&) {
    ResBattleLog reply;
    // Goes backwards through the stored ids, so the battle added last is listed first.
    for (auto id = me.player.battles().rbegin(); id != me.player.battles().rend(); ++id) {
        const Stored::Battle& battle = pastBattleOf(me, *id);
        *reply.add_battle_logs() = logEntryOf(battle, battle.attacker().uid() == me.uid() ? kAttack : kDefence);
    }
    return reply;
}

// The village comes from the battle itself and not from the defender's present one, so later
// building or moving does not disturb the replay.
ResBattlePlayback replay(Village& me, const ReqBattlePlayback& request) {
    const Stored::Battle& battle = pastBattleOf(me, request.battle_id());
    const OpponentInfo village = opponentIn(battle);

    ResBattlePlayback reply;
    reply.set_battle_id(battle.id());
    *reply.mutable_buildings() = village.buildings();
    *reply.mutable_obstacles() = village.obstacles();
    *reply.mutable_available_loot() = village.loot_resource();
    *reply.mutable_used_troops() = resultOf(battle).used_troops();
    reply.set_serials(battle.recording());
    reply.set_win_trophy(village.win_trophy());
    reply.set_loose_trophy(village.loose_trophy());
    reply.set_attack_user_id(battle.attacker().uid());
    reply.set_attack_user_name(battle.attacker().name());
    reply.set_attack_user_exp(battle.attacker().experience());
    reply.set_defense_user_id(battle.defender().uid());
    reply.set_defense_user_name(battle.defender().name());
    reply.set_defense_user_exp(battle.defender().experience());
    return reply;
}

// Loot of a mission can be taken in parts over several attempts. Of 500 with 350 taken, 150 are
// left; should the table give less than was already taken, the answer is 0 and not a negative
// amount.
int lootLeft(const Stored::Mission& mission, int resource, int whole) {
    return std::max(0, whole - valueAt(mission.looted(), resource));
}

ResNpcMission missions(Village& me, const ReqNpcMission&) {
    ResNpcMission reply;
    // Goes through the table and not the player's missions, so a stored mission that the table
    // lacks is left out, as is one never played.
    for (const auto& [id, loot] : me.world.tables.missions) {
        const Stored::Mission* played = lookUp(me.player.missions(), id);
        if (!played)
            continue;
        NpcMission& mission = *reply.add_npc_mission();
        mission.set_mission_id(id);
        mission.set_stars(played->stars());
        for (const auto& [resource, whole] : loot)
            *mission.add_loot_resource() = resourceOf(resource, lootLeft(*played, resource, whole));
    }
    return reply;
}

/// A mission's report names each kind of resource and of unit once.
std::optional<std::string> boundMission(Village& me, std::string_view request) {
    requireAtMost(request, {ReqNpcSubmit::kLootResourceFieldNumber}, kResourceKinds, "too many resources");
    requireAtMost(request, {ReqNpcSubmit::kUsedTroopsFieldNumber}, me.world.tables.units.size(),
                  "too many kinds of unit");
    return std::nullopt;
}

void submitMission(Village& me, const ReqNpcSubmit& request) {
    const auto& loot = found(lookUp(me.world.tables.missions, request.mission_id()), "no such mission");
    // Makes an empty entry on the first attempt. The lookup in the table has to come before it, or
    // an unknown id would leave an entry behind.
    Stored::Mission& mission = (*me.player.mutable_missions())[request.mission_id()];
    spendTroops(me, request.used_troops());

    // Stars never fall, and only the gain is counted. With 1 star stored, a report of 2 counts 1
    // more, while a report of 0 keeps the 1 and counts nothing.
    const int stars = std::clamp(request.stars(), mission.stars(), kMostStars);
    me.count(kMissionStars, stars - mission.stars());
    mission.set_stars(stars);
    // The table decides which resources are looked at, so a reported one that the mission does not
    // give has no effect.
    for (const auto& [resource, whole] : loot) {
        const int looted = lootOf(request.loot_resource(), resource, lootLeft(mission, resource, whole));
        (*mission.mutable_looted())[resource] += looted;
        // The looted total has already grown by the full amount, whatever the player's stores take
        // of it.
        me.gain(resource, looted);
    }
}

}  // namespace

void routeBattleRequests(Router& router) {
    // Too long a list of opponents is shortened here, while the bounds on the two reports refuse
    // the request.
    router.on(FrameType::SearchOpponent, search, newestMet);
    router.on(FrameType::SubmitBattle, submit, boundReport);
    router.on(FrameType::BattleLog, battleLog);
    router.on(FrameType::BattlePlayback, replay);
    router.on(FrameType::NpcMission, missions);
    router.on(FrameType::NpcSubmit, submitMission, boundMission);
}

}  // namespace kro::Server
