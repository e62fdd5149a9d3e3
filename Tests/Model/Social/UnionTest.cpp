/*
 * Plays union life between two accounts on one local server. The player under test, Hazel, acts
 * through the real model, while Rowan is a bare protocol client that sends requests and reads
 * replies and pushes. What the model asks for itself is complete after `settle`; what Rowan's
 * actions cause reaches it as a push and needs `roundTrip`. Tests then compare the model's union
 * data, the recorded events and the gold.
 */
#include "Model/Village/ServerTime.h"
#include "Tests/Model/Battle/BattleFixture.h"
#include "Tests/Support/ProtocolClient.h"

namespace kro::Game::Model {
namespace {

using namespace Data;
using testing::IsEmpty;
using testing::SizeIs;

// The price of founding a union. Hazel starts with 5 gold more, so a balance of 5 shows that it
// was paid exactly once.
constexpr int kFee = 200'000;
constexpr int kOpen = 0;
// Joining such a union gives code 55 and leaves the player outside until someone of the union
// approves.
constexpr int kByApproval = 1;
constexpr int kRemove = -1;

// Both players can afford one union. Rowan's account is edited before the client logs in to it, so
// the session starts with the prepared village.
class Unions : public Testing::BattleFixture {
protected:
    Unions() {
        logInWith([](auto& player) { player.name("Hazel").develop(4).gold(kFee + 5).trophies(5000); });
        server.edit(server.account("other"),
                    [](auto& player) { player.skipGuide().name("Rowan").develop(4).gold(kFee).trophies(5000); });
        other.logIn("other");
    }

    // Founds a union as Hazel and returns its id, or an empty text if the server refuses. The
    // `true` from `Union_Create` comes before the server's verdict, which is known only after
    // `settle`.
    std::string found(int type) {
        EXPECT_TRUE(model().Union_Create("Oaks", "We stand", /*flag=*/4, type, /*minTrophies=*/0));
        settle();
        return model().unionData().id;
    }

    int otherJoins(const std::string& unionId) {
        ReqJoinUnion request;
        request.set_id(unionId);
        return other.ask(FrameType::JoinUnion, request).code();
    }

    std::string otherFounds(int type) {
        ReqCreateUnion request;
        request.set_name("Ferns");
        request.set_desc("");
        request.set_flag(7);
        request.set_type(type);
        request.set_min_trophy(0);
        return other.ask(FrameType::CreateUnion, request).as<ResCreateUnion>().id();
    }

    // Takes all events of that name but returns the result of the oldest. If there is none,
    // `at(0)` throws and the test fails.
    int resultOf(Name event) { return frontend.take(event).at(0).get(PARAMETER_RESULT_INT); }
    static int gold() { return village().Resource(Model::ResourceType::Gold); }

