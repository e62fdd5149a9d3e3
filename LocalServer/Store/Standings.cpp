#include "LocalServer/Store/Standings.h"

#include <array>

#include "Engine/Base/Log.h"
#include "Engine/Base/Text.h"

namespace kro::Server {

namespace {

// Stores made before the standings were kept have version 0; those of version 1 kept no counts of ties.
constexpr int kStandingsVersion = 2;

// Each index holds every column that the searches test, so that a search reads nothing else. The rankings walk the
// first one, the search each of them in its own direction. A place is counted from how many players out of the guide
// have each number of trophies, and among those with as many, how many have each first four bytes of the key: a key's
// first bytes order it before every key with greater ones, so that only the few with the same are counted one by one.
// The triggers keep both in step with every row that comes and goes.
constexpr std::array kSchema{
    "DROP TABLE IF EXISTS standings",
    "DROP TABLE IF EXISTS trophy_counts",
    "DROP TABLE IF EXISTS tie_counts",
    "CREATE TABLE standings (key BLOB PRIMARY KEY, ranked INTEGER, bot INTEGER, trophies INTEGER, shield_end INTEGER, "
    "union_id BLOB, name BLOB, experience INTEGER, attacks_won INTEGER, defences_won INTEGER, previous_rank INTEGER)",
    "CREATE INDEX standings_down ON standings (ranked, trophies DESC, key, shield_end, union_id, bot)",
    "CREATE INDEX standings_up ON standings (ranked, trophies, key, shield_end, union_id, bot)",
    "CREATE TABLE trophy_counts (trophies INTEGER PRIMARY KEY, players INTEGER)",
    "CREATE TABLE tie_counts (trophies INTEGER, prefix BLOB, players INTEGER, PRIMARY KEY (trophies, prefix))",
    "CREATE TRIGGER standing_counted AFTER INSERT ON standings WHEN NEW.ranked BEGIN "
    "INSERT INTO trophy_counts VALUES (NEW.trophies, 1) ON CONFLICT (trophies) DO UPDATE SET players = players + 1; "
    "INSERT INTO tie_counts VALUES (NEW.trophies, substr(NEW.key, 1, 4), 1) ON CONFLICT (trophies, prefix) DO UPDATE "
    "SET players = players + 1; END",
    "CREATE TRIGGER standing_uncounted AFTER DELETE ON standings WHEN OLD.ranked BEGIN "
    "UPDATE trophy_counts SET players = players - 1 WHERE trophies = OLD.trophies; "
    "UPDATE tie_counts SET players = players - 1 WHERE trophies = OLD.trophies AND prefix = substr(OLD.key, 1, 4); "
    "END",
};

int integer(const Database::Value& value) {
    return static_cast<int>(std::get<std::int64_t>(value));
}

}  // namespace

void StandingColumns::write(Database& database, const std::string& key, const Standing* standing) {
    // Not a replacement, which would pass the trigger of the row that goes.
    database.query("DELETE FROM standings WHERE key = ?1", {key});
    if (!standing)
        return;
    const Database::Argument unionId =
        standing->unionId ? Database::Argument(*standing->unionId) : Database::Argument(nullptr);
    database.query("INSERT INTO standings VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)",
                   {key, std::int64_t{standing->ranked}, std::int64_t{standing->bot}, std::int64_t{standing->trophies},
                    std::int64_t{standing->shieldEnd}, unionId, standing->name, std::int64_t{standing->experience},
                    std::int64_t{standing->attacksWon}, std::int64_t{standing->defencesWon},
                    std::int64_t{standing->previousRank}});
}

void StandingColumns::prepare(Database& database, Of of) {
    // Asked within the transaction, so that of two servers opening one store, the second finds it done.
    Database::Transaction transaction(database);
    if (integer(database.query("PRAGMA user_version").at(0).at(0)) >= kStandingsVersion)
        return;
    for (const char* statement : kSchema)
        database.query(statement);
    // One at a time, so that a large store is never held whole. A damaged record refuses only what asks for it.
    for (const std::string& key : database.keys("player")) {
        Stored::Player player;
        if (!player.ParseFromString(database.read("player", key).value())) {
            engine::log::warning("server: the stored player \"", key, "\" is damaged and is left out of the ranks");
            continue;
        }
        const Standing standing = of(player);
        write(database, key, &standing);
    }
    database.query(engine::concat("PRAGMA user_version = ", kStandingsVersion).c_str());
    transaction.commit();
}

std::vector<Standings::Ranked> Standings::ranked(int lowest, int highest, int count) {
    _saveChanges();
    std::vector<Ranked> ranked;
    for (const Database::Row& row :
         _database.query("SELECT key, bot, trophies, shield_end, union_id, name, experience, attacks_won, "
                         "defences_won, previous_rank FROM standings WHERE ranked = 1 AND trophies BETWEEN ?1 AND ?2 "
                         "ORDER BY trophies DESC, key LIMIT ?3",
                         {std::int64_t{lowest}, std::int64_t{highest}, std::int64_t{count}})) {
        Ranked& entry = ranked.emplace_back();
        entry.uid = std::get<std::string>(row[0]);
        Standing& standing = entry.standing;
        standing.ranked = true;
        standing.bot = integer(row[1]) != 0;
        standing.trophies = integer(row[2]);
        standing.shieldEnd = std::get<std::int64_t>(row[3]);
        if (const auto* unionId = std::get_if<std::string>(&row[4]))
            standing.unionId = *unionId;
        standing.name = std::get<std::string>(row[5]);
        standing.experience = integer(row[6]);
        standing.attacksWon = integer(row[7]);
        standing.defencesWon = integer(row[8]);
        standing.previousRank = integer(row[9]);
    }
    return ranked;
}

int Standings::before(int lowest, int highest, int trophies, const std::string& uid) {
    _saveChanges();
    // Those with more trophies and the ties with smaller first bytes by their numbers, and only the ties with the same
    // first bytes one by one.
    const auto rows = _database.query(
        "SELECT (SELECT coalesce(sum(players), 0) FROM trophy_counts WHERE trophies > ?3 AND trophies BETWEEN ?1 AND "
        "?2) + (SELECT coalesce(sum(players), 0) FROM tie_counts WHERE trophies = ?3 AND prefix < substr(?4, 1, 4)) + "
        "(SELECT count(*) FROM standings WHERE ranked = 1 AND trophies = ?3 AND key >= substr(?4, 1, 4) AND key < ?4)",
        {std::int64_t{lowest}, std::int64_t{highest}, std::int64_t{trophies}, uid});
    return integer(rows.at(0).at(0));
}

std::vector<Standings::Near> Standings::nearest(int trophies, bool up, std::int64_t now, const std::string& ally,
                                                int count) {
    _saveChanges();
    const char* sql =
        up ? "SELECT key, trophies, bot FROM standings WHERE ranked = 1 AND trophies >= ?1 AND shield_end <= ?2 AND "
             "(union_id IS NULL OR union_id <> ?3) ORDER BY trophies, key LIMIT ?4"
           : "SELECT key, trophies, bot FROM standings WHERE ranked = 1 AND trophies < ?1 AND shield_end <= ?2 AND "
             "(union_id IS NULL OR union_id <> ?3) ORDER BY trophies DESC, key LIMIT ?4";
    std::vector<Near> nearest;
    for (const Database::Row& row : _database.query(sql, {std::int64_t{trophies}, now, ally, std::int64_t{count}}))
        nearest.push_back({std::get<std::string>(row[0]), integer(row[1]), integer(row[2]) != 0});
    return nearest;
}

}  // namespace kro::Server
