#include "LocalServer/Rules/World.h"

#include "Engine/Base/Clock.h"

namespace kro::Server {

World::World(Database& database, Surroundings& surroundings)
    : now(engine::Clock::calendarSeconds()),
      tables(surroundings.tables),
      giftCode(surroundings.giftCode),
      online(surroundings.online),
      random(surroundings.random),
      rigging(surroundings.rigging),
      accounts(database, "account"),
      players(database, "player"),
      standings(database, players),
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
    std::erase_if(_pushes, [&](const Push& push) { return !isOnline(push.uid); });
    return std::move(_pushes);
}

Stored::Settings& World::settings() {
    const std::string key = "all";
    Stored::Settings* settings = _settings.find(key);
    return settings ? *settings : _settings.create(key);
}

void World::push(const std::string& uid, FrameType type, const google::protobuf::MessageLite& body,
                 const std::string& speaker) {
    _pushes.push_back({uid, type, body.SerializeAsString(), speaker});
}

}  // namespace kro::Server
