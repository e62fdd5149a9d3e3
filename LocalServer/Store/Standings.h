#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "LocalServer/Store/Database.h"
#include "LocalServer/Store/store.pb.h"

namespace kro::Server {

/// What the rankings and the opponent search read of a player. It is kept in a table beside the player records, in
/// step with them, so that neither has to read every player.
struct Standing {
    bool ranked = false;  // out of the guide
    bool bot = false;
    int trophies = 0;
    std::int64_t shieldEnd = 0;
    std::optional<std::string> unionId;
    std::string name;
    int experience = 0;
    int attacksWon = 0;
    int defencesWon = 0;
    int previousRank = 0;

    bool operator==(const Standing&) const = default;
};

/// The table of standings beside the player records, which keep it in step as their index (see `Records`). What a
/// player's standing is, `of` says: the game counts it, not the store.
struct StandingColumns {
    using Columns = Standing;
    using Of = Standing (*)(const Stored::Player& player);

    static void write(Database& database, const std::string& key, const Standing* standing);
    /// Adds the table to a store that was made before it was kept, filled from the player records by `of`.
    static void prepare(Database& database, Of of);
};

/// Questions to the table of standings. Each sees what the transaction has changed so far.
class Standings {
public:
    struct Ranked {
        std::string uid;
        Standing standing;
    };
    struct Near {
        std::string uid;
        int trophies = 0;
        bool bot = false;
    };

    static constexpr int kFewest = INT_MIN;
    static constexpr int kMost = INT_MAX;

    /// `saveChanges` brings the table up to the changes of the transaction's player records so far.
    Standings(Database& database, std::function<void()> saveChanges)
        : _database(database), _saveChanges(std::move(saveChanges)) {}

    /// Of those out of the guide with `lowest` to `highest` trophies, the first `count`: most trophies first, then
    /// by uid.
    std::vector<Ranked> ranked(int lowest, int highest, int count);
    /// How many of them stand before a player with these trophies and this uid.
    int before(int lowest, int highest, int trophies, const std::string& uid);
    /// Of those out of the guide who are not shielded at `now` and not members of the union `ally`, the first
    /// `count` from `trophies` up (with it) or down (without it), nearest first and then by uid.
    std::vector<Near> nearest(int trophies, bool up, std::int64_t now, const std::string& ally, int count);

private:
    Database& _database;
    std::function<void()> _saveChanges;
};

}  // namespace kro::Server
