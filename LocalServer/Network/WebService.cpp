/*
 * Answers the form posts that the web port hands over on its threads. Each post passes through
 * `answer` to `respond`, which finds the path's handler in a table, runs it and turns what it
 * throws into a reply code. Handlers that work on the store run inside a backend transaction, and
 * the slow hashing of credentials comes before it. A login puts the uid and a session key into the
 * cookie, and `senderOf` takes them apart again for the handlers that act for a player. A finished
 * answer may still wait in `waitWhileHeld`, under a lock of its own.
 */
#include "LocalServer/Network/WebService.h"

#include <new>
#include <variant>

#include "Engine/Base/Log.h"
#include "LocalServer/Network/Secrets.h"
#include "LocalServer/Rules/Prices.h"
#include "LocalServer/Rules/Roulette.h"
#include "LocalServer/Rules/Texts.h"
#include "LocalServer/Seed/Villages.h"

namespace kro::Server {

namespace {

enum WebCode { kDone = 0, kRefused = 2, kAccountTaken = 3, kFault = 9 };
// `logIn` goes on to sign the player in for an offered update and a notice, but stops at the
// prompt for a required update and a closed server.
enum LoginCode { kUpdateOffered = 11, kUpdateRequired = 12, kNotice = 13, kClosed = 14 };

constexpr int kSharesPerDay = 3;
constexpr int kShareGems = 5;
constexpr std::size_t kLongestLanguage = 8;
constexpr std::size_t kChannelIdLength = 20;
// `senderOf` cuts at the first one, so a uid must not contain it, while a session key may.
constexpr char kSessionSeparator = '.';

Json withCode(int code) {
    return Json::object().set("code", code);
}

// `credentialsOf` leaves the key empty for a form without an account id, and this is where that is
// refused. The reference points into `credentials`, which must outlive its use.
const std::string& accountKey(const WebService::Credentials& credentials) {
    require(!credentials.accountKey.empty(), Result::BadRequest, "no account id");
    return credentials.accountKey;
}

// Callers first look the key up in the same transaction and come here only when it is free.
void createAccount(World& world, const WebService::Credentials& credentials, const std::string& uid) {
    Stored::Account& account = world.accounts.create(accountKey(credentials));
    account.set_uid(uid);
    account.set_password_hash(credentials.passwordHash);
}

/// Compares with the account as it is now, whatever it was when the credentials were derived.
const std::string& ownerOf(const Stored::Account& account, const WebService::Credentials& credentials) {
    require(isSameSecret(account.password_hash(), credentials.passwordHash), Result::NotAllowed, "wrong password");
    return account.uid();
}

Json stoneTable() {
    Json table = Json::object();
    for (const StoneKind& kind : kStoneKinds) {
        std::vector<Json> levels;
        levels.reserve(std::size(kStoneLevels));
        for (const StoneLevel& level : kStoneLevels) {
            // `levels` still lacks the entry being built, so its size plus one is the level's
            // number: the third entry sees a size of 2 and gets three times `effectPerLevel`. The
            // division is by 100.0 to keep the fraction, so 45 percent becomes 0.45.
            levels.push_back(Json::object()
                                 .set("price", Json::object().set("type", level.currency).set("amount", level.price))
                                 .set(kind.effect, kind.effectPerLevel * (std::ssize(levels) + 1))
                                 .set("merge_cost", level.mergeGems)
                                 .set("merge_succ_ratio", Json::real(level.mergePercent / 100.0)));
        }
        table.set(kind.name, Json::array(levels));
    }
    return table;
}

// For `kDone` the object stays empty. Only the two update codes carry a url, and only `kClosed`
// has the action that ends the client.
Json promptFor(int code, const std::string& url) {
    using namespace std::string_literals;
    Json prompt = Json::object();
    if (code == kUpdateOffered || code == kUpdateRequired)
        prompt.set("prompt", "A new version is out."s).set("url", url);
    if (code == kNotice || code == kClosed) {
        prompt.set("title", "Notice"s).set("prompt", "The servers close for maintenance."s).set("btn", "OK"s);
        prompt.set("action", code == kClosed ? "exit"s : ""s);
    }
    return prompt;
}

}  // namespace

WebService::WebService(Backend& backend, const GamePort& gamePort, const Options& options)
    : _backend(backend),
      _gamePort(gamePort),
      _port(options.bindAddress, options.webPort, options.limits,
            [this](const WebRequest& request) { return answer(request); }) {}

// This body runs before the members are destroyed, so the held workers are already free when
// `_port` goes.
WebService::~WebService() {
    {
        // The flag changes under the lock, so a worker cannot test it, miss the change and then
        // fall asleep after the notification.
        const std::lock_guard guard(_holds.lock);
        _holds.stopping = true;
    }
    _holds.released.notify_all();
}

// Calls add up: holding a path twice and then once more holds its next three answers.
void WebService::hold(const std::string& path, int times) {
    const std::lock_guard guard(_holds.lock);
    _holds.pending[path] += times;
}

void WebService::release(const std::string& path) {
    {
        const std::lock_guard guard(_holds.lock);
        // This cancels the holds that no answer has used yet, while the new count below frees the
        // answers already waiting.
        _holds.pending.erase(path);
        ++_holds.releases[path];
    }
    _holds.released.notify_all();
}

void WebService::waitWhileHeld(const std::string& path) {
    std::unique_lock guard(_holds.lock);
    const auto held = _holds.pending.find(path);
    if (held == _holds.pending.end() || held->second <= 0)
        return;
    // Each waiting answer uses up one hold, so after `hold(path, 1)` a second post passes at once.
    --held->second;
    // A count, unlike a flag, stays right when the path is held again at once. An answer that
    // noted 0 goes on when a release makes it 1, even if it wakes late, while one held after that
    // notes 1 and waits for 2.
    const int release = _holds.releases[path];
    _holds.released.wait(guard, [&] { return _holds.stopping || _holds.releases[path] != release; });
}

std::optional<WebResponse> WebService::answer(const WebRequest& request) {
    // The work is finished before the wait, so what a held request did to the store can already be
    // seen by others.
    std::optional<WebResponse> response = respond(request);
    waitWhileHeld(request.path);
    return response;
}

std::optional<WebResponse> WebService::respond(const WebRequest& request) {
    // Each path's work is one transaction, and what it derives from the request's secrets it derives before that,
    // outside the lock.
    using InStore = WebResponse (WebService::*)(World&, const WebRequest&);
    using WithCredentials = WebResponse (WebService::*)(World&, const WebRequest&, const Credentials&);
    using WithoutStore = WebResponse (WebService::*)(const WebRequest&) const;
    // The signature of each handler selects the variant's alternative, and that decides below how
    // it is run. The table is built once and then only read, so the port's threads share it
    // without a lock.
    static const std::map<std::string, std::variant<InStore, WithCredentials, WithoutStore>> kPaths{
        {"/uptcfg", &WebService::configuration},
        {"/login", &WebService::logIn},
        {"/register", &WebService::registerAccount},
        {"/bindaccount", &WebService::bindAccount},
        {"/kw/userinfo", &WebService::channelUser},
        {"/qihoo/user/get_info", &WebService::channelUser},
        {"/turntable/rewards", &WebService::rouletteRewards},
        {"/turntable/roll", &WebService::rouletteRoll},
        {"/shareresult", &WebService::share},
        {"/chggoods", &WebService::changeGoods},
        {"/announce", &WebService::acknowledge},
        {"/report/rlog", &WebService::acknowledge},
    };
    const auto* handler = lookUp(kPaths, request.path);
    if (!handler)
        return std::nullopt;

    std::function<void()> deriving;
    {
        const auto guard = _backend.lock();
        // Each post uses up one code from the front: with 2 and 9 queued, the next two posts to
        // the path get those codes with no work done, and the third is handled as usual.
        if (auto* codes = lookUp(controls.refusals, request.path); codes && !codes->empty()) {
            const int code = codes->front();
            codes->pop_front();
            return WebResponse{withCode(code).text()};
        }
        // Copied under the lock because tests may replace it, and called later without the lock.
        deriving = controls.deriving;
    }
    // Stands for a `Refusal`; the handler for other exceptions changes it to `kFault`. Both end in
    // the reply at the bottom, so the client gets a code instead of a dropped connection.
    int code = kRefused;
    try {
        if (const auto* work = std::get_if<InStore>(handler))
            return _backend.transact([&](World& world) { return (this->**work)(world, request); });
        if (const auto* work = std::get_if<WithoutStore>(handler))
            return (this->**work)(request);
        // The other two alternatives have returned by now, so the `std::get` below cannot fail.
        const Credentials credentials = credentialsOf(request, deriving);
        return _backend.transact(
            [&](World& world) { return (this->*std::get<WithCredentials>(*handler))(world, request, credentials); });
    } catch (const Refusal& refusal) {
        engine::log::info("server: ", request.path, " refused: ", refusal.what());
    } catch (const std::bad_alloc&) {
        // A line and an answer need memory too; the port closes the connection unanswered.
        throw;
    } catch (const std::exception& fault) {
        engine::log::error("server: ", request.path, " failed: ", fault.what());
        code = kFault;
    }
    return WebResponse{withCode(code).text()};
}

WebService::Credentials WebService::credentialsOf(const WebRequest& request,
                                                  const std::function<void()>& midway) const {
    const std::string accountId = request.field("aid");
    // The empty result skips the hashing; `accountKey` refuses it once a handler asks for the key.
    if (accountId.empty())
        return {};
    // Platform number 7 and id `bob` are hashed as `7:bob`. The number ends at the first colon, so
    // different pairs cannot run together into the same text.
    std::string key = hashSecret(engine::concat(engine::toInt(request.field("pid")), ':', accountId), _backend.salt());
    if (midway)
        midway();
    // The account's key serves as the salt here, so the same password gives different hashes for
    // different accounts. It must therefore be computed before `key` is moved away.
    std::string passwordHash = hashSecret(request.field("pwd"), key);
    return {std::move(key), std::move(passwordHash)};
}

/// Decides on the store as it is now: of two logins that make the same account at once, the later finds it made.
std::string WebService::signIn(World& world, const WebRequest& request, const Credentials& credentials) {
    if (const Stored::Account* account = world.accounts.find(accountKey(credentials)))
        return ownerOf(*account, credentials);

    // Only an explicit 0 forbids a new account; a form without the field allows it.
    require(request.field("autoregister") != "0", Result::Unknown, "no such account");
    Stored::Player& player = createPlayer(world);
    createAccount(world, credentials, player.uid());
    // Runs only for a player made just now, in the same transaction, so a returning player is left
    // as it was.
    if (controls.prepareNewPlayer) {
        PlayerEditor editor(world, player);
        controls.prepareNewPlayer(editor);
    }
    return player.uid();
}

Stored::Player& WebService::senderOf(World& world, const WebRequest& request) const {
    const auto separator = request.session.find(kSessionSeparator);
    // A session `17.abc` gives uid `17` and key `abc`. Without a separator this copies the whole
    // text, and the check below fails on `npos` before it computes the second part.
    const std::string uid = request.session.substr(0, separator);
    require(separator != std::string::npos && _backend.isSession(uid, request.session.substr(separator + 1)),
            Result::NotAllowed, "no such session");
    const std::string named = request.field("userid");
    // Naming a user is optional, but a name that is given must match the session.
    require(named.empty() || named == uid, Result::NotAllowed, "not your account");
    return world.players.at(uid);
}

WebResponse WebService::configuration(World&, const WebRequest& request) {
    return {.json = withCode(kDone).set("magicstone_info", stoneTable()).set("setname_cost", kRenameGems).text(),
            .gzip = request.field("gzip") == "1"};
}

WebResponse WebService::logIn(World& world, const WebRequest& request, const Credentials& credentials) {
    const int code = controls.loginCode;
    Json reply = withCode(code);
    reply.set("promptjson", controls.loginPrompt.empty() ? promptFor(code, url()).text() : controls.loginPrompt);
    // Any other code ends here with the prompt alone: no password is checked, no account made and
    // no session opened.
    if (code != kDone && code != kUpdateOffered && code != kNotice)
        return {reply.text()};

    Stored::Player& player = world.players.at(signIn(world, request, credentials));
    player.set_language(cleaned(request.field("lang"), kLongestLanguage));
    world.whenCommitted([this, uid = player.uid()] { controls.lastLogin = uid; });
    const std::string sessionKey = _backend.openSession(world, player.uid());

    Json dynamic = Json::object();
    for (const auto& [key, value] : world.tables.dynamic)
        dynamic.set(key, value);
    // The client is sent to the game port under the same host name that it used for this request,
    // since that name is known to reach us from where it is.
    reply.set("gamehost", request.host).set("gameport", _gamePort.number());
    reply.set("uid", player.uid()).set("session_key", sessionKey);
    reply.set("newbie", player.newbie() ? 1 : 0).set("dyncfg", dynamic.text());
    return {reply.text(), player.uid() + kSessionSeparator + sessionKey};
}

WebResponse WebService::registerAccount(World& world, const WebRequest& request, const Credentials& credentials) {
    // A known account is reported as taken even when the password is right. The lookup and
    // `signIn` share one transaction, so `signIn` finds the account still missing and creates it,
    // unless the form forbids that.
    if (world.accounts.find(accountKey(credentials)))
        return {withCode(kAccountTaken).text()};
    return {withCode(kDone).set("user_id", signIn(world, request, credentials)).text()};
}

/// A channel account that is new becomes a second way into the village of this session.
WebResponse WebService::bindAccount(World& world, const WebRequest& request, const Credentials& credentials) {
    const std::string& uid = senderOf(world, request).uid();
    // Binding an account that already leads to this village succeeds again, and one that leads
    // elsewhere is taken. A wrong password is refused before either is told.
    if (const Stored::Account* account = world.accounts.find(accountKey(credentials)))
        return {withCode(ownerOf(*account, credentials) == uid ? kDone : kAccountTaken).text()};
    createAccount(world, credentials, uid);
    return {withCode(kDone).text()};
}

/// In place of a channel's account server: the same ticket always names the same user.
WebResponse WebService::channelUser(const WebRequest& request) const {
    const std::string ticket = request.field("sid") + request.field("code");
    require(!ticket.empty(), Result::BadRequest, "no ticket");
    // The path is part of the hash, so equal tickets from two channels name different users. The
    // access token below, by contrast, is drawn anew for each call.
    const std::string userId = hashSecret(request.path + ticket, _backend.salt()).substr(0, kChannelIdLength);
    return {withCode(kDone)
                .set("userId", userId)
                .set("userName", std::string("player"))
                .set("access_token", randomSecret())
                .text()};
}

WebResponse WebService::rouletteRewards(World& world, const WebRequest& request) {
    Village player(world, senderOf(world, request));
    return {quoteRoulette(player).text()};
}

WebResponse WebService::rouletteRoll(World& world, const WebRequest& request) {
    Village player(world, senderOf(world, request));
    // Any number above 1 asks for the same batch, so 2 and 10 make no difference here.
    return {spinRoulette(player, /*batch=*/engine::toInt(request.field("times")) > 1).text()};
}

/// After a share the client gives itself the gems that our last reply promised, so those are what is booked.
WebResponse WebService::share(World& world, const WebRequest& request) {
    Village village(world, senderOf(world, request));
    Stored::Player& player = village.player;
    if (player.share_day() != world.today()) {
        player.set_share_day(world.today());
        player.clear_shares();
    }
    // Only this value reports a share; any other just asks how things stand. From a fresh day,
    // three reports take `times` from 3 to 0, and the third reply promises 0 gems, so a fourth
    // books nothing and the count stays at 3.
    if (request.field("read") == "false") {
        // Without an earlier reply to this player nothing was promised, so nothing is booked.
        const int* promised = lookUp(_promisedShareGems, player.uid());
        village.gain(kGems, promised ? *promised : 0);
        player.set_shares(std::min(player.shares() + 1, kSharesPerDay));
    }
    const int promised = player.shares() < kSharesPerDay ? kShareGems : 0;
    world.whenCommitted([this, uid = player.uid(), promised] { _promisedShareGems[uid] = promised; });

    Json reply = withCode(kDone).set("times", kSharesPerDay - player.shares()).set("gems", promised);
    reply.set("title", translate(player, "share.title")).set("invite", translate(player, "share.invite", player.uid()));
    return {reply.set("url", url()).set("icon", std::string()).text()};
}

/// No client may hand itself goods.
WebResponse WebService::changeGoods(World&, const WebRequest&) {
    return {withCode(kRefused).text()};
}

// Serves paths whose posts need only a success code; their fields are not read.
WebResponse WebService::acknowledge(World&, const WebRequest&) {
    return {withCode(kDone).text()};
}

}  // namespace kro::Server
