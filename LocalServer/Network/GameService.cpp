/*
 * Turns the port's frames into changes of the world and replies, and carries the backend's pushes
 * to the connection of the player they are for. A request goes from onFrame through answer to
 * logIn or serve, and its reply comes back as a frame made by frameOf. The table of connections
 * ties both ways together: logIn fills it, signOut empties it, and push looks players up in it.
 * The entry points that touch this state take the backend's lock, and some run again under it, as
 * disconnect does within logIn, so that lock has to admit the same thread twice.
 */
#include "LocalServer/Network/GameService.h"

#include <algorithm>
#include <new>

#include "Engine/Base/Clock.h"
#include "Engine/Base/Log.h"
#include "LocalServer/Rules/Battles.h"
#include "LocalServer/Rules/Ranks.h"
#include "LocalServer/Rules/Unions.h"

namespace kro::Server {

namespace {

Reply failure(Result result, const std::string& why) {
    DetailInfo detail;
    detail.set_msg(why);
    return {result, detail.SerializeAsString()};
}

// Relies on the order of the enumerators: requests lie strictly between None and Detail.
bool isRequest(FrameType type) {
    return type > FrameType::None && type < FrameType::Detail;
}

// In logIn this check comes before any connection is signed out, so a reply too long for a frame
// leaves the player's earlier connection as it was.
Reply fitting(Reply reply) {
    if (reply.body)
        requireFitsInFrame(*reply.body, "the reply would not fit into a frame");
    return reply;
}

}  // namespace

GameService::GameService(Backend& backend, const Options& options)
    : _backend(backend), _keepsRequests(options.keepRequests), _port(options.bindAddress, options.limits, *this) {
    // The port is built by now and its thread may already be calling in, so the callback is set
    // under the lock.
    const auto guard = _backend.lock();
    _backend.sendPush = [this](const Push& each) { push(each); };
}

void GameService::push(const Push& push) {
    const auto guard = _backend.lock();
    // A push to a player who is not connected ends here, before the pacing, so it uses up no
    // allowance and is not held back.
    const ConnectionId* connection = lookUp(_connections, push.uid);
    if (!connection || (push.type == replyTo(FrameType::Chat) && !mayHear(push)) ||
        (push.type == FrameType::UpdateNotify && !mayNotify(push)))
        return;
    _port.send(*connection, frameOf(push.type, /*sequence=*/0, {Result::Ok, push.body}));
}

/// The address's share is counted first, so that a line refused for it takes nothing from what the others may say. A
/// line with a speaker comes from his request, which the port's thread answers.
bool GameService::mayHear(const Push& line) {
    // A line without a speaker, or whose speaker is no longer connected, has no address and counts
    // only against the listener's total.
    const std::string address = line.speaker.empty() ? std::string() : addressOf(line.speaker);
    return (address.empty() || _heardFromOneAddress.allows(line.uid + '\0' + address)) && _heardLines.allows(line.uid);
}

bool GameService::mayNotify(const Push& notice) {
    // The body is part of the key, so each kind of notice has a pace of its own for each player.
    if (!_notices.allows(notice.uid + '\0' + notice.body)) {
        _heldNotices[notice.uid].insert(notice.body);
        return false;
    }
    if (auto* held = lookUp(_heldNotices, notice.uid); held && held->erase(notice.body) && held->empty())
        _heldNotices.erase(notice.uid);
    return true;
}

void GameService::sendHeldNotices(const std::string& uid) {
    // The whole set is taken out first, because push may find a notice still too early and put it
    // back into _heldNotices while this loop runs.
    if (const auto held = _heldNotices.extract(uid)) {
        for (const std::string& body : held.mapped())
            push({uid, FrameType::UpdateNotify, body});
    }
}

void GameService::disconnect(const std::string& uid) {
    const auto guard = _backend.lock();
    // The entry in _connections stays for now: signOut removes it, or a new login overwrites it.
    if (const ConnectionId* connection = lookUp(_connections, uid))
        _port.close(*connection);
}

void GameService::intercept(FrameType type, std::optional<int> code, int times) {
    const auto guard = _backend.lock();
    // Calls queue up: a code given twice and then no code once refuses two requests and ignores
    // the third.
    std::fill_n(std::back_inserter(_interceptions[type]), times, code);
}

void GameService::hold(FrameType type, int times) {
    const auto guard = _backend.lock();
    _holds[type] += times;
}

void GameService::release(FrameType type) {
    const auto guard = _backend.lock();
    _holds.erase(type);
    // Both groups keep their order. Of the replies A1, B1, A2, releasing A leaves B1 in front and
    // sends A1, then A2.
    const auto due = std::stable_partition(_heldReplies.begin(), _heldReplies.end(),
                                           [&](const HeldReply& held) { return held.request != type; });
    for (auto held = due; held != _heldReplies.end(); ++held)
        _port.send(held->connection, std::move(held->frame));
    _heldReplies.erase(due, _heldReplies.end());
}

std::vector<SeenRequest> GameService::requests(FrameType type) const {
    const auto guard = _backend.lock();
    std::vector<SeenRequest> matching;
    std::ranges::copy_if(_requests, std::back_inserter(matching),
                         [&](const SeenRequest& request) { return type == FrameType::None || request.type == type; });
    return matching;
}

// Returns none to have the connection closed, an empty string when there is nothing to send now,
// and otherwise the frame that answers.
std::optional<std::string> GameService::onFrame(ConnectionId connection, const Net::Frame& frame) {
    const auto guard = _backend.lock();
    auto envelope = Net::parse<KROMessage>(frame.payload);
    if (!isRequest(frame.type) || !envelope || !_codec.inflate(*envelope)) {
        engine::log::info("server: closing a connection that sent a malformed frame");
        return std::nullopt;
    }
    // A login is recorded under the uid that the connection had before it, which is empty for a
    // first login.
    if (_keepsRequests)
        _requests.push_back({uidOn(connection), frame.type, envelope->body()});

    const std::optional<Reply> reply = answer(connection, frame.type, envelope->body());
    // The player tries again in a while, on this connection.
    if (frame.type == FrameType::UserLogin && reply && reply->result == Result::UnderAttack)
        _port.extendLogin(connection);
    if (!reply)
        return std::string();
    std::string answer = frameOf(replyTo(frame.type), envelope->head().sequence(), *reply);
    // The request has already taken effect, and only its frame waits. Once the count is down to
    // zero, later replies go out ahead of those still held.
    if (int* holds = lookUp(_holds, frame.type); holds && *holds > 0) {
        --*holds;
        _heldReplies.push_back({connection, frame.type, std::move(answer)});
        return std::string();
    }
    return answer;
}

void GameService::onClosed(ConnectionId connection) {
    const auto guard = _backend.lock();
    signOut(connection);
}

std::optional<Reply> GameService::answer(ConnectionId connection, FrameType type, const std::string& body) {
    // An intercepted request never reaches the world or the table of connections, so an
    // intercepted login logs nobody in.
    if (auto* codes = lookUp(_interceptions, type); codes && !codes->empty()) {
        const std::optional<int> code = codes->front();
        codes->pop_front();
        return code ? std::optional(failure(static_cast<Result>(*code), "refused")) : std::nullopt;
    }
    try {
        return type == FrameType::UserLogin ? logIn(connection, body) : serve(connection, type, body);
    } catch (const Refusal& refusal) {
        // A refusal's text goes to the client, while that of an unexpected exception goes to the
        // log alone.
        engine::log::info("server: request ", type, " refused: ", refusal.what());
        return failure(refusal.result(), refusal.what());
    } catch (const std::bad_alloc&) {
        // A line and a reply need memory too; the port closes the connection.
        throw;
    } catch (const std::exception& fault) {
        engine::log::error("server: request ", type, " failed: ", fault.what());
        return failure(Result::ServerFault, "server fault");
    }
}

/// An account has one connection, so a login ends the one before, and any battle fought on it.
Reply GameService::logIn(ConnectionId connection, const std::string& body) {
    const auto login = Net::parse<ReqUserLogin>(body);
    // The lines below read the parsed login unchecked, so they count on this to throw when parsing
    // failed.
    require(login && _backend.isSession(login->user_id(), login->session_key()), Result::NotAllowed, "no such session");
    const std::string& uid = login->user_id();
    const ResUserData village = _backend.transact([&](World& world) {
        require(!isUnderAttack(world, uid), Result::UnderAttack, "the village is under attack");
        abandonBattle(world, uid);
        return userDataOf(Village(world, uid));
    });
    Reply reply = fitting({Result::Ok, village.SerializeAsString()});

    // This connection gives up its own uid first. Otherwise a second login on it could leave it
    // listed under two players, and a repeated login of the same player would have disconnect
    // close the very connection he is logging in on.
    signOut(connection);
    disconnect(uid);
    // Once this points to the new connection, a late onClosed for the old one finds no uid and
    // leaves the player online.
    _connections[uid] = connection;
    _port.admit(connection);
    _backend.surroundings.online.insert(uid);
    return reply;
}

Reply GameService::serve(ConnectionId connection, FrameType type, const std::string& body) {
    const std::string uid = uidOn(connection);
    if (uid.empty() && type == FrameType::HeartBeat)
        return {};
    require(!uid.empty(), Result::NotAllowed, "log in first");
    // The game takes a refused line quietly. It costs no transaction.
    require(type != FrameType::Chat || _saidLines.allows(uid), Result::Busy, "too many chat lines");

    Reply reply = _backend.transact([&](World& world) {
        Village sender(world, uid);
        // The server has no timers: what falls due happens at the player's next request.
        payLeaguePrizes(sender);
        letBotAnswerApplication(sender);
        return type == FrameType::HeartBeat ? Reply{} : fitting(_router.route(sender, type, body));
    });
    // This follows the transaction, so a request refused there leaves the notices waiting, and it
    // precedes signOut, which would drop them.
    sendHeldNotices(uid);
    if (type == FrameType::UserLogout)
        signOut(connection);
    return reply;
}

// A reply repeats the sequence number of its request, while a push carries 0. The result travels
// in the head, so a refusal and a success have the same form.
std::string GameService::frameOf(FrameType type, int sequence, const Reply& reply) {
    KROMessage envelope;
    Head& head = *envelope.mutable_head();
    head.set_version(0);
    head.set_sequence(sequence);
    head.set_timestamp(wireTime(engine::Clock::calendarSeconds()));
    head.set_retcode(static_cast<int>(reply.result));
    if (reply.body) {
        envelope.set_body(*reply.body);
        // A client inflates no more than its scratch buffer holds, but takes twice that as it is.
        if (reply.body->size() <= Net::BodyCodec::kScratchSize)
            _codec.compress(envelope);
    }
    return Net::encodeFrame(type, envelope.SerializeAsString());
}

std::string GameService::uidOn(ConnectionId connection) const {
    // The map is keyed by uid, so this searches its values. It gives one clear answer because
    // logIn keeps a connection under one uid at most.
    const auto* entry = findIn(_connections, [&](const auto& each) { return each.second == connection; });
    return entry ? entry->first : std::string();
}

std::string GameService::addressOf(const std::string& uid) const {
    const ConnectionId* connection = lookUp(_connections, uid);
    return connection ? _port.addressOf(*connection) : std::string();
}

void GameService::signOut(ConnectionId connection) {
    // The uid is empty when the connection never logged in or its player has since logged in on
    // another, whose entry then stays.
    const std::string uid = uidOn(connection);
    _connections.erase(uid);
    _heldNotices.erase(uid);
    _backend.surroundings.online.erase(uid);
}

}  // namespace kro::Server
