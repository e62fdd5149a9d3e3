/*
 * Fills a store with bot players in two unions, and stages raids by the first bot. Each bot grows
 * from a fixed table row into a village with stock, stones and an army. A raid opens a battle,
 * attaches a recording and closes it with a report worked out from the requested stars and damage.
 * The bots must exist before a raid can be made.
 */
#include "LocalServer/Seed/Bots.h"

#include <boost/endian/buffers.hpp>

#include "LocalServer/Rules/Battles.h"
#include "LocalServer/Rules/Snapshots.h"
#include "LocalServer/Rules/Unions.h"
#include "LocalServer/Seed/Villages.h"
#include "Protocols/battle.pb.h"

namespace kro::Server {

namespace {

struct Bot {
    const char* name;
    int townHallLevel;
    int levelsBehind;
    int trophies;
    int experience;
    /// The level of the stones in its defences, if it has any.
    std::optional<int> stones;
};

// The order matters: trophies rise from row to row, and createBot turns the position into a
// previous rank, from 8 for the first to 1 for the last.
constexpr std::array kBots{
    Bot{"Pip Thistle", 0, 1, 20, 40},         Bot{"Mossy Tom", 0, 0, 70, 110},
    Bot{"Hazel Burrow", 1, 1, 130, 260},      Bot{"Old Bracken", 1, 0, 220, 480},
    Bot{"Juniper Dell", 2, 0, 360, 900},      Bot{"Captain Sedge", 3, 0, 560, 1700, 0},
    Bot{"Rowan Redtail", 4, 1, 820, 2900, 1}, Bot{"Lady Foxglove", 4, 0, 1150, 4600, 2},
};

constexpr int kRaiders = 10;

Stored::Player& createBot(World& world, const Bot& bot, int number) {
    Village village(world, createPlayer(world));
    Stored::Player& player = village.player;
    player.set_bot(true);
    player.set_newbie(false);
    player.set_name(bot.name);
    player.set_trophies(bot.trophies);
    player.set_experience(bot.experience);
    player.set_previous_rank(static_cast<int>(kBots.size()) - number);
    // Whole-number division: 1150 trophies give 76 attacks and 19 defences won, while 20 give 1
    // and 0.
    village.count(kAttacksWon, bot.trophies / 15);
    village.count(kDefencesWon, bot.trophies / 60);

    // The last argument differs for each bot but is the same on every run, starting at 1.
    develop(village, bot.townHallLevel, bot.levelsBehind, static_cast<std::uint64_t>(number) + 1);
    fillStores(village);
    for (Stored::Building& building : village.buildings()) {
        const BuildingRow& row = village.row(building);
        if (row.product) {
            // A quarter of the room, in whole units.
            const int quarterFull = row.productRoom[building.level()] / 4;
            building.set_produced(quarterFull);
        }
        // Only defences with an even id get a stone. The test is whether a level is present, so
        // level 0 counts as a stone too.
        if (row.isDefence && bot.stones && building.id() % 2 == 0) {
            building.mutable_stone()->set_colour(kRed + building.id() % kPurple);
            building.mutable_stone()->set_level(*bot.stones);
            // Setting a stone in a building does not add it to the player's pile. Without this,
            // spareStones would subtract an embedded stone that the total never held.
            village.changeStones(building.stone().colour(), *bot.stones, 1);
        }
    }
    // Levels count from 0, hence the added 1: level 4 gives 30 of the first unit and 20 of the
    // second. Housing is not checked here.
    village.changeArmy(kBarbarian, 6 * (bot.townHallLevel + 1));
    village.changeArmy(kArcher, 4 * (bot.townHallLevel + 1));
    return player;
}

/// One plain chunk, in which a battle starts and soon ends.
std::string emptyRecording() {
    constexpr float kSeconds = 3;
    Game::Battle::CommandSequence sequence;
    sequence.add_commands()->set_command(Game::Battle::Command_Start);
    Game::Battle::CommandPacket& end = *sequence.add_commands();
    end.set_command(Game::Battle::Command_End);
    end.set_time(kSeconds);

    // Writes a number as four bytes, lowest first, whatever the byte order of the machine. 258
    // becomes 02 01 00 00.
    const auto field = [](std::size_t number) {
        const boost::endian::little_uint32_buf_t bytes(static_cast<std::uint32_t>(number));
        return std::string(bytes.data(), bytes.data() + sizeof bytes);
    };
    const std::string payload = sequence.SerializeAsString();
    // The chunk is a four-character tag, the part number, the payload's length in bytes and then
    // the payload.
    return "BSH1" + field(/*part=*/0) + field(payload.size()) + payload;
}

}  // namespace

void createBots(World& world) {
    Stored::Union& open = foundUnion(world, "Meadow Friends", "Everyone is welcome. Bring biscuits.", 2);
    Stored::Union& choosy = foundUnion(world, "Night Owls", "Knock first. We answer within a minute.", 7);
    choosy.set_needs_approval(true);

    int number = 0;
    for (const Bot& bot : kBots) {
        // Bots alternate between the unions, starting with the open one.
        Stored::Union& club = number % 2 == 0 ? open : choosy;
        Stored::Player& player = createBot(world, bot, number++);
        admit(world, club, player);
        // Each newcomer replaces the leader before, so the last and strongest bot admitted to each
        // union ends up leading it.
        club.set_leader(player.uid());
    }
}

std::vector<std::string> botUids(World& world) {
    std::vector<std::string> uids;
    for (const Stored::Player* player : world.players.all()) {
        if (player->bot())
            uids.push_back(player->uid());
    }
    return uids;
}

int raidWithBot(Village& victim, const BotAttack& attack) {
    // With no bots in the store, at throws instead of reading past the end.
    Village bot(victim.world, botUids(victim.world).at(0));
    // The raiders join the army before the battle opens, to match the troops that the report lists
    // as used.
    bot.changeArmy(kBarbarian, kRaiders);
    Stored::Battle& battle = openBattle(bot, victim);
    const int id = battle.id();
    appendRecording(battle, attack.recording.empty() ? emptyRecording() : attack.recording);

    BattleResult report;
    report.set_stars(attack.stars);
    report.set_damage(attack.damagePercent);
    *report.add_used_troops() = troopOf(bot, kBarbarian, kRaiders);
    const OpponentInfo village = opponentIn(battle);
    // Loot is scaled by the damage and rounded down: 700 at 45 percent gives 315.
    for (const Resource& loot : village.loot_resource())
        *report.add_loot_resource() =
            resourceOf(loot.resource_type(), loot.resource_amount() * attack.damagePercent / 100);
    // Every trap goes off and every round is fired, and the buildings fall in the order they were built.
    int toFall = victim.player.buildings_size() * attack.damagePercent / 100;
    for (const Stored::Building& building : victim.player.buildings()) {
        const BuildingRow& row = victim.row(building);
        BuildingDamage& damage = *report.add_building_damages();
        damage.set_obj_id(building.id());
        // The counter drops for every building, traps included. With 10 buildings at 35 percent, 3
        // fall: the first three get 100, and later ones get 0 unless they are traps.
        damage.set_percent(toFall-- > 0 || row.isTrap ? 100 : 0);
        BuildingAmmo& fired = *report.add_building_ammo();
        fired.set_obj_id(building.id());
        fired.set_ammo(row.rounds);
    }
    // Closing comes last, since the report has to be complete when it is handed over.
    closeBattle(bot, report);
    return id;
}

}  // namespace kro::Server
