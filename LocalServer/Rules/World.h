#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Engine/Base/Random.h"
#include "LocalServer/Rules/Refusal.h"
#include "LocalServer/Rules/Tables.h"
#include "LocalServer/Store/Records.h"
#include "LocalServer/Store/Standings.h"
#include "LocalServer/Store/store.pb.h"
#include "Model/Net/FrameType.h"

namespace kro::Server {

/// A player's standing as the game counts it, kept beside his record.
struct PlayerColumns : StandingColumns {
    static Standing of(const Stored::Player& player);
    static void prepare(Database& database) { StandingColumns::prepare(database, of); }
};

using PlayerRecords = Records<Stored::Player, PlayerColumns>;

/// What tests have decided in place of chance.
struct Rigging {
    std::string nextOpponent;
    std::vector<int> spins;
    std::optional<bool> merges;
};

/// What outlives a request without being stored.
struct Surroundings {
    Tables tables;
    engine::Random random;
    /// What opens the parcel in a new player's mail.
    std::string giftCode;
    std::set<std::string> online;
    Rigging rigging;
};

struct Push {
    std::string uid;
    FrameType type;
    std::string body;
    /// The player whose words it carries; none for the server's own.
    std::string speaker;
};

/// All that one request sees and changes, at one moment. Nothing of it lasts, and no push leaves, without `commit`.
class World {
public:
    World(Database& database, Surroundings& surroundings);

    /// Gives the pushes that are now to be sent, to the players who are online.
    std::vector<Push> commit();
    /// What the server keeps in memory beside the store changes only once the store has the transaction, so that a
    /// transaction that fails leaves the two in step.
    void whenCommitted(std::function<void()> change) { _whenCommitted.push_back(std::move(change)); }

    Stored::Settings& settings();

    bool isOnline(const std::string& uid) const { return online.contains(uid); }
    /// A player who is not online misses it.
    void push(const std::string& uid, FrameType type, const google::protobuf::MessageLite& body,
              const std::string& speaker = {});
    /// Those so far, to players online or not, so that what a push holds does not hang on who is online.
    const std::vector<Push>& pushes() const { return _pushes; }

    Time today() const { return now / kDay; }

    const Time now;
    const Tables& tables;
    const std::string& giftCode;
    const std::set<std::string>& online;
    engine::Random& random;
    Rigging& rigging;

    Records<Stored::Account> accounts;
    PlayerRecords players;
    Standings standings;
    Records<Stored::Union> unions;
    Records<Stored::Battle> openBattles;
    Records<Stored::Battle> battles;

private:
    Records<Stored::Settings> _settings;
    Database::Transaction _transaction;
    std::vector<Push> _pushes;
    std::vector<std::function<void()>> _whenCommitted;
};

/// The first element of a repeated field that passes the test, or null.
template <class Range, class Test>
auto* findIn(Range& range, Test test) {
    const auto place = std::find_if(range.begin(), range.end(), test);
    return place == range.end() ? nullptr : &*place;
}

template <class Field, class Test>
void eraseFrom(Field& field, Test test) {
    field.erase(std::remove_if(field.begin(), field.end(), test), field.end());
}

}  // namespace kro::Server
