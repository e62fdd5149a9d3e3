/*
 * Handles what players see of each other and what is sent to them: chat, rankings, leagues and the
 * inbox. Chat answers the sender and pushes the same line to the other listeners online. The
 * rankings of players all go through rowsOf, and the leagues of players and unions share
 * describeLeague for their head. The inbox lists stored mails with their tickets, and claimMail
 * takes a ticket back, grants the awards and removes the mail.
 */
#include <boost/algorithm/string/predicate.hpp>

#include "LocalServer/Requests/Router.h"
#include "LocalServer/Rules/Ranks.h"
#include "LocalServer/Rules/Texts.h"
#include "LocalServer/Rules/Unions.h"

namespace kro::Server {

namespace {

enum ChatChannel { kWorldChannel = 1, kUnionChannel = 2 };
enum TicketKind { kMailTicket = 1, kGiftCode = 2 };

constexpr std::size_t kLongestChatLine = 256;
constexpr int kMostRows = 100;
constexpr int kNewEntry = 999'999;

/// The sender reads the line in the reply, and everybody else in a push of the same type. It is made afresh of the
/// fields that a client reads, so that nothing else that the sender adds goes out again.
ResChat chat(Village& me, const ReqChat& request) {
    const ChatInfo& said = request.info();
    // The Router checks only a user_id that stands in the request itself; this one lies within the
    // info, so it is checked here.
    require(said.user_id() == me.uid(), Result::NotAllowed, "not your account");
    // The union channel needs a sender who is in a union, because its listeners are found by
    // comparing union ids.
    require(said.type() == kWorldChannel || (said.type() == kUnionChannel && unionOf(me)), Result::NotAllowed,
            "not your channel");

    ResChat reply;
    ChatInfo& line = *reply.mutable_info();
    line.set_type(said.type());
    line.set_user_id(me.uid());
    line.set_user_name(me.player.name());
    line.set_message(cleaned(said.message(), kLongestChatLine));
    // The test is made on the cleaned line, so a message that cleaning leaves with nothing to show
    // is refused before anybody is sent it.
    require(showsSomething(line.message()), Result::BadRequest, "nothing to say");
    for (const std::string& uid : me.world.online) {
        // On the world channel everybody online hears the line, on the union channel only those
        // with the sender's union id.
        const bool hears = line.type() == kWorldChannel || me.world.players.at(uid).union_id() == me.player.union_id();
        if (hears && uid != me.uid())
            me.world.push(uid, replyTo(FrameType::Chat), reply, me.uid());
    }
    return reply;
}

/// The trend is the places gained among all players since before the last battle.
List<RankInfo> rowsOf(World& world, const Ranking& ranking) {
    // At most 100 rows are shown, whatever the length of the ranking.
    const std::vector<Standings::Ranked> shown = ranking.first(kMostRows);
    // The shown players stand together in the global ranking too.
    const int above = shown.empty() ? 0
                                    : world.standings.before(Standings::kFewest, Standings::kMost,
                                                             shown.front().standing.trophies, shown.front().uid);
    List<RankInfo> rows;
    for (const auto& [uid, standing] : shown) {
        RankInfo& row = *rows.Add();
        row.set_user_id(uid);
        row.set_user_name(standing.name);
        row.set_exp(standing.experience);
        row.set_trophy(standing.trophies);
        row.set_attack_win(standing.attacksWon);
        row.set_defense_win(standing.defencesWon);
        // The row is already added, so above plus the size is the player's present global place.
        // With 40 players above the list, the first row is at 41; a previous rank of 45 gives a
        // trend of 4, and one of 38 gives -3. A previous rank of 0 means there is none to compare
        // with.
        row.set_trend(standing.previousRank ? standing.previousRank - (above + rows.size()) : kNewEntry);
    }
    return rows;
}

// A place of 0 or less stands for having none and is shown as a dash.
std::string placeText(const Village& me, int place) {
    return translate(me.player, "rank.mine", place > 0 ? std::to_string(place) : "-");
}

/// The head that the leagues of players and of unions share.
template <class League>
void describeLeague(League& league, const Village& me, const std::string& id, int place, const Prizes& prizes) {
    // The id also picks the league's title: "open" is translated from the text "rank.open", so a
    // new league needs a text of that name.
    league.set_id(id);
    league.set_name(translate(me.player, "rank." + id));
    league.set_desc(translate(me.player, "rank.rules"));
    league.set_level(divisionOf(me.player));
    league.set_left_times(wireTime(secondsLeftInWeek(me.world)));
    league.set_my_rank(placeText(me, place));
    for (const Award& prize : prizes)
        *league.add_top3_reward() = gameAwardOf(prize);
}

ResUserRank userRank(Village& me, const ReqUserRank&) {
    ResUserRank reply;
    *reply.mutable_rank_info() = rowsOf(me.world, globalRanking(me.world));
    return reply;
}

ResUserGlobalRank globalRank(Village& me, const ReqUserGlobalRank&) {
    const Ranking ranking = globalRanking(me.world);
    ResUserGlobalRank reply;
    GlobalRankInfo& info = *reply.mutable_info();
    info.set_name(translate(me.player, "rank.global"));
    info.set_my_rank_desc(placeText(me, placeIn(ranking, me.player)));
    *info.mutable_ranks() = rowsOf(me.world, ranking);
    return reply;
}

ResUserLeague leagues(Village& me, const ReqUserLeague&) {
    ResUserLeague reply;
    // Each league's place and rows come from the same ranking, so that the player's own place
    // agrees with the list.
    const auto add = [&](const std::string& id, const Ranking& ranking, const Prizes& prizes) {
        LeagueInfo& league = *reply.add_info();
        describeLeague(league, me, id, placeIn(ranking, me.player), prizes);
        *league.mutable_ranks() = rowsOf(me.world, ranking);
    };
    const int division = divisionOf(me.player);
    add("open", globalRanking(me.world), kOpenLeaguePrizes);
    // The id carries the number, so division 3 becomes "division3", with its title under
    // "rank.division3".
    add("division" + std::to_string(division), divisionRanking(me.world, division), kDivisionPrizes);
    return reply;
}

ResUnionRankInfo unionLeague(Village& me, const ReqUnionRankInfo&) {
    ResUnionRankInfo reply;
    // The place shown is that of the player's union, not of the player.
    describeLeague(reply, me, "unions", placeOfUnion(me.world, me.player.union_id()), kUnionLeaguePrizes);
    for (const UnionInfo& info : rankedUnions(me.world)) {
        // The ranked unions come as a whole list, so the limit is kept here; the player's place
        // above is found apart from it and may lie beyond the last row.
        if (reply.ranks_size() == kMostRows)
            break;
        UnionRankInfo& row = *reply.add_ranks();
        *row.mutable_info() = info;
        row.set_trend(0);
    }
    return reply;
}

ResUserInbox inbox(Village& me, const ReqUserInbox&) {
    ResUserInbox reply;
    // Goes through the inbox backwards, so the mail stored last is listed first.
    for (auto mail = me.player.inbox().rbegin(); mail != me.player.inbox().rend(); ++mail) {
        InboxItem& item = *reply.add_item();
        item.set_msg_type(mail->kind());
        item.set_msg_time(wireTime(mail->time()));
        item.set_msg_from("");
        item.set_msg_subject("");
        // A mail keeps a text id and an argument, and its words are made for the player on each
        // reading.
        item.set_msg_content(translate(me.player, mail->text_id(), mail->argument()));
        item.set_msg_attr(mail->ticket());
    }
    return reply;
}

/// A gift is claimed with its mail's ticket and the typed code, joined.
ResReceiveAwards claimMail(Village& me, const ReqReceiveAwards& request) {
    const auto kind = request.type() == kGiftCode ? Stored::Mail::GIFT_CODE : Stored::Mail::AWARDS;
    const auto isMeant = [&](const Stored::Mail& mail) {
        // Only the start has to match, as a typed code may follow the ticket. This part is
        // case-sensitive.
        return mail.kind() == kind && request.ticket().starts_with(mail.ticket());
    };
    const Stored::Mail* mail = findIn(me.player.inbox(), isMeant);
    require(mail, Result::NoSuchGift, "there is no such gift");
    // Comparing the whole string tells a wrong code from an unknown gift. For ticket "T7" with
    // code "AB", "T7ab" is accepted, "T7AC" is a wrong code, and "X7AB" was already refused as no
    // such gift.
    require(boost::iequals(request.ticket(), mail->ticket() + mail->gift_code()), Result::WrongGiftCode, "wrong code");

    ResReceiveAwards reply;
    for (const Stored::Award& stored : mail->awards()) {
        const Award award{stored.kind(), stored.id(), stored.amount(), stored.level()};
        me.grant(award);
        *reply.add_awards() = gameAwardOf(award);
    }
    // The mail goes last, because the pointer used above leads into the inbox. Its removal is what
    // keeps the gift from being claimed again.
    eraseFrom(*me.player.mutable_inbox(), isMeant);
    return reply;
}

}  // namespace

void routeSocialRequests(Router& router) {
    router.on(FrameType::Chat, chat);
    router.on(FrameType::UserRank, userRank);
    router.on(FrameType::UserGlobalRank, globalRank);
    router.on(FrameType::UserLeague, leagues);
    router.on(FrameType::UnionRankInfo, unionLeague);
    router.on(FrameType::UserInbox, inbox);
    router.on(FrameType::ReceiveAwards, claimMail);
}

}  // namespace kro::Server