    Testing::ProtocolClient other{server.webUrl()};
};

TEST_F(Unions, FoundingCostsGoldOnlyWhenTheServerAgrees) {
    // The refusal applies to the first attempt only; the same call succeeds further down.
    server.refuse(FrameType::CreateUnion, 52);
    EXPECT_EQ(found(kOpen), "");
    EXPECT_EQ(resultOf(NOTIFY_UNION_CREATE_RESULT), 52);
    // The gold must be untouched after a refusal, so the fee cannot be taken when the request is
    // sent.
    EXPECT_EQ(gold(), kFee + 5);

    const std::string id = found(kOpen);
    EXPECT_EQ(resultOf(NOTIFY_UNION_CREATE_RESULT), 0);
    EXPECT_EQ(resultOf(NOTIFY_FRESH_ICON), 5);
    // This time the model itself says no, through its return value.
    EXPECT_FALSE(model().Union_Create("Elms", "", 0, kOpen, 0));
    model().Union_SetInfo(id, "We bend", kByApproval);
    settle();

    // The first pass checks what the model worked out from the replies. `logIn` then replaces the
    // model, so the second pass checks that the server holds the same state.
    for (const char* when : {"at once", "after a fresh login"}) {
        SCOPED_TRACE(when);
        EXPECT_EQ(gold(), 5);
        EXPECT_EQ(model().unionData().id, id);
        EXPECT_EQ(model().unionData().memberType, DataUnion::kLeader);
        EXPECT_EQ(model().unionData().info.desc(), "We bend");
        logIn();
    }
}

TEST_F(Unions, ALeaderAdmitsAMemberChatsWithThemAndRemovesThem) {
    // Hazel has no union yet, so there is nothing to admit anyone to.
    EXPECT_FALSE(model().Union_ApproveJoinRequest(other.uid(), true));
    const std::string id = found(kByApproval);
    EXPECT_EQ(otherJoins(id), 55);
    roundTrip();
    ASSERT_THAT(model().inbox(), SizeIs(1));
    // The mail about the applicant carries the user id to approve in `msg_attr`.
    EXPECT_TRUE(model().Union_ApproveJoinRequest(model().inbox()[0].msg_attr(), true));
    model().Union_Members(id);
    // The list of another union is announced like the own one, which makes two events, but it must
    // not overwrite the own members, although its reply comes last.
    model().Union_Members(Server::kOpenUnion);
    settle();
    EXPECT_THAT(frontend.take(NOTIFY_UNION_MEMBERS_ARRIVED), SizeIs(2));
    ASSERT_EQ(model().unionData().members.members_size(), 2);

    model().SendChatMsg("Welcome", CChatInfo::kUnion);
    settle();
    EXPECT_EQ(other.takePush(replyTo(FrameType::Chat)).value().as<ResChat>().info().user_name(), "Hazel");
    other.chat(CChatInfo::kUnion, "Thanks");
    roundTrip();
    const auto lines = frontend.take(NOTIFY_CHAT_MSG);
    // The first line is Hazel's own, which comes back to her as an event too.
    ASSERT_THAT(lines, SizeIs(2));
    EXPECT_EQ(lines[1].get(PARAMETER_NICKNAME), "Rowan");
    EXPECT_EQ(lines[1].get(PARAMETER_CHAT_MSG), "Thanks");

    model().Union_ChangeMember(id, other.uid(), kRemove);
    // Asks for the list again, so that the count of 1 comes from the server after the removal.
    model().Union_Members(id);
    settle();
    EXPECT_EQ(model().unionData().members.members_size(), 1);
}

TEST_F(Unions, APlayerFindsJoinsAndLeavesAnOpenUnion) {
    const std::string id = otherFounds(kOpen);
    model().Union_Search("Ferns");
    model().Union_Info(id);
    settle();
    EXPECT_EQ(frontend.take(NOTIFY_UNION_SEARCH_RESULT).at(0).get(PARAMETER_UNION_RESSEARCH).unions(0).id(), id);
    // Searching for a union and looking at it must not touch the player's own icon.
    EXPECT_THAT(frontend.take(NOTIFY_FRESH_ICON), IsEmpty());

    model().Union_Join(id);
    settle();
    EXPECT_EQ(resultOf(NOTIFY_UNION_JOIN_RESULT), 0);
    EXPECT_EQ(model().unionData().info.name(), "Ferns");
    EXPECT_EQ(model().unionData().flag, 7);

    model().Union_Quit(id);
    settle();
    EXPECT_THAT(frontend.take(NOTIFY_UNION_BE_REMOVED), SizeIs(1));
    EXPECT_EQ(model().unionData().id, "");
}

TEST_F(Unions, AnApplicantHearsOfBeingAdmittedAndOfBeingRemoved) {
    const std::string id = otherFounds(kByApproval);
    model().Union_Join(id);
    settle();
    EXPECT_EQ(resultOf(NOTIFY_UNION_JOIN_RESULT), 55);
    EXPECT_EQ(model().unionData().id, "");

    auto approval = other.request<ReqApproveJoinRequest>();
    approval.set_union_id(id);
    approval.set_user_id(uid());
    // Status 0 admits the applicant, as the union data checked below shows.
    approval.set_status(0);
    other.ask(FrameType::ApproveJoinRequest, approval);
    roundTrip();
    EXPECT_EQ(model().unionData().info.name(), "Ferns");

    ReqChangeUnionMember removal;
    removal.set_union_id(id);
    removal.set_user_id(uid());
    removal.set_change_type(kRemove);
    other.ask(FrameType::ChangeUnionMember, removal);
    roundTrip();
    // Being removed by someone else raises the same event as leaving by oneself.
    EXPECT_THAT(frontend.take(NOTIFY_UNION_BE_REMOVED), SizeIs(1));
}

TEST_F(Unions, TwoUnionsGoToWar) {
    const std::string theirs = otherFounds(kOpen);
    model().Union_Attack(found(kOpen), theirs);
    roundTrip();
    EXPECT_EQ(resultOf(NOTIFY_UNION_ATTACK_RESULT), 0);
    EXPECT_TRUE(frontend.take(NOTIFY_UNION_ATTACK_DURING).at(0).get(PARAMETER_UNION_WAR_STATE));
    EXPECT_TRUE(other.takePush(FrameType::UnionWarNotify));

    for (const char* when : {"at once", "after a fresh login"}) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(model().unionWarFlag());
        EXPECT_EQ(model().enemyUnion().name, "Ferns");
        EXPECT_GT(model().unionWarEndTime(), localNow());
        logIn();
        // Lets whatever the server pushes after the login arrive before the second pass reads the
        // war state.
        roundTrip();
    }

    other.logOut();
    model().Union_EnemyStates(theirs);
    settle();
    const auto targets = frontend.take(NOTIFY_UNION_ENEMY_STATUS).at(0);
    const std::string target = targets.get<ResUnionMemberStatus>(PARAMETER_UNION_RESMEMBERS).status(0).user_id();
    // The war page's callback asks the scene to search, which asks the model again while the callback runs.
    const int goldBefore = gold();
    std::vector<int> results;
    const auto onFound = [&](int result) {
        results.push_back(result);
        // The inner search names no target and has no callback. The model must accept it although
        // the outer search is still calling back.
        EXPECT_TRUE(model().searchBattlePrepare(0, nullptr, /*revenge=*/false, {}));
    };
    ASSERT_TRUE(model().searchBattlePrepare(0, onFound, /*revenge=*/true, target));
    runUntil([&] { return !results.empty(); });
    settle();
    // One entry means that the callback ran once; the inner search must not trigger it again.
    EXPECT_THAT(results, testing::ElementsAre(0));
    EXPECT_EQ(gold(), goldBefore);
    switchScene([&](const auto& onReady) { model().searchBattle(onReady, 0); });
    // The battle opens on Rowan, so the inner search has not replaced the target that the outer
    // one found.
    EXPECT_EQ(defender().userName(), "Rowan");
    EXPECT_EQ(defender().unionId(), theirs);
}

}  // namespace
}  // namespace kro::Game::Model
