// The leagues, the global rank and the opponent search against what a read of every player gives, on a store with
// ties across the edge of a page and every reason that keeps a player out of a search.

#include <algorithm>
#include <span>

#include <gmock/gmock.h>
#include <sqlite3.h>

#include "Engine/Base/Clock.h"
#include "Engine/Base/Text.h"
#include "LocalServer/LocalServer.h"
#include "LocalServer/Requests/Router.h"
#include "LocalServer/Rules/Battles.h"
#include "LocalServer/Rules/Ranks.h"
#include "LocalServer/Rules/Texts.h"
#include "LocalServer/Seed/Villages.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/LogCapture.h"

namespace kro::Testing {
namespace {

using namespace Server;

// Rows that a ranking shows at most. The data must put equal trophies on both sides of this edge.
constexpr int kPageRows = 100;
constexpr std::size_t kMostMetLately = 100;
// The trend shown for a player without a previous rank.
constexpr int kNewEntry = 999'999;
constexpr Time kLongestBattle = 300;
// The fewest trophies of divisions 1 to 3; below the first lies division 0.
constexpr std::array kPromotionTrophies{200, 500, 1000};
// Most are in the lowest division, so that it fills more than a page.
constexpr std::array kLowTrophies{0, 3, 150, 199};
// Values on, just below and just above each promotion border, so that an error by one puts
// somebody in the wrong division.
constexpr std::array kHighTrophies{200, 201, 333, 499, 500, 501, 700, 999, 1000, 1001, 1500};
constexpr int kPlayers = 240;
constexpr int kLowPlayers = 160;

// Counts the borders that the trophies have reached. upper_bound steps past an equal border, so
// 199 gives 0, 200 gives 1, 999 gives 2 and 1000 gives 3.
int divisionOf(const Stored::Player& player) {
    return static_cast<int>(std::ranges::upper_bound(kPromotionTrophies, player.trophies()) -
                            kPromotionTrophies.begin());
}

// Holds the store and a second, plain way to work out each ranking and search by reading all
// players. The tests compare its results with those of the server's own code.
class Standings : public testing::Test {
protected:
    Standings() {
        // With the clock standing still, ages and shields measured here still hold when a later
        // request reads them.
        engine::Clock::freeze();
        // The servers make the store as they always do, with its bots and unions.
        LocalServer(Options{.dataFolder = folder.path(), .contentFolder = contentFolder(), .seed = 1});
        // The server above is a temporary and already destroyed here, so the store has been left
        // before it is opened directly.
        database.emplace(folder.path() / "players.sqlite");
        fill();
    }
    ~Standings() override {
        engine::Clock::unfreeze();
        // A test that expects warnings has to take them itself before it ends, or this check
        // fails.
        EXPECT_THAT(log.takeWarnings(), testing::IsEmpty());
    }

