/*
 * Feeds replies and pushes to a logged-in model and checks what it keeps, reports or drops. Frames
 * come in by two routes: `SimulateMessage` hands one straight to the model with a chosen result
 * code, while `push` has the local server send one with result 0. Once the traffic has settled,
 * the tests read the model's state, the recorded frontend events, the native dialogs and the
 * logged warnings. A dialog or warning left untaken fails the test when the fixture is destroyed,
 * so each has to be taken where it is expected.
 */
#include "Model/Village/ServerTime.h"
#include "Tests/Model/Support/ModelFixture.h"

namespace kro::Game::Model {
namespace {

using namespace Data;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Starts with a player who is in the open union and has one mail, so that tests can see union data
// and an inbox survive or vanish.
class Replies : public Testing::ModelFixture {
protected:
    Replies() {
        logInWith([](auto& player) { player.joinUnion(Server::kOpenUnion).mail("Hello"); });
    }

    /// A body that is no reply's: its first field is a text that parses as no message.
    static DetailInfo garbage() {
        // A text and a nested message look the same on the wire, so a parser that expects a
        // message in the first field goes into this text. There 0xFF has its high bit set and
        // promises another byte that never comes, and parsing fails.
        DetailInfo body;
        body.set_msg("\xFF");
        return body;
    }
};

TEST_F(Replies, ARefusalIsReportedWithItsFrameType) {
    // A refusal of one of these raises a single NETWORK_MESSAGE_ERROR that carries the reply's
    // frame type, not the request's. A frame type that moves between this list and the one further
    // down changes what the player is told.
    const FrameType reported[] = {
        FrameType::BattleLog,
        FrameType::SubmitBattle,
        FrameType::BattlePlayback,
        FrameType::NpcMission,
        FrameType::NpcSubmit,
        FrameType::UserRank,
        FrameType::UserGlobalRank,
        FrameType::UserLeague,
        FrameType::UnionInfo,
        FrameType::UnionMembers,
        FrameType::SearchUnion,
        FrameType::QuitUnion,
        FrameType::SetUnionInfo,
        FrameType::ChangeUnionMember,
        FrameType::StartUnionWar,
        FrameType::UnionMemberStatus,
        FrameType::Achievement,
        FrameType::AchievementReward,
        FrameType::NewbieFinish,
        FrameType::CurrentTask,
        FrameType::TaskClaim,
        FrameType::TaskReceive,
        FrameType::TaskUpdate,
        FrameType::BuyMagicStone,
        FrameType::MergeMagicStone,
        FrameType::EmbedMagicStone,
        FrameType::RemoveMagicStone,
        FrameType::ReceiveAwards,
        FrameType::GemMileageConfig,
        FrameType::UserGemMileage,
        FrameType::ClaimGemMileageAward,
    };
    for (const FrameType request : reported) {
        model().SimulateMessage(replyTo(request), 7, "why");
        settle();
        // Taking the events in every round keeps the count at one for each frame type. The
        // assertion has to stop the test on another count, since `errors[0]` is read next.
        const auto errors = frontend.take(NETWORK_MESSAGE_ERROR);
        ASSERT_THAT(errors, SizeIs(1)) << toNumber(request);
        EXPECT_EQ(errors[0].get(PARAMETER_MESSAGE_TYPE), toNumber(replyTo(request)));
        EXPECT_EQ(errors[0].get(PARAMETER_MESSAGE_DETAIL), "why");
    }
    // These refusals also open native dialogs. Their text does not matter here, but they must be
    // taken or the fixture fails the test.
    takeDialogs();
    // The list includes a refused QuitUnion, which must leave the player in the union.
    EXPECT_EQ(model().unionData().id, Server::kOpenUnion);

    // Refusals of these raise no network error. No dialogs are taken after this point either, so
    // one opened here would fail the test.
    for (const FrameType request : {FrameType::Chat, FrameType::CreateUnion, FrameType::JoinUnion,
                                    FrameType::ApproveJoinRequest, FrameType::UserInbox, FrameType::UnionRankInfo,
                                    FrameType::UserSetName, FrameType::EnterRefcode, FrameType::SearchOpponent})
        model().SimulateMessage(replyTo(request), 7, "why");
    settle();
    EXPECT_THAT(frontend.take(NETWORK_MESSAGE_ERROR), IsEmpty());
}

TEST_F(Replies, AFrameWithoutAHandlerWarnsUnlessItIsMeantToHaveNone) {
    for (const FrameType request :
         {FrameType::UserBuildings, FrameType::UserTroops, FrameType::WeaponLevels, FrameType::UserLogout,
          FrameType::TrapRearm, FrameType::ReloadAmmo, FrameType::UnionWarInfo})
        model().SimulateMessage(replyTo(request), 0);
    model().SimulateMessage(FrameType{4242}, 0);
    settle();
    // Matching exactly one warning also proves that the seven frame types above logged none.
    EXPECT_THAT(log.takeWarnings(), ElementsAre(HasSubstr("type 4242 has no handler")));
}

TEST_F(Replies, ABattleThatTheServerDoubtsIsReported) {
    ResSubmitBattle receipt;
    // Two results are in play: the frame's own is 0 and passes as success, while the 0 in the body
    // is what makes the model open the dialog.
    receipt.set_result(0);
    receipt.set_battle_id(1000);
    push(replyTo(FrameType::SubmitBattle), receipt);
    EXPECT_THAT(takeDialogs(), ElementsAre(HasSubstr("Msg:126,Code:0,Detail:data exception")));
}

TEST_F(Replies, TheLoginFillsTheRankingsAndABadBodyEmptiesThem) {
    EXPECT_EQ(model().leagueInfo().info_size(), 2);
    EXPECT_TRUE(model().globalRankInfo().has_info());
    EXPECT_GT(model().unionRankInfo().ranks_size(), 0);
    // The rank list gets a request of its own here, while the three rankings above are checked
    // straight after the login.
    model().UserRank(0);
    settle();
    EXPECT_THAT(model().rankList(), testing::Not(IsEmpty()));

    // The frames arrive with result 0, so they get past the refusal check and fail only when the
    // body is parsed. Old rankings must not stay on show after that.
    for (const auto request :
         {FrameType::UserLeague, FrameType::UserGlobalRank, FrameType::UnionRankInfo, FrameType::UserRank})
        push(replyTo(request), garbage());
    EXPECT_EQ(model().leagueInfo().info_size(), 0);
    EXPECT_FALSE(model().globalRankInfo().has_info());
    EXPECT_EQ(model().unionRankInfo().ranks_size(), 0);
    EXPECT_THAT(model().rankList(), IsEmpty());
}

TEST_F(Replies, ALeagueReplySetsTheCountdownsThatItHasAndAddsToTheRankList) {
    // The reply holds only the first of the two leagues, so the second countdown has to keep its
    // value. The clock stands still, which makes 77 exact.
    ResUserLeague reply;
    *reply.add_info() = model().leagueInfo().info(0);
    reply.mutable_info(0)->set_left_times(77);
    const int second = model().LeagueRemainTime(1);
    const auto ranks = model().rankList().size();

    push(replyTo(FrameType::UserLeague), reply);
    EXPECT_EQ(model().LeagueRemainTime(0), 77);
    EXPECT_EQ(model().LeagueRemainTime(1), second);
    // An index past the last league or below zero gives 0 instead of reading outside the list.
    EXPECT_EQ(model().LeagueRemainTime(2), 0);
    EXPECT_EQ(model().LeagueRemainTime(-1), 0);
    // The league's ranks are appended: the size grows by as many as the reply has, and nothing is
    // replaced.
    EXPECT_THAT(model().rankList(), SizeIs(ranks + reply.info(0).ranks_size()));
}

TEST_F(Replies, AnEmptyListEmptiesTheInboxWithoutAnEvent) {
    ASSERT_THAT(model().inbox(), SizeIs(1));
    // Drops events left from the login, so that the last check sees only what the empty list
    // causes.
    frontend.take(NOTIFY_INBOX_ARRIVED);
    push(replyTo(FrameType::UserInbox), ResUserInbox());
    EXPECT_THAT(model().inbox(), IsEmpty());
    EXPECT_THAT(frontend.take(NOTIFY_INBOX_ARRIVED), IsEmpty());
}

TEST_F(Replies, TheLastFiftyChatLinesAreKept) {
    // A line a second, as fast as the server hears one player.
    const auto say = [&](int number) {
        advance(std::chrono::seconds(1));
        model().SendChatMsg(std::to_string(number), CChatInfo::kWorld);
        settle();
        return frontend.take(NOTIFY_CHAT_UNREAD_MSG).at(0).get(PARAMETER_CHAT_UNREAD_MSG);
    };
    // The unread count goes on to 51 although only 50 lines are kept, so it is not the length of
    // the list.
    for (int number = 1; number <= 51; ++number)
        ASSERT_EQ(say(number), number);
    const auto lines = model().ReadChatInfo();
    EXPECT_EQ(lines.front().message, "51");
    EXPECT_EQ(lines.back().message, "2");
    EXPECT_EQ(say(52), 1);
}

TEST_F(Replies, PushesBroadcastAndRefreshWhatTheyName) {
    server.broadcast("Rain at noon");
    roundTrip();
    EXPECT_THAT(frontend.prompts, ElementsAre("Rain at noon"));

    const auto requests = [&] {
        return std::pair(server.requests(FrameType::UserInbox).size(),
                         server.requests(FrameType::UserGlobalRank).size());
    };
    auto expected = requests();
    // The flags are compared as whole values, not as bits: 1 fetches the inbox again, 2 the global
    // ranking, and 3 neither of them, though it contains both bits.
    for (const int flags : {1, 2, 3}) {
        ResUpdateNotify notice;
        notice.set_flags(flags);
        push(FrameType::UpdateNotify, notice);
        expected.first += flags == 1;
        expected.second += flags == 2;
        EXPECT_EQ(requests(), expected) << flags;
    }
}

TEST_F(Replies, AWarNoticeNamesTheOtherSideAndStartsOnlyAWarThatHasBegun) {
    ResUnionWarInfo war;
    war.set_war_id("w");
    // The war starts in 60 seconds, so the enemy and the end time are known already while the war
    // flag stays false.
    war.set_start_time(localNow() + 60);
    war.set_end_time(localNow() + 600);
    war.set_attack_union_id("them");
    war.set_attack_union_name("Them");
    war.set_attack_union_flag(3);
    war.set_defend_union_id(Server::kOpenUnion);
    war.set_defend_union_name("Us");
    war.set_defend_union_flag(1);
    push(FrameType::UnionWarNotify, war);
    EXPECT_EQ(model().enemyUnion().name, "Them");
    EXPECT_EQ(model().unionWarEndTime(), war.end_time());
    EXPECT_FALSE(model().unionWarFlag());

    // Now neither side is the player's union, so the enemy from the first notice must be cleared
    // rather than kept.
    war.set_defend_union_id("strangers");
    push(FrameType::UnionWarNotify, war);
    EXPECT_EQ(model().enemyUnion().id, "");
    EXPECT_THAT(log.takeWarnings(), ElementsAre(HasSubstr("self unionId isn't in battle list")));
}

}  // namespace
}  // namespace kro::Game::Model
