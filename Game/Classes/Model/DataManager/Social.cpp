/*
 * Asks for rankings, leagues, the inbox and chat, and keeps the answers in _ranks, _inbox and
 * _chat. A request goes out through send or sendForUser, and the matching handler later fills the
 * cache and in some cases posts a notification. The server can also prompt a refresh:
 * OnUpdateNotify passes a flag to updateByFlag, which sends the inbox or global rank request
 * again. _ranks.list has two sources, since user rank replies replace it and league replies append
 * to it.
 */
#include "Around/Bridge/CSysUtil.h"
#include "Engine/Base/Log.h"
#include "Model/CDataManager.h"
#include "Model/DataManager/Statistics.h"
#include "Model/Net/DataLog.h"

namespace kro::Game::Model::Data {

using Around::Jni::CSysUtil;

namespace {

constexpr std::size_t kMostChatLines = 50;
constexpr int kInboxChanged = 1;
constexpr int kGlobalRankChanged = 2;

/// Replaces a cache with the body of a reply, if it has one. It is meant that a bad body empties the cache.
template <class Message>
bool refill(Message& cache, const Reply& reply) {
    // No body means nothing new: the cache stays as it was and the reply counts as handled.
    if (!reply.hasBody())
        return true;
    const auto body = reply.body<Message>();
    cache = body.value_or(Message());
    return body.has_value();
}

}  // namespace

bool CDataManager::UserRank(int rankType) {
    ReqUserRank request;
    request.set_type(rankType);
    return send(FrameType::UserRank, request);
}

bool CDataManager::OnUserRank(const Reply& reply) {
    if (!accepted(reply))
        return false;
    // The list is cleared before the body is read, so an accepted reply without usable ranks
    // leaves it empty, not stale. Rows that league replies added go too.
    _ranks.list.clear();
    const bool handled = withBody<ResUserRank>(reply, [&](const ResUserRank& ranking) {
        engine::log::info("user rank size:", ranking.rank_info_size());
        _ranks.list.assign(ranking.rank_info().begin(), ranking.rank_info().end());
    });
    if (handled)
        reachStatPoint(StatPoint::ListsArrived);
    return handled;
}

bool CDataManager::GlobalRank(const std::string& userId) {
    return sendForUser<ReqUserGlobalRank>(FrameType::UserGlobalRank, userId);
}

bool CDataManager::OnGlobalRank(const Reply& reply) {
    return accepted(reply) && refill(_ranks.global, reply);
}

bool CDataManager::Union_RankInfo() {
    ReqUnionRankInfo request;
    request.set_union_id(_union.id);
    return send(FrameType::UnionRankInfo, request);
}

// It is meant that the result is not looked at.
bool CDataManager::OnUnionRankInfo(const Reply& reply) {
    return refill(_ranks.unions, reply);
}

bool CDataManager::UserLeagueInfo(const std::string& userId) {
    return sendForUser<ReqUserLeague>(FrameType::UserLeague, userId);
}

bool CDataManager::OnUserLeagueInfo(const Reply& reply) {
    if (!accepted(reply) || !refill(_ranks.leagues, reply))
        return false;
    // Without a body the cache still holds the previous leagues, and going on would append their
    // ranks a second time.
    if (!reply.hasBody())
        return true;

    const auto& leagues = _ranks.leagues.info();
    // The smaller size bounds the loop, so surplus leagues are ignored and slots without a league
    // keep their former value.
    for (int index = 0; index < std::min<int>(leagues.size(), _ranks.leagueSecondsLeft.size()); ++index)
        _ranks.leagueSecondsLeft[index] = leagues[index].left_times();
    // It is meant that every reply adds to the list.
    if (!leagues.empty())
        _ranks.list.insert(_ranks.list.end(), leagues[0].ranks().begin(), leagues[0].ranks().end());
    post(NOTIFY_LEAGUEINFO_ARRIVED);
    return true;
}

int CDataManager::LeagueRemainTime(int index) const {
    // This is the value from the last reply, which is not counted down here. An index out of range
    // gives 0.
    return index >= 0 && index < std::ssize(_ranks.leagueSecondsLeft) ? _ranks.leagueSecondsLeft[index] : 0;
}

bool CDataManager::UserInbox(const std::string& userId) {
    return sendForUser<ReqUserInbox>(FrameType::UserInbox, userId);
}

// It is meant that the result is not looked at.
bool CDataManager::OnUserInBox(const Reply& reply) {
    return withBody<ResUserInbox>(reply, [&](const ResUserInbox& inbox) {
        // An empty inbox still replaces the old one, but no notification goes out for it.
        _inbox.assign(inbox.item().begin(), inbox.item().end());
        if (!_inbox.empty())
            post(NOTIFY_INBOX_ARRIVED);
    });
}

bool CDataManager::SendChatMsg(const std::string& userName, const std::string& text, int chatType) {
    CSysUtil::TCAgentEvent("G_Chat", "Call");
    ReqChat request;
    ChatInfo& line = *request.mutable_info();
    line.set_type(chatType);
    line.set_user_id(_accountId);
    line.set_user_name(userName);
    line.set_message(text);
    return send(FrameType::Chat, request);
}

bool CDataManager::OnChat(const Reply& reply) {
    CSysUtil::TCAgentEvent("G_Chat_R", std::to_string(reply.result()));
    const auto chat = reply.body<ResChat>();
    if (!reply.succeeded() || !chat)
        return false;

    const ChatInfo& line = chat->info();
    LOG("Chat:%s,%d,%s", line.user_name().c_str(), line.type(), line.message().c_str());
    post(NOTIFY_CHAT_MSG, {{PARAMETER_USERID, line.user_id()},
                           {PARAMETER_NICKNAME, line.user_name()},
                           {PARAMETER_CHAT_TYPE, line.type()},
                           {PARAMETER_CHAT_MSG, line.message()},
                           {PARAMETER_CHAT_TIME, 0L}});

    // New lines go in at the front, so pop_back drops the oldest: with 50 lines kept, the 51st
    // pushes out the first.
    _chat.lines.push_front({line.user_id(), line.user_name(), line.message(), line.type()});
    if (_chat.lines.size() > kMostChatLines)
        _chat.lines.pop_back();
    // unread is not capped by kMostChatLines: after 60 unread messages it says 60 while 50 lines
    // are held.
    post(NOTIFY_CHAT_UNREAD_MSG, {{PARAMETER_CHAT_UNREAD_MSG, ++_chat.unread}});
    return true;
}

// Fetching the lines marks them all as read. The caller gets a reference to the live queue, so the
// next OnChat changes what it sees.
const std::deque<CChatInfo>& CDataManager::ReadChatInfo() {
    _chat.unread = 0;
    return _chat.lines;
}

bool CDataManager::OnBroadcast(const Reply& reply) {
    return withBody<ResSystemBroadcast>(reply,
                                        [&](const ResSystemBroadcast& news) { OnSystemBroadcast(news.message()); });
}

bool CDataManager::OnUpdateNotify(const Reply& reply) {
    return withBody<ResUpdateNotify>(reply, [&](const ResUpdateNotify& notice) { updateByFlag(notice.flags()); });
}

void CDataManager::updateByFlag(int flag) {
    // The flag is compared as a whole number, not as bits: 3 does not stand for both changes but
    // ends in the log line.
    if (flag == kInboxChanged)
        UserInbox(_accountId);
    else if (flag == kGlobalRankChanged)
        GlobalRank(_accountId);
    else
        engine::log::info("updateByFlag() - flag: ", flag, " is not define");
}

}  // namespace kro::Game::Model::Data