    void fill() {
        World world(*database, surroundings);
        // The new player is copied as a pattern and then erased, so that the pattern is not ranked
        // itself.
        const Stored::Player model = createPlayer(world);
        world.players.erase(model.uid());
        // 37 and 240 share no divisor, so the 240 uids are distinct: number 0 gives u0, number 1
        // gives u259 and number 13 gives u7. As text u259 comes before u7, so the order of keys is
        // that of neither the numbers nor their creation.
        for (int number = 0; number < kPlayers; ++number) {
            // Keys of several lengths, made in another order than theirs.
            const std::string uid = "u" + std::to_string((number * 37) % kPlayers * 7);
            Stored::Player& player = world.players.create(uid);
            player = model;
            player.set_uid(uid);
            player.set_name("Chief " + uid);
            // The remainders by 9, 17, 11, 5 and 3 set the properties independently of each other,
            // so that many combinations occur and every run has the same ones.
            player.set_newbie(number % 9 == 4);
            player.set_bot(number % 17 == 3);
            // The first 160 share four low values, forty players each: numbers 0 to 3 get 0, 199,
            // 150 and 3. Groups of that size make a tie across row 100 possible.
            player.set_trophies(number < kLowPlayers ? kLowTrophies[number * 7 % kLowTrophies.size()]
                                                     : kHighTrophies[number * 5 % kHighTrophies.size()]);
            player.set_experience(number * 13);
            if (number % 3 == 0)
                player.set_previous_rank(number % 50 + 1);
            (*player.mutable_achievement_counts())[kAttacksWon] = number % 4;
            (*player.mutable_achievement_counts())[kDefencesWon] = number % 5;
            (*player.mutable_resources())[kGold] = 100'000;
            // Even numbers have a shield for another minute, odd ones a shield that ends at this
            // very moment, which no longer protects.
            if (number % 11 == 0)
                player.set_shield_end(world.now + (number % 2 == 0 ? 60 : 0));
            if (number % 5 < 2)
                player.set_union_id(number % 5 == 0 ? kOpenUnion : kApprovalUnion);
            uids.push_back(uid);
        }
        // Some of those online attack: now, long ago, and a bot. An attacker who is not online holds nobody.
        for (int number = 0; number < kPlayers; number += 6)
            surroundings.online.insert(uids[number]);
        // Opens a battle under the attacker's uid, which is how the search looks it up.
        const auto attack = [&](int attacker, int defender, Time age) {
            Stored::Battle& battle = world.openBattles.create(uids[attacker]);
            battle.mutable_attacker()->set_uid(uids[attacker]);
            battle.mutable_defender()->set_uid(uids[defender]);
            battle.set_time(world.now - age);
        };
        attack(0, 100, 10);
        attack(6, 200, 10);
        // Exactly at the limit: the start plus 300 seconds is now, so this defender is free again.
        attack(12, 101, kLongestBattle);
        // The defender is a bot, who can be attacked by several players at once.
        attack(18, 3, 10);
        attack(1, 102, 10);
        // A world's changes reach the store only here. The tests rely on that when they drop one
        // without a commit.
        world.commit();
    }

    /// Every player as the request sees them, but those whose records are damaged, by uid.
    std::vector<const Stored::Player*> everyPlayer(World& world) {
        // Starts from the players made during a test, as the store does not list them before a
        // commit. The set removes duplicates and puts the uids in order, on which the ties below
        // depend.
        std::set<std::string> keys = created;
        for (std::string& key : database->keys("player"))
            keys.insert(std::move(key));
        std::vector<const Stored::Player*> players;
        for (const std::string& key : keys) {
            // Damaged records are passed over without being looked up. Players erased in this
            // world give null.
            if (const Stored::Player* player = damaged.contains(key) ? nullptr : world.players.find(key))
                players.push_back(player);
        }
        return players;
    }

    /// What a read of every player gives: those out of the guide, most trophies first, then by uid.
    std::vector<const Stored::Player*> ranking(World& world, std::optional<int> division = {}) {
        std::vector<const Stored::Player*> ranked;
        for (const Stored::Player* player : everyPlayer(world)) {
            if (!player->newbie() && (!division || divisionOf(*player) == *division))
                ranked.push_back(player);
        }
        // The players come in order of uid and a stable sort keeps that order among equal
        // trophies, which gives the second rule without comparing uids.
        std::ranges::stable_sort(ranked, std::greater{}, &Stored::Player::trophies);
        return ranked;
    }

    // Counts from 1, and gives 0 for a player who is not ranked, such as one still in the guide.
    static int placeAmong(const std::vector<const Stored::Player*>& ranking, const std::string& uid) {
        const auto place = std::ranges::find(ranking, uid, &Stored::Player::uid);
        return place == ranking.end() ? 0 : static_cast<int>(place - ranking.begin()) + 1;
    }

    using Rows = std::vector<std::pair<std::string, int>>;

    /// The shown rows of a ranking as uid and trend.
    static Rows rowsOf(const std::vector<const Stored::Player*>& ranking,
                       const std::vector<const Stored::Player*>& everybody) {
        Rows rows;
        // A span may not be cut longer than it is, so a short ranking is shown whole.
        const auto shown = std::span(ranking).first(std::min<std::size_t>(ranking.size(), kPageRows));
        for (const Stored::Player* player : shown) {
            // The trend is measured against the place among all players, also in the list of a
            // division. A previous rank of 12 and a place of 5 give 7, a rise.
            const int trend =
                player->previous_rank() ? player->previous_rank() - placeAmong(everybody, player->uid()) : kNewEntry;
            rows.emplace_back(player->uid(), trend);
        }
        return rows;
    }

