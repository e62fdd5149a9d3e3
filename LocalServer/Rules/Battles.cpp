#include "LocalServer/Rules/Battles.h"

#include <functional>
#include <limits>
#include <set>

#include "LocalServer/Rules/Mail.h"
#include "LocalServer/Rules/Ranks.h"
#include "LocalServer/Rules/Snapshots.h"
#include "LocalServer/Rules/Unions.h"
#include "Model/Net/Envelope.h"

namespace kro::Server {

namespace {

// Scouting and fighting together take less, so an attacker who is silent for this long has gone.
constexpr Time kLongestBattle = 5 * kMinute;
constexpr int kLootPercent = 20;
constexpr int kShieldingDamage = 40;
constexpr Time kShieldAfterDefeat = 4 * kHour;
constexpr int kLogLength = 30;
// The nearest few on either side of an attacker are read first; most searches find someone among them.
constexpr int kFirstPage = 8;
// A replay, with its village, has to fit into one frame.
constexpr std::size_t kLongestRecording = 960 * 1024;

// Between equals a battle is worth the middle; each so many trophies of difference move it by one.
constexpr int kEvenStake = 20;
constexpr int kStakeRange = 14;
constexpr int kTrophiesPerStakeStep = 15;

const std::map<int, int> kDemolitionAchievements{
    {kWall, kWallsDestroyed},
    {kTownHall, kTownHallsDestroyed},
    {kWorkerBuilding, kWorkerBuildingsDestroyed},
    {kMortar, kMortarsDestroyed},
};

/// However often they search, attackers keep a defender out for one battle's length, and then not again until as long
/// has passed, in which he can come in.
Time keptOutUntil(Village& defender) {
    Stored::Player& player = defender.player;
    if (defender.world.now >= player.kept_out_since() + 2 * kLongestBattle)
        player.set_kept_out_since(defender.world.now);
    return player.kept_out_since() + kLongestBattle;
}

/// When an attacker who has not submitted is taken to have gone.
Time lastMomentOf(const Stored::Battle& battle) {
    return battle.time() + kLongestBattle;
}

/// Whether an attacker who is online has a battle open against the player whose `end` is still to come. One who is
/// not can come back only by logging in, which ends his battle.
template <class End>
bool isAttackedUntil(World& world, const std::string& uid, End end) {
    return std::ranges::any_of(world.online, [&](const std::string& attacker) {
        const Stored::Battle* battle = world.openBattles.find(attacker);
        return battle && battle->defender().uid() == uid && world.now < std::invoke(end, *battle);
    });
}

Stored::Battle::Side sideOf(const Stored::Player& player) {
    Stored::Battle::Side side;
    side.set_uid(player.uid());
    side.set_name(player.name());
    side.set_experience(player.experience());
    side.set_trophies(player.trophies());
    return side;
}

OpponentInfo describeOpponent(const Village& attacker, const Village& defender) {
    const int lead = defender.player.trophies() - attacker.player.trophies();
    const int odds = std::clamp(lead / kTrophiesPerStakeStep, -kStakeRange, kStakeRange);

    OpponentInfo opponent;
    opponent.set_user_id(defender.uid());
    opponent.set_name(defender.player.name());
    opponent.set_exp(defender.player.experience());
    opponent.set_trophy(defender.player.trophies());
    opponent.set_win_trophy(kEvenStake + odds);
    opponent.set_loose_trophy(-std::min(kEvenStake - odds, attacker.player.trophies()));
    for (const int resource : {kGold, kElixir, kDarkElixir}) {
        const int stored = std::min(defender.amount(resource), defender.capacity(resource));
        opponent.mutable_loot_resource()->Add(resourceOf(resource, stored / 100 * kLootPercent));
    }
    *opponent.mutable_buildings() = buildingsUnderAttack(defender);
    *opponent.mutable_obstacles() = obstaclesOf(defender);
    return opponent;
}

/// In single precision, as the client has it.
int trophiesFor(int stars, const OpponentInfo& opponent) {
    const float perStar = static_cast<float>(opponent.win_trophy()) / kMostStars;
    return stars > 0 ? static_cast<int>(static_cast<float>(stars) * perStar) : opponent.loose_trophy();
}

/// Takes from each producer what the report says was looted from it, and the rest of the reported whole from the
/// stores, each part no more than it holds. Gives the sum taken.
int plunder(Village& defender, const OpponentInfo& opponent, const BattleResult& report, int resource) {
    // A bot's village is as rich again for the next attacker.
    const bool keepsLosses = !defender.player.bot();
    constexpr int kAny = std::numeric_limits<int>::max();
    std::int64_t claimedFromProducers = 0;
    int fromProducers = 0;
    for (Stored::Building& producer : defender.buildings()) {
        if (defender.row(producer).product != resource)
            continue;
        const auto* hit =
            findIn(report.building_damages(), [&](const auto& each) { return each.obj_id() == producer.id(); });
        if (!hit)
            continue;
        const int claimed = lootOf(hit->loot_resource(), resource, kAny);
        const int taken = std::min(claimed, lootIn(producer));
        claimedFromProducers += claimed;
        fromProducers += taken;
        if (keepsLosses)
            producer.set_produced(producer.produced() - taken);
    }
    // The stores offer what the attacker was shown, as far as the defender still has it.
    const int inStores = std::min(lootOf(opponent.loot_resource(), resource, kAny), defender.amount(resource));
    const auto claimedFromStores = lootOf(report.loot_resource(), resource, kAny) - claimedFromProducers;
    const int fromStores = static_cast<int>(std::clamp<std::int64_t>(claimedFromStores, 0, inStores));
    if (keepsLosses)
        defender.lose(resource, fromStores);
    return fromProducers + fromStores;
}

void bookDamage(Village& attacker, Village& defender, const BattleResult& report) {
    for (Stored::Building& building : defender.buildings()) {
        const auto isAbout = [&](const auto& entry) { return entry.obj_id() == building.id(); };
        const BuildingDamage* hit = findIn(report.building_damages(), isAbout);
        const BuildingAmmo* fired = findIn(report.building_ammo(), isAbout);
        const int* achievement = lookUp(kDemolitionAchievements, building.type());
        if (hit && hit->percent() >= 100 && achievement)
            attacker.count(*achievement, 1);
        if (defender.player.bot())
            continue;
        if (hit && hit->percent() > 0)
            building.set_damage_percent(std::min(hit->percent(), 100));
        if (const int left = defender.row(building).rounds - building.rounds_fired(); fired && left > 0)
            building.set_rounds_fired(building.rounds_fired() + std::clamp(fired->ammo(), 0, left));
    }
}

void bookOutcome(Village& attacker, Village& defender, Stored::Battle& battle, const BattleResult& result) {
    World& world = attacker.world;
    const Ranking ranking = globalRanking(world);
    for (Stored::Player* player : {&attacker.player, &defender.player})
        player->set_previous_rank(placeIn(ranking, *player));

    attacker.changeTrophies(result.trophy());
    battle.set_defender_trophy_change(defender.changeTrophies(-result.trophy()));
    if (result.stars() > 0) {
        attacker.count(kAttacksWon, 1);
        enterThisWeeksLeagues(attacker);
    } else {
        defender.count(kDefencesWon, 1);
    }
    if (result.damage() >= kShieldingDamage && !defender.player.bot())
        defender.player.set_shield_end(std::max(defender.player.shield_end(), world.now + kShieldAfterDefeat));
    if (areEnemies(attacker, defender)) {
        int& stars = (*unionOf(defender)->mutable_war()->mutable_stars_lost())[defender.uid()];
        stars = std::max(stars, result.stars());
    }
    notify(world, attacker.uid(), Stale::GlobalRank);
}

void bookRaid(Village& attacker, Village& defender, Stored::Battle& battle, const BattleResult& report,
              BattleResult& result) {
    const OpponentInfo opponent = opponentIn(battle);
    result.set_damage(std::clamp(report.damage(), 0, 100));
    result.set_stars(std::clamp(report.stars(), 0, kMostStars));
    result.set_trophy(trophiesFor(result.stars(), opponent));
    for (const auto& [resource, achievement] : {std::pair{kGold, kGoldLooted}, {kElixir, kElixirLooted}}) {
        const int looted = plunder(defender, opponent, report, resource);
        attacker.count(achievement, attacker.gain(resource, looted));
        result.mutable_loot_resource()->Add(resourceOf(resource, looted));
    }
    bookDamage(attacker, defender, report);
    bookOutcome(attacker, defender, battle, result);
}

/// Whether a battle may still take from its defender. One who has come in (the lock has lapsed, or his attacker was
/// away) plays on with the village that his client was given, and nothing may change it behind the client's back; one
/// who has got a shield since the search is safe from it; and from its last moment on another attacker may have raided
/// him. Otherwise he finds it when he comes in. A battle that takes nothing stays out of his log.
bool mayTakeFrom(const Village& defender, const Stored::Battle& battle) {
    const World& world = defender.world;
    return world.now < lastMomentOf(battle) && !world.isOnline(defender.uid()) &&
           defender.player.shield_end() <= world.now;
}

/// The attacker has spent his troops and won nothing: no stars, no trophies, no loot.
void bookNothing(BattleResult& result) {
    result.set_damage(0);
    result.set_stars(0);
    result.set_trophy(0);
    for (const int resource : {kGold, kElixir})
        result.mutable_loot_resource()->Add(resourceOf(resource, 0));
}

/// A battle is kept for as long as the log of either side lists it.
void addToLog(World& world, Stored::Player& player, int battleId) {
    player.add_battles(battleId);
    if (player.battles_size() <= kLogLength)
        return;
    const int oldest = player.battles(0);
    player.mutable_battles()->erase(player.mutable_battles()->begin());

    const Stored::Battle& battle = world.battles.at(std::to_string(oldest));
    const auto lists = [&](const Stored::Battle::Side& side) {
        return findIn(world.players.at(side.uid()).battles(), [&](int id) { return id == oldest; });
    };
    if (!lists(battle.attacker()) && !lists(battle.defender()))
        world.battles.erase(std::to_string(oldest));
}

}  // namespace

bool isUnderAttack(World& world, const std::string& uid) {
    return isAttackedUntil(world, uid, &Stored::Battle::keeps_out_until);
}

Result obstacleToAttacking(World& world, const Stored::Player& target) {
    if (world.isOnline(target.uid()))
        return Result::TargetOnline;
    if (target.newbie() || target.shield_end() > world.now)
        return Result::TargetShielded;
    // Any number of players can raid a bot at once, so that a search always finds someone. Anybody else has one
    // attacker at a time, also after the battle has stopped keeping him from logging in.
    return !target.bot() && isAttackedUntil(world, target.uid(), lastMomentOf) ? Result::UnderAttack : Result::Ok;
}

Stored::Player& findOpponent(Village& attacker, const List<std::string>& metLately) {
    World& world = attacker.world;
    if (const std::string chosen = std::exchange(world.rigging.nextOpponent, {}); !chosen.empty())
        return world.players.at(chosen);

    // The store's standings leave out who is in the guide, shielded or an ally; those online, those met lately and
    // those attacked now are passed over here. The pages on either side grow until they show someone, so that a long
    // list of those met costs only the rows that it passes over; a page of as many as can be passed over, and one, is
    // the largest ever needed.
    std::map<std::string_view, int> meetings;
    for (int order = 0; order < metLately.size(); ++order)
        meetings.try_emplace(metLately[order], order);
    std::set<std::string> attacked;
    for (const std::string& uid : world.online) {
        if (const Stored::Battle* battle = world.openBattles.find(uid); battle && world.now < lastMomentOf(*battle))
            attacked.insert(battle->defender().uid());
    }
    const int reach = static_cast<int>(meetings.size() + world.online.size() + attacked.size()) + 1;
    const int trophies = attacker.player.trophies();
    const std::string& ally = attacker.player.union_id();
    const auto order = [&](const Standings::Near& near) {
        return std::pair(std::abs(std::int64_t{near.trophies} - trophies), std::string_view(near.uid));
    };
    for (int count = std::min(kFirstPage, reach);; count = std::min(2 * count, reach)) {
        const auto up = world.standings.nearest(trophies, /*up=*/true, world.now, ally, count);
        const auto down = world.standings.nearest(trophies, /*up=*/false, world.now, ally, count);
        // A side that fills its page may hold a nearer one beyond it.
        const bool isUpWhole = std::ssize(up) < count, isDownWhole = std::ssize(down) < count;
        const Standings::Near* longestAgo = nullptr;
        auto above = up.begin(), below = down.begin();
        while ((above != up.end() || isUpWhole) && (below != down.end() || isDownWhole) &&
               (above != up.end() || below != down.end())) {
            const bool isAbove = below == down.end() || (above != up.end() && order(*above) < order(*below));
            const Standings::Near& near = isAbove ? *above++ : *below++;
            if (world.isOnline(near.uid) || (!near.bot && attacked.contains(near.uid)))
                continue;
            const auto meeting = meetings.find(near.uid);
            if (meeting == meetings.end())
                return world.players.at(near.uid);
            if (!longestAgo || meeting->second < meetings.at(longestAgo->uid))
                longestAgo = &near;
        }
        // Everybody was read and met lately: then the one met longest ago.
        const bool isEverybodyRead = above == up.end() && below == down.end() && isUpWhole && isDownWhole;
        if (isEverybodyRead && longestAgo)
            return world.players.at(longestAgo->uid);
        if (isEverybodyRead || count == reach)
            break;
    }
    throw Refusal(Result::Busy, "nobody can be attacked");
}

Stored::Battle& openBattle(Village& attacker, Village& defender) {
    World& world = attacker.world;
    Stored::Settings& settings = world.settings();
    settings.set_last_battle(settings.last_battle() + 1);

    Stored::Battle& battle = world.openBattles.create(attacker.uid());
    battle.set_id(settings.last_battle());
    battle.set_time(world.now);
    *battle.mutable_attacker() = sideOf(attacker.player);
    *battle.mutable_defender() = sideOf(defender.player);
    battle.set_village(describeOpponent(attacker, defender).SerializeAsString());
    battle.set_keeps_out_until(keptOutUntil(defender));
    return battle;
}

OpponentInfo opponentIn(const Stored::Battle& battle) {
    return Net::parse<OpponentInfo>(battle.village()).value();
}

void appendRecording(Stored::Battle& battle, const std::string& chunks) {
    if (battle.recording_lost() || battle.recording().size() + chunks.size() > kLongestRecording) {
        battle.set_recording_lost(true);
        battle.clear_recording();
    } else {
        battle.mutable_recording()->append(chunks);
    }
}

void closeBattle(Village& attacker, const BattleResult& report) {
    World& world = attacker.world;
    Stored::Battle battle = std::move(world.openBattles.at(attacker.uid()));
    world.openBattles.erase(attacker.uid());

    BattleResult result;
    *result.mutable_used_troops() = spendTroops(attacker, report.used_troops());
    if (result.used_troops().empty())
        return;

    Village defender(world, battle.defender().uid());
    // A bot raids when told to, online or not.
    const bool takes = attacker.player.bot() || mayTakeFrom(defender, battle);
    if (takes)
        bookRaid(attacker, defender, battle, report, result);
    else
        bookNothing(result);
    battle.set_result(result.SerializeAsString());

    if (Stored::Battle* avenged = world.battles.find(std::to_string(battle.avenges())))
        avenged->set_avenged_by(battle.id());
    const int id = battle.id();
    world.battles.create(std::to_string(id)) = std::move(battle);
    addToLog(world, attacker.player, id);
    if (takes)
        addToLog(world, defender.player, id);
}

void abandonBattle(World& world, const std::string& attacker) {
    world.openBattles.erase(attacker);
}

List<Troop> spendTroops(Village& attacker, const List<Troop>& used) {
    List<Troop> spent;
    for (const Troop& troop : used) {
        if (const int count = -attacker.changeArmy(troop.weapon_id(), -std::max(0, troop.amount())))
            spent.Add(troopOf(attacker, troop.weapon_id(), count));
    }
    return spent;
}

int lootOf(const List<Resource>& loot, int resource, int most) {
    const Resource* entry = findIn(loot, [&](const Resource& each) { return each.resource_type() == resource; });
    return entry ? std::clamp(entry->resource_amount(), 0, most) : 0;
}

}  // namespace kro::Server
