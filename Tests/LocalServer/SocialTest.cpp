/*
 * Plays several clients against one server to test unions, chat, the cleaning of typed text and
 * union wars. The helpers build one request each and hand back its result, mostly as a code where
 * 0 means success. What other players cause arrives as pushes, which the tests take from the
 * client one by one, so a push taken early is not there for a later check. Time stands still
 * unless a test moves it.
 */
#include "Engine/Base/Random.h"
#include "LocalServer/Rules/Texts.h"
#include "Tests/LocalServer/ServerFixture.h"

namespace kro::Testing {
namespace {

using namespace Server;

// Serves the requests whose one field to fill is the union's id.
template <class Request>
ServerFrame askAbout(Player& player, FrameType type, const std::string& unionId) {
    Request request;
    request.set_id(unionId);
    return player.ask(type, request);
}

int joinUnion(Player& player, const std::string& id) {
    return askAbout<ReqJoinUnion>(player, FrameType::JoinUnion, id).code();
}

ServerFrame createUnion(Player& player, const std::string& name, int type, int minTrophies = 0) {
    ReqCreateUnion request;
    request.set_name(name);
    request.set_desc("");
    request.set_flag(3);
    request.set_type(type);
    request.set_min_trophy(minTrophies);
    return player.ask(FrameType::CreateUnion, request);
}

// The applicant's client makes the request, which is how it names the applicant, but the leader
// sends it. Status 0 lets the applicant in.
int approve(Player& leader, const std::string& unionId, const Player& applicant) {
    auto request = applicant.request<ReqApproveJoinRequest>();
    request.set_union_id(unionId);
    request.set_status(0);
    return leader.ask(FrameType::ApproveJoinRequest, request).code();
}

// As with approval, the request comes from the member it is about and goes out through the leader.
// A change of -1 puts the member out.
int remove(Player& leader, const std::string& unionId, const Player& member) {
    auto request = member.request<ReqChangeUnionMember>();
    request.set_union_id(unionId);
    request.set_change_type(-1);
    return leader.ask(FrameType::ChangeUnionMember, request).code();
}

// The outcome is in the reply's own status, 0 for a war declared, and not in the frame's code.
ResStartUnionWar declareWar(Player& player, const std::string& ours, const std::string& theirs) {
    ReqStartUnionWar request;
    request.set_my_union_id(ours);
    request.set_enemy_union_id(theirs);
    return player.ask(FrameType::StartUnionWar, request).as<ResStartUnionWar>();
}

// Throws if no such push has come, which fails the test. 0 tells of joining, anything else of
// removal.
int membershipChange(Player& player) {
    return player.takePush(FrameType::UnionMembershipChange).value().as<ResUnionMembershipChange>().change_type();
}

/// A length-delimited field 99, which no message of the protocol has, of noise that does not compress.
std::string unknownField(std::size_t length) {
    // The tag is 99 * 8 + 2 = 794, whose low seven bits, 0x1a, go first with the high bit set:
    // 0x9a, then 0x06.
    std::string field = "\x9a\x06";
    // The length follows as a varint, seven bits at a time from the lowest, with the high bit set
    // while more follow: 1'000'000 becomes c0 84 3d. A length of 0 would write no byte here, so it
    // must be greater.
    for (std::size_t rest = length; rest > 0; rest >>= 7)
        field += static_cast<char>((rest & 0x7f) | (rest > 0x7f ? 0x80 : 0));
    // The fixed seed gives the same bytes on every run.
    engine::Random random(5);
    std::generate_n(std::back_inserter(field), length, [&] { return static_cast<char>(random.next()); });
    return field;
}

using ServerSocial = ServerFixture;

TEST_F(ServerSocial, AUnionIsFoundedJoinedOnApprovalAndHandedOn) {
    // Founding takes 200'000 gold, which leaves the 500 checked below.
    const auto rich = [](PlayerEditor& edit) { edit.gold(200'500).trophies(50); };
    Player& ann = join("ann", rich);
    Player& bob = join("bob", rich);
    Player& eve = join("eve");
    EXPECT_NE(createUnion(eve, "Poor", 0).code(), 0);
    const std::string id = createUnion(ann, "The \"Oaks\"", 1, 10).as<ResCreateUnion>().id();
    EXPECT_EQ(ann.amount(kGold), 500);
    EXPECT_EQ(ann.extra(kTownHall).text("unionInfo.name"), "The \"Oaks\"");
    // Bob has the gold, so 52 is about the name, which counts as taken whatever its case.
    EXPECT_EQ(createUnion(bob, "the \"oaks\"", 0).code(), 52);

    // Eve lacks bob's 50 trophies and the union asks for 10, so she is refused with 54 and leaves
    // no application to approve. Bob gets 55: his application waits for the leader.
    EXPECT_EQ(joinUnion(eve, id), 54);
    EXPECT_NE(approve(ann, id, eve), 0) << "she has not applied";
    EXPECT_EQ(joinUnion(bob, id), 55);
    EXPECT_EQ(ann.takePush(FrameType::UpdateNotify).value().as<ResUpdateNotify>().flags(), 1);
    const InboxItem application = ann.inbox().item().at(0);
    EXPECT_EQ(std::pair(application.msg_type(), application.msg_attr()), std::pair(4, bob.uid()));
    // An applicant cannot approve himself. The leader's approval then also clears the application
    // from her inbox.
    EXPECT_NE(approve(bob, id, bob), 0);
    EXPECT_EQ(approve(ann, id, bob), 0);
    EXPECT_EQ(membershipChange(bob), 0);
    EXPECT_EQ(ann.inbox().item_size(), 0);

    EXPECT_NE(remove(bob, id, ann), 0);
    // The edit puts eve in directly, past the trophies that kept her out above.
    server->edit(eve.uid(), [&](PlayerEditor& edit) { edit.joinUnion(id); });
    EXPECT_EQ(remove(ann, id, eve), 0);
    EXPECT_NE(membershipChange(eve), 0);
    EXPECT_EQ(eve.extra(kTownHall).text("unionInfo.id"), "");

    // When the leader quits, the one member left takes over, which memberType 1 shows. Once he
    // quits too, the union has no members to list.
    askAbout<ReqQuitUnion>(ann, FrameType::QuitUnion, id);
    EXPECT_EQ(bob.extra(kTownHall).number("unionInfo.memberType"), 1);
    askAbout<ReqQuitUnion>(bob, FrameType::QuitUnion, id);
    EXPECT_EQ(askAbout<ReqUnionMembers>(bob, FrameType::UnionMembers, id).as<ResUnionMembers>().members_size(), 0);
}

TEST_F(ServerSocial, ABotLetsAnApplicantInAfterAWhile) {
    Player& ann = join("ann");
    EXPECT_EQ(joinUnion(ann, kApprovalUnion), 55);
    EXPECT_FALSE(ann.takePush(FrameType::UnionMembershipChange));
    // The clock is frozen, so the approval cannot come until it is moved on.
    pass(1min);
    EXPECT_EQ(ann.extra(kTownHall).text("unionInfo.id"), kApprovalUnion);
    EXPECT_EQ(membershipChange(ann), 0);
}

TEST_F(ServerSocial, ChatReachesItsChannelUnderTheSendersRealName) {
    Player& ann = join("ann");
    Player& bob = join("bob");
    Player& eve = join("eve");
    joinUnion(ann, kOpenUnion);
    joinUnion(bob, kOpenUnion);
    // Other players' lines are pushed under the same type as the reply to one's own.
    const FrameType line = replyTo(FrameType::Chat);

    EXPECT_EQ(ann.chat(2, "psst").as<ResChat>().info().user_name(), "ann");
    EXPECT_EQ(bob.takePush(line).value().as<ResChat>().info().message(), "psst");
    EXPECT_FALSE(eve.takePush(line));
    // The sender has her line as the reply and gets no push of it. Channel 2 reaches the union, so
    // eve, who is in none, can neither hear nor use it, while channel 1 reaches her.
    EXPECT_FALSE(ann.takePush(line));
    EXPECT_NE(eve.chat(2, "me too").code(), 0);
    ann.chat(1, "hello");
    EXPECT_EQ(eve.takePush(line).value().as<ResChat>().info().message(), "hello");
}

TEST_F(ServerSocial, AChatLineGoesOnWithNothingButWhatAClientReads) {
    Player& ann = join("ann");
    Player& bob = join("bob");
    ReqChat said;
    ChatInfo& line = *said.mutable_info();
    line.set_type(1);
    line.set_user_id(ann.uid());
    // Ann claims bob's name, and the line must still go out under her own.
    line.set_user_name("bob");
    line.set_message(std::string(300, 'a'));
    // Just short of what a frame holds, in a field that no client knows.
    line.mutable_unknown_fields()->append(unknownField(1'000'000));

    const auto reply = ann.ask(FrameType::Chat, said);
    const auto heard = bob.takePush(replyTo(FrameType::Chat)).value();
    // The sender's reply and the push to others must both be rebuilt: 300 letters are cut to 256,
    // and a whole frame under 400 bytes leaves no room for the unknown field.
    for (const ServerFrame& frame : {reply, heard}) {
        const ChatInfo sent = frame.as<ResChat>().info();
        EXPECT_EQ(std::tuple(sent.type(), sent.user_id(), sent.user_name()), std::tuple(1, ann.uid(), "ann"));
        EXPECT_EQ(sent.message(), std::string(256, 'a'));
        EXPECT_LT(Net::kFrameHeaderSize + frame.envelope.ByteSizeLong(), 400);
    }
}

/// The text that many times.
std::string times(int count, const std::string& text) {
    std::string repeated;
    for (int each = 0; each < count; ++each)
        repeated += text;
    return repeated;
}

// Each pair is what is typed and what is kept under a limit of 16. Dropped characters do not count
// towards it: twenty invisible ones before "ann" still leave "ann". At most three marks stay on a
// character. A dropped character between marks does not start the count again, but the next letter
// does. Spaces at the end stay.
TEST(ServerTexts, WhatIsTypedLosesControlsAndMarksOfDirection) {
    for (const auto& [typed, kept] : std::initializer_list<std::pair<std::string, std::string>>{
             {"ann", "ann"},
             {"\u202Enna", "nna"},
             {"a\u202A\u202B\u202C\u202Dn\u2066\u2067\u2068\u2069n", "ann"},
             {"\u200Fa\u200En\uFEFFn\u061C", "ann"},
             {"a\tn\nn\x7f\u0085", "ann"},
             {"\u5F20\u4E09 \u0410", "\u5F20\u4E09 \u0410"},
             // Format characters, separators of lines, tags and the selectors of variants show as nothing.
             {"bob\u200B", "bob"},
             {"a\u200Cn\u200Dn\u2060\u2064", "ann"},
             {"a\u00ADn\u180En\u0600", "ann"},
             {"a\u2028n\u2029n", "ann"},
             {"ann\U000E0001\U000E0041\U000E007F", "ann"},
             {"bob\uFE0F\U000E0100", "bob"},
             {times(20, "\u200B") + "ann", "ann"},
             // Every other space is a plain one.
             {"a\u3000n\u00A0n\u2003\u202F", "a n n  "},
             // A few marks stay on a character, and the rest go.
             {"Vi\u1EC7t e\u0323\u0302", "Vi\u1EC7t e\u0323\u0302"},
             {"Z" + times(15, "\u0301"), "Z" + times(3, "\u0301")},
             {"Z" + times(2, "\u0301\u200B") + times(2, "\u0489") + "a\u0301", "Z\u0301\u0301\u0489a\u0301"},
             {"\u0E01" + times(6, "\u0E49"), "\u0E01" + times(3, "\u0E49")},
             {"Z" + times(5, "\U0001D167"), "Z" + times(3, "\U0001D167")}})
        EXPECT_EQ(cleaned(typed, 16), kept) << typed;
}

// One visible character is enough. U+3164, U+2800 and the Hangul fillers count as letters or
// symbols in Unicode yet draw nothing, so a test by category alone would let them through. Marks
// without a letter to stand on do not count either.
TEST(ServerTexts, OnlyLettersAndSymbolsShow) {
    for (const auto& [text, shows] : std::initializer_list<std::pair<std::string, bool>>{{"ann", true},
                                                                                         {"\u5F20", true},
                                                                                         {"\u3164a", true},
                                                                                         {"", false},
                                                                                         {"   ", false},
                                                                                         {"\u3000\u00A0", false},
                                                                                         {"\u3164\u3164", false},
                                                                                         {"\u2800", false},
                                                                                         {"\u115F\u1160\uFFA0", false},
                                                                                         {"\u0301\u0301", false},
                                                                                         {"\u200B", false}})
        EXPECT_EQ(showsSomething(text), shows) << text;
}

// A player's name that cleaning would change is refused, while a union's name or a chat line is
// cleaned and accepted. Text that shows nothing is refused in all three.
TEST_F(ServerSocial, NoNameOrLineTakesAMarkOfDirection) {
    Player& ann = join("ann", [](PlayerEditor& edit) { edit.gold(200'500); });
    Player& bob = join("bob");
    const std::vector<std::string> unseen{"\u3164\u3164", "\u2800", "\u3000 ", "\u2028\u200B"};
    for (const std::string& name : {std::string("\u202Ebob"), std::string("bob\u200B"), "Z" + times(15, "\u0301")}) {
        ReqUserSetName rename;
        rename.set_user_name(name);
        EXPECT_EQ(ann.ask(FrameType::UserSetName, rename).code(), 1) << name;
    }
    for (const std::string& name : unseen) {
        ReqUserSetName rename;
        rename.set_user_name(name);
        EXPECT_EQ(ann.ask(FrameType::UserSetName, rename).code(), 1) << name;
        EXPECT_EQ(createUnion(ann, name, 0).code(), 1) << name;
    }
    EXPECT_EQ(ann.village().user_info().name(), "ann");
    // The gold pays for one founding, so this success also shows that the refused ones above took
    // none. Of the fifteen accents three remain.
    EXPECT_EQ(createUnion(ann, "Z" + times(15, "\u0301"), 0).code(), 0);
    EXPECT_EQ(ann.extra(kTownHall).text("unionInfo.name"), "Z" + times(3, "\u0301"));

    ann.chat(1, "\uFEFFbob\u202E: hello");
    EXPECT_EQ(bob.takePush(replyTo(FrameType::Chat)).value().as<ResChat>().info().message(), "bob: hello");
    EXPECT_EQ(ann.chat(1, "\u200B\u3164 \u2800").code(), 1);
    EXPECT_FALSE(bob.takePush(replyTo(FrameType::Chat)));
}

TEST_F(ServerSocial, AWarIsAnnouncedToBothSidesAndOpensTheEnemyToAttack) {
    Player& ann = join("ann", [](PlayerEditor& edit) { edit.joinUnion(kOpenUnion, /*asLeader=*/true); });
    Player& bob = join("bob", [](PlayerEditor& edit) { edit.joinUnion(kApprovalUnion); });
    auto attack = ann.request<ReqSearchOpponent>();
    // The target is a bot of the enemy union. The same request is refused now and accepted once
    // the war is on.
    attack.set_desired_opid(server->bots().back());
    EXPECT_NE(ann.ask(FrameType::SearchOpponent, attack).code(), 0);
    // Bob is no leader, so he cannot declare war, and ann cannot declare one on a union that does
    // not exist.
    EXPECT_NE(declareWar(bob, kApprovalUnion, kOpenUnion).status(), 0);
    EXPECT_NE(declareWar(ann, kOpenUnion, "nobody").status(), 0);

    ReqUnionMemberStatus enemies;
    enemies.set_union_id(kApprovalUnion);
    const auto targetsOf = [&] { return ann.ask(FrameType::UnionMemberStatus, enemies).as<ResUnionMemberStatus>(); };
    EXPECT_EQ(targetsOf().status_size(), 0) << "not at war yet";

    EXPECT_EQ(declareWar(ann, kOpenUnion, kApprovalUnion).status(), 0);
    // A second declaration against the same enemy is refused while the first war lasts.
    EXPECT_NE(declareWar(ann, kOpenUnion, kApprovalUnion).status(), 0);
    const auto war = bob.takePush(FrameType::UnionWarNotify).value().as<ResUnionWarInfo>();
    // The war has already begun when it is announced, so attacks need no wait.
    EXPECT_LT(war.start_time(), now());
    EXPECT_TRUE(ann.takePush(FrameType::UnionWarNotify));

    const auto targets = targetsOf();
    EXPECT_GT(targets.status_size(), 1);
    // Among the enemies listed, bob's status alone is not 0.
    for (const UnionMemberStatus& target : targets.status())
        EXPECT_EQ(target.status() != 0, target.user_id() == bob.uid());
    enemies.set_union_id(kOpenUnion);
    EXPECT_EQ(targetsOf().status_size(), 0) << "not an enemy";
    EXPECT_EQ(ann.ask(FrameType::SearchOpponent, attack).code(), 0);

    ReqUnionWarInfo again;
    // Logging in again tells bob the war's id. The answer to his question comes as a push of the
    // same type as the announcement, which was taken above and so cannot be mistaken for it.
    again.set_war_id(bob.logIn("bob").war_id());
    bob.ask(FrameType::UnionWarInfo, again);
    EXPECT_EQ(bob.takePush(FrameType::UnionWarNotify).value().as<ResUnionWarInfo>().war_id(), again.war_id());
    // With the clock frozen this lands exactly on the end time, and at that second the war is
    // already over.
    pass(std::chrono::seconds(war.end_time() - now()));
    EXPECT_FALSE(bob.village().has_war_id());
}

}  // namespace
}  // namespace kro::Testing