    static Rows rowsOf(const List<RankInfo>& rows) {
        Rows shown;
        for (const RankInfo& row : rows)
            shown.emplace_back(row.user_id(), row.trend());
        return shown;
    }

    // The server sends its answer as a text in the player's language, so the expected place goes
    // through the same translation, with a dash for no place.
    std::string placeText(World& world, const std::string& uid, int place) {
        return translate(world.players.at(uid), "rank.mine", place > 0 ? std::to_string(place) : "-");
    }

    /// Whom the old search finds, or empty when nobody can be attacked.
    std::string opponentOf(World& world, const std::string& attackerUid, const std::vector<std::string>& metLately) {
        const Stored::Player& attacker = world.players.at(attackerUid);
        const auto isAttacked = [&](const std::string& uid) {
            return std::ranges::any_of(world.online, [&](const std::string& other) {
                const Stored::Battle* battle = world.openBattles.find(other);
                // Only battles of attackers who are online count, and only for less than 300
                // seconds: one begun 10 seconds ago holds the defender, one begun 300 seconds ago
                // does not.
                return battle && battle->defender().uid() == uid && world.now < battle->time() + kLongestBattle;
            });
        };
        const Stored::Player* best = nullptr;
        std::pair<long, int> bestKey;
        for (const Stored::Player* player : everyPlayer(world)) {
            // Without the first test, two players outside the unions would be allies, as their
            // unset ids are equal.
            const bool isAlly = player->has_union_id() && player->union_id() == attacker.union_id();
            if (isAlly || world.isOnline(player->uid()) || player->newbie() || player->shield_end() > world.now ||
                (!player->bot() && isAttacked(player->uid())))
                continue;
            // Strangers get -1 and those met get their position in the list, so a stranger wins
            // over them however far away he is, and then the one met longest ago. The distance in
            // trophies decides between equals: (-1, 400) comes before (0, 3).
            const auto meeting = std::ranges::find(metLately, player->uid());
            const std::pair<long, int> key(meeting == metLately.end() ? -1 : meeting - metLately.begin(),
                                           std::abs(player->trophies() - attacker.trophies()));
            // A strict comparison keeps the first of equal candidates, which is the one with the
            // smallest uid.
            if (!best || key < bestKey)
                std::tie(best, bestKey) = std::pair(player, key);
        }
        return best ? best->uid() : std::string();
    }

    /// What the server answers; nothing that the request changes is kept.
    template <class Answer>
    Answer ask(const std::string& uid, FrameType type, google::protobuf::MessageLite&& request) {
        // The sender counts as online during his own request, and is taken out again afterwards
        // unless he was online before.
        const bool wasOnline = !surroundings.online.insert(uid).second;
        World world(*database, surroundings);
        Village sender(world, uid);
        const Reply reply = router.route(sender, type, request.SerializeAsString());
        if (!wasOnline)
            surroundings.online.erase(uid);
        Answer answer;
        // A refused request leaves the answer empty. Its opponent then has an empty uid, just what
        // the plain search gives when it finds nobody.
        if (reply.result == Result::Ok)
            answer.ParseFromString(reply.body.value());
        return answer;
    }

    void expectLeaguesOfEveryPlayerRead();

    template <class Request>
    static Request requestOf(const std::string& uid) {
        Request request;
        request.set_user_id(uid);
        return request;
    }

