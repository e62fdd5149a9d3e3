/*
 * Passes each operation on to the backend, the game service or the web service. Because those
 * services run on their own threads, shared settings are changed under the backend's lock, and
 * work on players runs inside `transact`, which supplies the `World`. Operations that send frames
 * or change connections end by flushing the game port, so their effect is under way when they
 * return.
 */
#include "LocalServer/LocalServer.h"

#include "LocalServer/Network/GameService.h"
#include "LocalServer/Network/WebService.h"
#include "LocalServer/Seed/Bots.h"

namespace kro::Server {

// The order of the members matters. The backend is built first, since both services use it, and
// the game service comes before the web service, which needs its port. Destruction runs the other
// way, so neither service outlives the backend.
struct LocalServer::Parts {
    explicit Parts(const Options& options)
        : backend(options), game(backend, options), web(backend, game.port(), options) {}

    Backend backend;
    GameService game;
    WebService web;
};

LocalServer::LocalServer(const Options& options) : _parts(std::make_unique<Parts>(options)) {}

// Defined here because `Parts` is incomplete in the header, and the `unique_ptr` needs the full
// type to delete it.
LocalServer::~LocalServer() = default;

std::string LocalServer::webUrl() const {
    return _parts->web.url();
}

int LocalServer::gamePort() const {
    return _parts->game.port().number();
}

void LocalServer::prepareNewPlayers(Setup setup) {
    const auto guard = _parts->backend.lock();
    _parts->web.controls.prepareNewPlayer = std::move(setup);
}

void LocalServer::edit(const std::string& uid, const Setup& setup) {
    _parts->backend.transact([&](World& world) {
        // The editor exists only for this call, so `setup` must not keep a reference to it.
        PlayerEditor editor(world, Village(world, uid).player);
        setup(editor);
    });
}

// Builds the form that a web login would post and signs in through the web service's own code, so
// both ways lead to the same account. The credentials are derived before the transaction begins,
// which keeps that work out of it.
std::string LocalServer::account(const std::string& accountId, int platformId) {
    const WebRequest request{.form = {{"aid", accountId}, {"pwd", accountId}, {"pid", std::to_string(platformId)}}};
    const WebService::Credentials credentials = _parts->web.credentialsOf(request);
    return _parts->backend.transact([&](World& world) { return _parts->web.signIn(world, request, credentials); });
}

std::string LocalServer::lastLogin() const {
    const auto guard = _parts->backend.lock();
    return _parts->web.controls.lastLogin;
}

std::vector<std::string> LocalServer::bots() const {
    return _parts->backend.transact(botUids);
}

ResUserData LocalServer::userData(const std::string& uid) {
    return _parts->backend.transact([&](World& world) { return userDataOf(Village(world, uid)); });
}

int LocalServer::resource(const std::string& uid, int type) {
    return _parts->backend.transact([&](World& world) { return Village(world, uid).amount(type); });
}

bool LocalServer::isOnline(const std::string& uid) const {
    const auto guard = _parts->backend.lock();
    return _parts->backend.surroundings.online.contains(uid);
}

std::vector<SeenRequest> LocalServer::requests(FrameType type) const {
    return _parts->game.requests(type);
}

void LocalServer::refuse(FrameType request, int code, int times) {
    _parts->game.intercept(request, code, times);
}

void LocalServer::ignore(FrameType request, int times) {
    // An empty code stands for no answer at all, where `refuse` passes a number.
    _parts->game.intercept(request, std::nullopt, times);
}

void LocalServer::hold(FrameType request, int times) {
    _parts->game.hold(request, times);
}

void LocalServer::release(FrameType request) {
    _parts->game.release(request);
    _parts->game.port().flush();
}

void LocalServer::refuseWeb(const std::string& path, int code, int times) {
    const auto guard = _parts->backend.lock();
    // Refusals queue up per path: code 5 twice and then code 7 once leaves 5, 5, 7. A count of
    // zero or less adds nothing.
    std::fill_n(std::back_inserter(_parts->web.controls.refusals[path]), times, code);
}

void LocalServer::holdWeb(const std::string& path, int times) {
    _parts->web.hold(path, times);
}

void LocalServer::releaseWeb(const std::string& path) {
    _parts->web.release(path);
}

void LocalServer::setLoginCode(int code, std::string promptJson) {
    // One lock covers both values, so a login cannot pair the new code with the old prompt.
    // Leaving the prompt out clears an earlier one.
    const auto guard = _parts->backend.lock();
    _parts->web.controls.loginCode = code;
    _parts->web.controls.loginPrompt = std::move(promptJson);
}

void LocalServer::whileDerivingCredentials(std::function<void()> hook) {
    const auto guard = _parts->backend.lock();
    _parts->web.controls.deriving = std::move(hook);
}

void LocalServer::setDynamicConfig(std::map<std::string, int> values) {
    const auto guard = _parts->backend.lock();
    // Replaces the whole map, so values from an earlier call that are not given again are gone.
    _parts->backend.surroundings.tables.dynamic = std::move(values);
}

void LocalServer::push(const std::string& uid, FrameType type, const google::protobuf::MessageLite& body) {
    _parts->game.push({uid, type, Net::serialize(body).value()});
    _parts->game.port().flush();
}

void LocalServer::broadcast(const std::string& text) {
    ResSystemBroadcast notice;
    notice.set_message(text);
    // The list of online players is walked inside the transaction, and the port is flushed once
    // after it rather than for each player.
    _parts->backend.transact([&](World& world) {
        for (const std::string& uid : world.online)
            world.push(uid, FrameType::SystemBroadcast, notice);
    });
    _parts->game.port().flush();
}

void LocalServer::dropConnection(const std::string& uid) {
    if (uid.empty())
        _parts->game.port().closeAll();
    else
        _parts->game.disconnect(uid);
    _parts->game.port().flush();
}

void LocalServer::closeGamePort() {
    // Listening stops before the connections are dropped; the other way round, a client could
    // reconnect in between. The flush in dropConnection covers both steps.
    _parts->game.port().setListening(false);
    dropConnection();
}

void LocalServer::openGamePort() {
    _parts->game.port().setListening(true);
    _parts->game.port().flush();
}

void LocalServer::setNextOpponent(const std::string& uid) {
    // Looking the player up makes an unknown uid fail here and not in a later search.
    _parts->backend.transact([&](World& world) { world.rigging.nextOpponent = world.players.at(uid).uid(); });
}

int LocalServer::letBotAttack(const std::string& uid, const BotAttack& attack) {
    return _parts->backend.transact([&](World& world) {
        Village victim(world, uid);
        return raidWithBot(victim, attack);
    });
}

void LocalServer::rigSpins(std::vector<int> rewardIds) {
    const auto guard = _parts->backend.lock();
    // The new list replaces any spins still waiting from an earlier call.
    _parts->backend.surroundings.rigging.spins = std::move(rewardIds);
}

void LocalServer::rigMerges(std::optional<bool> succeed) {
    const auto guard = _parts->backend.lock();
    _parts->backend.surroundings.rigging.merges = succeed;
}

}  // namespace kro::Server
