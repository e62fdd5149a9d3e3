/*
 * Gives one request its view of the store, with a single clock reading and one transaction.
 * Records are changed through the members, and commit then saves them, closes the transaction,
 * runs the deferred changes and hands back the pushes for players who are online. A player's
 * record is also turned here into the columns used for standings.
 */
#include "LocalServer/Rules/World.h"

#include "Engine/Base/Clock.h"

namespace kro::Server {

Standing PlayerColumns::of(const Stored::Player& player) {
    Standing standing;
    standing.ranked = !player.newbie();
    standing.bot = player.bot();
    standing.trophies = player.trophies();
    standing.shieldEnd = player.shield_end();
    // Without a union the field keeps its default, so it is not filled with the default of an
    // unset id.
    if (player.has_union_id())
        standing.unionId = player.union_id();
    standing.name = player.name();
    standing.experience = player.experience();
    standing.attacksWon = valueAt(player.achievement_counts(), kAttacksWon);
    standing.defencesWon = valueAt(player.achievement_counts(), kDefencesWon);
    standing.previousRank = player.previous_rank();
    return standing;
}

World::World(Database& database, Surroundings& surroundings)
    : now(engine::Clock::calendarSeconds()),
      tables(surroundings.tables),
      giftCode(surroundings.giftCode),
      online(surroundings.online),
      random(surroundings.random),
      rigging(surroundings.rigging),
      accounts(database, "account"),
      players(database, "player"),
      standings(database, [this] { players.saveColumns(); }),
      unions(database, "union"),
      openBattles(database, "open battle"),
      battles(database, "battle"),
      _settings(database, "settings"),
      _transaction(database) {}

std::vector<Push> World::commit() {
    accounts.save();
    players.save();
    unions.save();
    openBattles.save();
    battles.save();
    _settings.save();
    _transaction.commit();
    // These run before the pushes are filtered, so a change to who is online already counts there.
    for (const auto& change : _whenCommitted)
        change();
    std::erase_if(_pushes, [&](const Push& push) { return !isOnline(push.uid); });
    return std::move(_pushes);
}

// There is one settings record under a fixed key, created on first use.
Stored::Settings& World::settings() {
    const std::string key = "all";
    Stored::Settings* settings = _settings.find(key);
    return settings ? *settings : _settings.create(key);
}

void World::push(const std::string& uid, FrameType type, const google::protobuf::MessageLite& body,
                 const std::string& speaker) {
    // The body is serialized at once, so later changes to the message do not reach the push.
    _pushes.push_back({uid, type, body.SerializeAsString(), speaker});
}

}  // namespace kro::Server