    // The members are destroyed from the last to the first: the database closes before its folder
    // goes, and the log listens the longest.
    LogCapture log;
    TemporaryFolder folder;
    Surroundings surroundings{Tables::load(contentFolder()), engine::Random(1), "ACORN"};
    // Optional, so that a test can close the store while something else opens the file.
    std::optional<Database> database;
    Router router;
    // The uids by creation number, so that a test can pick a player by the remainders used in
    // filling.
    std::vector<std::string> uids;
    std::set<std::string> damaged;
    // Uids made inside a world, kept here because the store does not know them until the commit.
    std::set<std::string> created;
};

// Works out all expectations from one world first and asks only after that world is gone, so that
// nothing it had loaded takes part in the answers.
void Standings::expectLeaguesOfEveryPlayerRead() {
    struct Expected {
        std::string uid, globalPlace, divisionId, divisionPlace;
        Rows globalRows, divisionRows;
    };
    std::vector<Expected> expectations;
    // The rows carry the records' own figures.
    const auto figures = [](const auto& name, int experience, int trophies, int attacks, int defences) {
        return std::tuple(std::string(name), experience, trophies, attacks, defences);
    };
    decltype(figures("", 0, 0, 0, 0)) top;
    {
        World world(*database, surroundings);
        const auto everybody = ranking(world);
        // These checks guard the data, not the server: without more than a page of players and
        // equal trophies in rows 100 and 101, a wrong order of ties at the edge would go
        // unnoticed.
        ASSERT_GT(everybody.size(), std::size_t{kPageRows});
        ASSERT_EQ(everybody[kPageRows - 1]->trophies(), everybody[kPageRows]->trophies()) << "a tie across the page";
        const auto lowest = ranking(world, 0);
        ASSERT_GT(lowest.size(), std::size_t{kPageRows});
        ASSERT_EQ(lowest[kPageRows - 1]->trophies(), lowest[kPageRows]->trophies()) << "a tie across the page";

        // The last player on the page and the first one beyond it are sure to ask, and then every
        // seventh.
        std::vector<std::string> askers{everybody[kPageRows - 1]->uid(), everybody[kPageRows]->uid()};
        for (std::size_t number = 0; number < uids.size(); number += 7)
            askers.push_back(uids[number]);
        for (const std::string& uid : askers) {
            const int division = divisionOf(world.players.at(uid));
            const auto league = ranking(world, division);
            expectations.push_back({uid, placeText(world, uid, placeAmong(everybody, uid)),
                                    "division" + std::to_string(division),
                                    placeText(world, uid, placeAmong(league, uid)), rowsOf(everybody, everybody),
                                    rowsOf(league, everybody)});
        }
        const Stored::Player& first = *everybody.front();
        top = figures(first.name(), first.experience(), first.trophies(),
                      valueAt(first.achievement_counts(), kAttacksWon),
                      valueAt(first.achievement_counts(), kDefencesWon));
    }

    for (const Expected& expected : expectations) {
        SCOPED_TRACE(expected.uid);
        const std::string& uid = expected.uid;
        const auto leagues = ask<ResUserLeague>(uid, FrameType::UserLeague, requestOf<ReqUserLeague>(uid));
        // Stops here if an entry is missing, as both are read by position: first all players, then
        // the asker's division.
        ASSERT_EQ(leagues.info_size(), 2);
        EXPECT_EQ(leagues.info(0).my_rank(), expected.globalPlace);
        EXPECT_EQ(rowsOf(leagues.info(0).ranks()), expected.globalRows);
        EXPECT_EQ(leagues.info(1).id(), expected.divisionId);
        EXPECT_EQ(leagues.info(1).my_rank(), expected.divisionPlace);
        EXPECT_EQ(rowsOf(leagues.info(1).ranks()), expected.divisionRows);

        const auto global =
            ask<ResUserGlobalRank>(uid, FrameType::UserGlobalRank, requestOf<ReqUserGlobalRank>(uid)).info();
        EXPECT_EQ(global.my_rank_desc(), expected.globalPlace);
        EXPECT_EQ(rowsOf(global.ranks()), expected.globalRows);
    }
    const std::string& asker = expectations.front().uid;
    ReqUserRank request;
    // This list is checked only in its first row, and there for the figures that the other
    // comparisons leave out.
    request.set_type(0);
    const RankInfo first = ask<ResUserRank>(asker, FrameType::UserRank, std::move(request)).rank_info(0);
    EXPECT_EQ(figures(first.user_name(), first.exp(), first.trophy(), first.attack_win(), first.defense_win()), top);
}

TEST_F(Standings, LeaguesAndTheGlobalRankAreThoseOfEveryPlayerRead) {
    expectLeaguesOfEveryPlayerRead();
}

TEST_F(Standings, ASearchFindsWhomEveryPlayerReadWouldGive) {
    const auto search = [&](const std::string& attacker, const std::vector<std::string>& metLately) {
        auto request = requestOf<ReqSearchOpponent>(attacker);
        for (const std::string& uid : metLately)
            request.add_prev_opid(uid);
        return ask<ResSearchOpponent>(attacker, FrameType::SearchOpponent, std::move(request))
            .opponent_info()
            .user_id();
    };
    // The server reads only the newest of those met lately, as many as the game keeps.
    const auto expect = [&](const std::string& attacker, std::vector<std::string> metLately) {
        // Cuts the front of the list, as the newest stand at the end.
        if (metLately.size() > kMostMetLately)
            metLately.erase(metLately.begin(), metLately.end() - kMostMetLately);
        World world(*database, surroundings);
        return opponentOf(world, attacker, metLately);
    };
    int searches = 0;
    // Numbers 1, 6, 11 and so on all belong to a union. The attacker is therefore passed over as
    // his own ally in the plain search, where he need not be online.
    for (std::size_t number = 1; number < uids.size(); number += 5) {
        const std::string& attacker = uids[number];
        SCOPED_TRACE(attacker);
        // Each search passes over those found before, and for some attackers then over the hundred nearest; of a
        // list of all but one, or of all, only the newest hundred count.
        std::vector<std::string> metLately{"nobody"};
        // Each round adds the opponent just found, so the next one must be somebody else while
        // strangers are left.
        for (int round = 0; round < 4; ++round) {
            const std::string expected = expect(attacker, metLately);
            EXPECT_EQ(search(attacker, metLately), expected) << "round " << round;
            metLately.push_back(expected);
            ++searches;
        }
        // Those met are the nearest, so that the pages grow past all of them.
        if (number % 25 == 1) {
            std::string next;
            {
                World world(*database, surroundings);
                // Always adds the nearest one left until a hundred are met. A search that looked
                // only at a fixed number of neighbours would find no stranger among them.
                while (metLately.size() < kMostMetLately)
                    metLately.push_back(opponentOf(world, attacker, metLately));
                next = opponentOf(world, attacker, metLately);
            }
            EXPECT_EQ(search(attacker, metLately), next);
        }
        // Newest last, so the hundred that count are uids 99 down to 0.
        std::vector<std::string> everybody(uids.rbegin(), uids.rend());
        EXPECT_EQ(search(attacker, everybody), expect(attacker, everybody));
        // The position is one in the reversed list, so the player removed is uids[239 - number].
        // From 140 on it lies among the newest hundred, and an older one moves up into them.
        everybody.erase(everybody.begin() + static_cast<long>(number));
        EXPECT_EQ(search(attacker, everybody), expect(attacker, everybody));
    }
    // The 48 attackers make 192 searches. This catches data so small that the loop would check
    // little.
    EXPECT_GT(searches, 100);
}

TEST_F(Standings, ARequestRanksItsOwnChangesAndForgetsThemWhenItFails) {
    // Compares both rankings with the full read for each player and returns the places, so that
    // two worlds can be compared as a whole.
    const auto placesOf = [&](World& world) {
        std::vector<std::pair<int, int>> places;
        const auto everybody = ranking(world);
        for (const Stored::Player* player : everyPlayer(world)) {
            places.emplace_back(placeIn(globalRanking(world), *player),
                                placeIn(divisionRanking(world, divisionOf(*player)), *player));
            const int expected = placeAmong(everybody, player->uid());
            EXPECT_EQ(places.back().first, expected) << player->uid();
            EXPECT_EQ(places.back().second, placeAmong(ranking(world, divisionOf(*player)), player->uid()))
                << player->uid();
        }
        return places;
    };
    // Each question comes right after a change that it must see, with nothing else asked between.
    const auto change = [&](World& world) {
        // Covers the ways a ranking can change: trophies rise, a player goes back into the guide,
        // another leaves it, two become equal, one is erased and one is added.
        world.players.at(uids[5]).set_trophies(5000);
        world.players.at(uids[6]).set_newbie(true);
        world.players.at(uids[4]).set_newbie(false);
        world.players.at(uids[7]).set_trophies(world.players.at(uids[8]).trophies());
        world.players.erase(uids[9]);
        // The uid is noted before the full read needs it. When this runs a second time the insert
        // finds the existing entry and gives that one.
        Stored::Player& newcomer = world.players.create(*created.insert("a-newcomer").first);
        newcomer = world.players.at(uids[5]);
        // The copy brought the other player's uid along. With equal trophies "a-newcomer" sorts
        // before "u", which puts uids[5] in second place.
        newcomer.set_uid("a-newcomer");
        EXPECT_EQ(placeIn(globalRanking(world), world.players.at(uids[5])), 2);
        Village attacker(world, uids[12]);
        Stored::Player& found = findOpponent(attacker, {});
        // The shield is set through the reference that the search returned, and the next search
        // must already respect it.
        found.set_shield_end(world.now + 60);
        EXPECT_NE(findOpponent(attacker, {}).uid(), found.uid());
        // Lifts uids[5] out of the tie, so the first two places change over.
        world.players.at(uids[5]).set_trophies(6000);
        const auto first = globalRanking(world).first(2);
        ASSERT_EQ(first.size(), 2u);
        EXPECT_EQ(first[0].uid, uids[5]);
        EXPECT_EQ(first[1].uid, "a-newcomer");
    };

    std::vector<std::pair<int, int>> before;
    {
        // This world is dropped without a commit, so the next one must find the places as they
        // were before.
        World world(*database, surroundings);
        before = placesOf(world);
        change(world);
        placesOf(world);
    }
    {
        World world(*database, surroundings);
        EXPECT_EQ(placesOf(world), before);
        // The same changes once more, this time kept, and checked again from a world that reads
        // them from the store.
        change(world);
        world.commit();
    }
    World world(*database, surroundings);
    const auto after = placesOf(world);
    EXPECT_NE(after, before);
}

TEST_F(Standings, AStoreFromBeforeTheStandingsOpensWithThemAndADamagedPlayerKeepsNobodyOut) {
    // As the servers left a store before they kept the standings, and before they counted the ties.
    constexpr std::array kStoresFromBefore{
        "DROP TABLE standings; DROP TABLE trophy_counts; DROP TABLE tie_counts; PRAGMA user_version = 0;",
        "DROP TABLE tie_counts; PRAGMA user_version = 1;",
    };
    for (const char* change : kStoresFromBefore) {
        SCOPED_TRACE(change);
        // Our own connection has to be closed before the tables are dropped through another one.
        database.reset();
        {
            sqlite3* connection = nullptr;
            ASSERT_EQ(sqlite3_open((folder.path() / "players.sqlite").c_str(), &connection), SQLITE_OK);
            // Adds a record that cannot be read as a player. It replaces an existing one because
            // the second round finds it from the first.
            const std::string sql = engine::concat(change,
                                                   "INSERT OR REPLACE INTO records VALUES (CAST('player' AS BLOB), "
                                                   "CAST('u-damaged' AS BLOB), x'ff0102');");
            EXPECT_EQ(sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
                << sqlite3_errmsg(connection);
            sqlite3_close(connection);
        }
        // Has to be set before the next full read, which would otherwise look the record up.
        damaged.insert("u-damaged");
        // Opening the store with a server brings the standings back. The damaged player costs one
        // warning and must not stop the others from being ranked.
        LocalServer(Options{.dataFolder = folder.path(), .contentFolder = contentFolder(), .seed = 1});
        EXPECT_THAT(log.takeWarnings(), testing::ElementsAre(testing::HasSubstr("u-damaged")));
        database.emplace(folder.path() / "players.sqlite");

        expectLeaguesOfEveryPlayerRead();
        const std::string& attacker = uids[2];
        std::string expected;
        {
            World world(*database, surroundings);
            // Worked out in a world of its own that ends before the request is sent.
            expected = opponentOf(world, attacker, {});
        }
        EXPECT_EQ(ask<ResSearchOpponent>(attacker, FrameType::SearchOpponent, requestOf<ReqSearchOpponent>(attacker))
                      .opponent_info()
                      .user_id(),
                  expected);
    }
}

}  // namespace
}  // namespace kro::Testing
