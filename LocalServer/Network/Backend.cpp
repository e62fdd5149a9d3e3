/*
 * Prepares the store that both services share and keeps players' session keys in memory.
 * Construction reads the content and the gift code, opens the database and fills a new store in a
 * first transaction. Each transaction ends in `commit`, which checks the pushes, makes the changes
 * last and only then sends. Session keys take effect through a callback on that commit.
 */
#include "LocalServer/Network/Backend.h"

#include <cctype>
#include <fstream>
#include <random>

#include <boost/algorithm/string/trim.hpp>

#include "Engine/Base/Text.h"
#include "LocalServer/Network/Secrets.h"
#include "LocalServer/Seed/Bots.h"

namespace kro::Server {

namespace {

constexpr std::size_t kSessionsPerPlayer = 8;

std::filesystem::path storeIn(const std::filesystem::path& folder) {
    std::error_code error;
    create_directories(folder, error);
    if (error)
        throw std::runtime_error("cannot use the folder " + folder.string() + ": " + error.message());
    return folder / "players.sqlite";
}

/// The first line of the folder's "gift-code.txt", or "ACORN" without one. The client's field takes 16 characters
/// and drops every blank.
std::string giftCodeIn(const std::filesystem::path& folder) {
    constexpr std::size_t kLongestCode = 16;
    const std::filesystem::path path = folder / "gift-code.txt";
    std::ifstream file(path);
    if (!file)
        return "ACORN";
    std::string code;
    std::getline(file, code);
    // Blanks around the code are dropped, a carriage return too, so " ACORN " passes as "ACORN",
    // while "AC ORN" is refused below.
    boost::algorithm::trim(code);
    const bool isTypable = std::ranges::none_of(code, [](unsigned char each) { return std::isspace(each); });
    // The length counts characters, not bytes. An empty first line throws; only a file that cannot
    // be opened gives the default.
    if (code.empty() || !isTypable || engine::utf8Length(code) > kLongestCode)
        throw std::runtime_error(engine::concat("the gift code in ", path.string(), " is not one word of at most ",
                                                kLongestCode, " characters"));
    return code;
}

}  // namespace

void requireFitsInFrame(const std::string& body, const char* why) {
    require(body.size() <= kLongestBody, Result::BadRequest, why);
}

Backend::Backend(const Options& options)
    : surroundings{Tables::load(options.contentFolder), engine::Random(options.seed.value_or(std::random_device()())),
                   giftCodeIn(options.dataFolder)},
      _database(storeIn(options.dataFolder)) {
    PlayerColumns::prepare(_database);
    _salt = transact([](World& world) {
        // The salt marks a store as set up. It is saved in the same transaction as the bots, so a
        // failure leaves neither and the next start tries again.
        if (!world.settings().has_salt()) {
            world.settings().set_salt(randomSecret());
            createBots(world);
        }
        return world.settings().salt();
    });
}

std::string Backend::openSession(World& world, const std::string& uid) {
    std::string key = randomSecret();
    world.whenCommitted([this, uid, key] {
        // The mutex is recursive, so this may run while `transact` holds it.
        const auto guard = lock();
        auto& keys = _sessionKeys[uid];
        // With eight keys held, a ninth pushes out the oldest.
        if (keys.size() == kSessionsPerPlayer)
            keys.pop_front();
        keys.push_back(key);
    });
    return key;
}

bool Backend::isSession(const std::string& uid, const std::string& key) const {
    const auto guard = lock();
    const auto* keys = lookUp(_sessionKeys, uid);
    return keys && std::ranges::any_of(*keys, [&](const std::string& each) { return isSameSecret(each, key); });
}

void Backend::commit(World& world) {
    // Every push is measured before anything is committed, as a throw after that could no longer
    // undo the changes.
    for (const Push& push : world.pushes())
        requireFitsInFrame(push.body, "the push would not fit into a frame");
    for (const Push& push : world.commit())
        sendPush(push);
}

}  // namespace kro::Server
