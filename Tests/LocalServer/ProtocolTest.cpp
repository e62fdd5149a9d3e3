/*
 * Checks the outer behaviour of the local server: how it answers known, unknown and malformed
 * requests on the game connection and the web paths, and what it keeps from other players, from
 * its files and from its log. Many tests take a player's stored state, send something that must be
 * refused, and compare the state afterwards. Others send raw bytes or oversized messages and then
 * use a second player or a later message to show that the server still works. The functions that
 * count list entries in undecoded protobuf bytes are tested without a server.
 */
#include <fstream>

#include "Engine/Base/Random.h"
#include "LocalServer/Requests/Lists.h"
#include "LocalServer/Rules/Refusal.h"
#include "Tests/LocalServer/ServerFixture.h"

namespace kro::Testing {
namespace {

using namespace Server;
using testing::HasSubstr;
using testing::Not;

// Adds a way to compare a player's whole stored state before and after requests that must change
// nothing.
class ServerProtocol : public ServerFixture {
protected:
    // Read straight from the server object, not through a request, so it also works for a player
    // whose connection has just been closed.
    std::string stateOf(const Player& player) { return server->userData(player.uid()).SerializeAsString(); }
};

TEST_F(ServerProtocol, EveryRequestIsKnownAndEveryMalformedOneIsRefused) {
    Player& ann = join("ann");
    const std::string before = stateOf(ann);
    // Numbers inside the range that belong to no request. They must be refused with their own
    // message, and the known ones with another.
    const std::set<int> unused{1, 4, 14, 23, 56, 68, 73};
    for (int number = 1; number <= 73; ++number) {
        const FrameType type{number};
        // Both bytes announce a further one, so this is a number cut short, which protobuf refuses
        // whatever message is expected.
        const ServerFrame reply = ann.ask(type, "\xff\xff");
        const Head& head = reply.envelope.head();
        // A reply has the number of its request plus 100, so request 5 is answered as 105. Type 22
        // is the exception and answers under its own number.
        EXPECT_EQ(toNumber(reply.type), number == 22 ? 22 : number + 100);
        EXPECT_TRUE(head.has_retcode() && head.timestamp() == now());
        // The heartbeat is the one request that succeeds in spite of the malformed body.
        EXPECT_EQ(reply.code() == 0, type == FrameType::HeartBeat) << number;
        EXPECT_EQ(Net::parse<DetailInfo>(reply.envelope.body()).value().msg() == "no such request",
                  unused.contains(number))
            << number;
    }
    EXPECT_EQ(stateOf(ann), before);
}

TEST_F(ServerProtocol, WhatANewPlayerAsksForSucceedsWithABody) {
    Player player(server->webUrl());
    player.logIn("new");
    // All of these have one text for their only field, or none.
    const auto ask = [&](int type) { return player.ask(FrameType{type}, player.request<ReqUserData>()); };
    for (const int type : {2, 3, 16, 18, 20, 31, 32, 34, 37, 38, 41, 43, 48, 49, 51, 59, 63, 65, 69, 70, 71}) {
        const ServerFrame reply = ask(type);
        EXPECT_TRUE(reply.code() == 0 && reply.envelope.has_body()) << type;
    }
    // Kept out of the loop because only its success is checked, not a body.
    EXPECT_EQ(ask(66).code(), 0);
    EXPECT_NE(ask(63).as<ResUnionRankInfo>().id(), "");
    const auto levels = ask(70).as<ResGemMileageConfig>().configs();
    EXPECT_EQ(levels.size(), 10);
    EXPECT_TRUE(std::is_sorted(levels.begin(), levels.end(), [](auto& a, auto& b) { return a.amount() < b.amount(); }));

    ReqSearchUnion search;
    // The empty keyword finds both unions and "owl" one of them. A percent sign is looked for as
    // text; read as an SQL wildcard it would find both.
    for (const auto& [keyword, matches] : {std::pair{"", 2}, {"owl", 1}, {"%", 0}}) {
        search.set_kw(keyword);
        EXPECT_EQ(player.ask(FrameType::SearchUnion, search).as<ResSearchUnion>().unions_size(), matches);
    }
}

TEST_F(ServerProtocol, EveryWebPathIsAnswered) {
    Player& ann = join("ann");
    const WebReply configuration = ann.post("/uptcfg", "&jver=1&channel=&cfgtime=0&gzip=1");
    for (const std::string colour : {"RED", "BLUE", "PURPLE"})
        EXPECT_GT(configuration.number("magicstone_info." + colour + ".1.price.amount"), 0);
    EXPECT_GT(configuration.number("setname_cost"), 0);
    EXPECT_EQ(ann.webLogin("ann").text("dyncfg"), "{}");
    // The same sid must lead to the same user each time, or a returning player would get a new
    // account.
    EXPECT_EQ(ann.post("/kw/userinfo", "sid=7").text("userId"), ann.post("/kw/userinfo", "sid=7").text("userId"));
    EXPECT_NE(ann.post("/qihoo/user/get_info", "scope=pay&code=7").text("access_token"), "");
    EXPECT_EQ(ann.post("/announce").text("code"), "0");
    EXPECT_EQ(ann.post("/report/rlog", "uid=1&data=x").text("code"), "0");
    EXPECT_NE(ann.post("/chggoods", "userid=&type=1&id=4&amount=99").number("code"), 0);
    EXPECT_NE(ann.post("/register", "aid=x&pwd=y&pid=0").text("user_id"), "");
    // The name is taken by the line before, so registering it with another password is refused.
    EXPECT_NE(ann.post("/register", "aid=x&pwd=z&pid=0").number("code"), 0);

    const std::string channelAccount = "aid=fox&pwd=fox&pid=4";
    // A bound channel account leads to the player who bound it first: Bob is refused with code 3,
    // and a login with it gives Ann's uid.
    EXPECT_EQ(ann.post("/bindaccount", channelAccount).text("code"), "0");
    EXPECT_EQ(join("bob").post("/bindaccount", channelAccount).number("code"), 3);
    EXPECT_EQ(Player(server->webUrl()).post("/login", channelAccount).text("uid"), ann.uid());
}

TEST_F(ServerProtocol, NobodyActsForAnotherPlayer) {
    Player& ann = join("ann");
    const std::string before = stateOf(ann);
    // This request is valid in itself, as the last line of the test shows by having Ann send it.
    // Its refusals before that are therefore due to the sender.
    auto upgrade = ann.request<ReqUpgrade>();
    upgrade.set_obj_id(ann.building(kTownHall).id());

    // Eve gets one step further each time: a wrong password, no session, a web session of her own,
    // a connection without a game login, a login under Ann's name, and at last a full login as
    // herself.
    Player eve(server->webUrl());
    EXPECT_NE(eve.post("/login", "aid=ann&pwd=guess&pid=0").number("code"), 0);
    EXPECT_NE(eve.post("/turntable/roll", "userid=" + ann.uid()).number("code"), 0);
    eve.webLogin("eve");
    EXPECT_NE(eve.post("/turntable/roll", "userid=" + ann.uid()).number("code"), 0);

    eve.connect();
    EXPECT_NE(eve.ask(FrameType::Upgrade, upgrade).code(), 0);
    auto login = ann.request<ReqUserLogin>();
    // Neither an empty key nor a valid key of another player opens Ann's account.
    for (const std::string& key : {std::string(), eve.sessionKey()}) {
        login.set_session_key(key);
        EXPECT_NE(eve.ask(FrameType::UserLogin, login).code(), 0);
    }
    ASSERT_EQ(eve.gameLogin().code(), 0);
    // Taken after her login, so that what the login itself changes does not count as a difference.
    const std::string evesBefore = stateOf(eve);
    EXPECT_NE(eve.ask(FrameType::Upgrade, upgrade).code(), 0);

    EXPECT_EQ(stateOf(ann), before);
    EXPECT_EQ(stateOf(eve), evesBefore);
    EXPECT_EQ(ann.ask(FrameType::Upgrade, upgrade).code(), 0);
}

TEST_F(ServerProtocol, AVisitorSeesTheVillageButNothingPrivate) {
    Player& ann = join("ann");
    int barrack = 0;
    Player& bob = join("bob", [&](PlayerEditor& edit) {
        // Gives the private fields values other than zero, so that a zero in the visitor's view
        // means hidden and not merely unset.
        edit.gold(5000).elixir(100'000).gems(77).troops("Archer", 9).shield(1h).renames(2).stones(kRed, 0, 2);
        barrack = edit.addBuilding("Barrack");
        edit.addBuilding("Laboratory");
    });
    ReqEnterRefcode referral;
    referral.set_refcode(ann.uid());
    ASSERT_EQ(bob.ask(FrameType::EnterRefcode, referral).code(), 0);
    // Training and research write into the buildings' extra text, which the visitor's copy must
    // not show.
    ASSERT_EQ(bob.train(barrack, kBarbarian, 5), 0);
    auto research = bob.request<ReqResearch>();
    research.set_weapon_id(kArcher);
    ASSERT_EQ(bob.ask(FrameType::Research, research).code(), 0);
    const ResUserData own = bob.village();
    EXPECT_EQ(own.referer(), ann.uid());

    const ResUserData visited = ann.village(bob.uid());
    const UserInfo& profile = visited.user_info();
    EXPECT_EQ(std::tuple(profile.user_id(), profile.name(), profile.exp(), profile.trophy()),
              std::tuple(bob.uid(), "bob", own.user_info().exp(), own.user_info().trophy()));
    EXPECT_EQ(visited.buildings_size(), own.buildings_size());
    const auto extras = [](const ResUserData& village) {
        std::string all;
        for (const Building& building : village.buildings())
            all += building.extra();
        return all;
    };
    // The owner's view has to contain both entries, otherwise their absence from the visitor's
    // view would prove nothing. The visitor's check uses the shorter "research", which also
    // catches related keys.
    EXPECT_THAT(extras(own), testing::AllOf(HasSubstr("buildQueue"), HasSubstr("researchWeaponId")));
    EXPECT_THAT(extras(visited), testing::AllOf(Not(HasSubstr("buildQueue")), Not(HasSubstr("research"))));
    EXPECT_EQ(visited.obstacles_size(), own.obstacles_size());
    EXPECT_EQ(std::tuple(profile.resources_size(), profile.shield_expire(), profile.rename_cnt()), std::tuple(0, 0, 0));
    EXPECT_EQ(std::tuple(visited.troops_size(), visited.packitems_size()), std::tuple(0, 0));
    EXPECT_EQ(std::tuple(visited.refcode(), visited.ref_status(), visited.referer()), std::tuple("", 0, ""));
}

TEST_F(ServerProtocol, NoSecretIsStoredOrLogged) {
    Player player(server->webUrl());
    player.logIn("secret-account");
    std::string written = log.text();
    // Reads the files directly in the data folder and adds them to the log. The uid is expected in
    // the result, which shows that there was something to search.
    for (const auto& file : std::filesystem::directory_iterator(folder.path()))
        written.append(std::istreambuf_iterator<char>(std::ifstream(file.path()).rdbuf()), {});
    EXPECT_THAT(written, HasSubstr(player.uid()));
    EXPECT_THAT(written, Not(HasSubstr("secret-account")));
    EXPECT_THAT(written, Not(HasSubstr(player.sessionKey())));
}

TEST_F(ServerProtocol, GarbageClosesItsOwnConnectionOnly) {
    Player& ann = join("ann");
    Player& eve = join("eve");
    const std::string before = stateOf(eve);
    // A fixed seed keeps the noise the same in each run, and with it the warnings expected below.
    engine::Random random(5);
    std::string noise(5000, '\0');
    std::ranges::generate(noise, [&] { return static_cast<char>(random.next()); });
    KROMessage falselyCompressed = ann.ask(FrameType::HeartBeat).envelope;
    // Taken before the flag and the noise go in, so this copy stays a well-formed envelope.
    const std::string sound = falselyCompressed.SerializeAsString();
    // The envelope still parses, but its flag claims a compressed body and the noise is none, so
    // the failure comes only at unpacking.
    falselyCompressed.mutable_head()->set_checksum(Net::kCompressedFlag);
    falselyCompressed.set_body(noise);

    // The four cases fail at different depths: bytes without a frame, a frame without an envelope,
    // a sound envelope under an unknown type, and an envelope with a false body. Each one closes
    // the connection, hence the new login in each round.
    for (const std::string& bytes :
         {noise, Net::encodeFrame(FrameType::Upgrade, noise), Net::encodeFrame(FrameType{0x7fffffff}, sound),
          Net::encodeFrame(FrameType::Upgrade, falselyCompressed.SerializeAsString())}) {
        eve.logIn("eve");
        eve.sendBytes(bytes);
        eve.awaitClose();
    }
    EXPECT_THAT(log.takeWarnings(), testing::ElementsAre(HasSubstr("announces")));
    EXPECT_NE(eve.post("/login", "aid=&pid=" + noise).number("code"), 0);
    EXPECT_EQ(stateOf(eve), before);
    EXPECT_EQ(ann.village().user_info().name(), "ann");
}

TEST_F(ServerProtocol, WhatNoFrameHoldsIsRefusedAndNeverSent) {
    // The mail's text alone is as long as a payload may be, so the reply around it can no longer
    // fit. The player gets a short refusal in its place and keeps the connection.
    const std::string longest(Net::kLongestPayload, 'x');
    Player& ann = join("ann", [&](PlayerEditor& edit) { edit.mail(longest); });
    const ServerFrame inbox = ann.ask(FrameType::UserInbox, ann.request<ReqUserInbox>());
    EXPECT_EQ(inbox.code(), 1);
    EXPECT_LT(inbox.envelope.ByteSizeLong(), 100);

    EXPECT_THROW(server->broadcast(longest), std::runtime_error);
    EXPECT_FALSE(ann.takePush(FrameType::SystemBroadcast));
    server->broadcast("still here");
    EXPECT_TRUE(ann.takePush(FrameType::SystemBroadcast));
}

TEST(ServerLists, AreCountedInTheBytesAsTheyWouldBeReadAndMalformedOnesRefused) {
    ReqSubmitBattle report;
    // Two damages with three and one loot entries. Written twice, that makes 2 + 2 damages on path
    // 4, 6 and 4 + 4 loot entries on path 4, 6, 4. The partial form is written because required
    // fields may be unset here.
    for (const int loot : {3, 1}) {
        BuildingDamage& damage = *report.mutable_battle_result()->add_building_damages();
        for (int each = 0; each < loot; ++each)
            damage.add_loot_resource();
    }
    // A message that comes twice is read as the two merged.
    const std::string twice = report.SerializePartialAsString() + report.SerializePartialAsString();
    EXPECT_EQ(countInBytes(twice, {4, 6}), 4);
    EXPECT_EQ(countInBytes(twice, {4, 6, 4}), 8);
    EXPECT_EQ(countInBytes(twice, {4, 7}), 0);

    ReqSearchOpponent search;
    search.set_user_id("ann");
    for (const char* met : {"a", "b", "c", "d"})
        search.add_prev_opid(met);
    const std::string bytes = search.SerializeAsString();
    // Four entries with a limit of four leave nothing to cut, so there is no new text. With a
    // limit of two the last two stay, and the other field is untouched.
    EXPECT_FALSE(keepingLast(bytes, 3, 4));
    const auto newest = Net::parse<ReqSearchOpponent>(keepingLast(bytes, 3, 2).value()).value();
    EXPECT_EQ(newest.user_id(), "ann");
    EXPECT_THAT(newest.prev_opid(), testing::ElementsAre("c", "d"));

    using namespace std::string_literals;
    // Numbers each on their own and packed, one of them in ten bytes, count as one each.
    const std::string numbers =
        "\x08\x01"
        "\x0a\x0d\x02\x03\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01\x04"
        "\x10\x05\x08\x06"s;
    // One number on its own, four in the packed run of 13 bytes (1 + 1 + 10 + 1) and one more at
    // the end make six. The number of field 2 between them does not count.
    EXPECT_EQ(countNumbersInBytes(numbers, 1), 6);
    // Fixed-width fields are stepped over whole, here eight and four bytes that would read as numbers of field 1.
    const std::string fixed =
        "\x11\x08\x01\x08\x01\x08\x01\x08\x01"
        "\x15\x08\x01\x08\x01"
        "\x08\x07\x08\x08"s;
    EXPECT_EQ(countInBytes(fixed, {1}), 2);
    EXPECT_EQ(countNumbersInBytes(fixed, 1), 2);

    const std::string malformed[] = {
        "\x0a\x05"
        "abcd"s,                                              // longer than what is left
        "\x08\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01"s,  // a number of eleven bytes
        "\x08"s,                                              // a number missing
        "\x0d\x01\x02"s,                                      // four bytes cut short
        "\x0b\x0c"s,                                          // a group
        "\x00\x01"s,                                          // field 0
    };
    // Each text is tried alone and inside field 4, whose tag is 0x22. The outer length is correct,
    // and one byte holds it as the texts are shorter than 128 bytes, so only the inner part is at
    // fault.
    for (const std::string& each : malformed) {
        EXPECT_THROW(countInBytes(each, {1}), Refusal) << testing::PrintToString(each);
        EXPECT_THROW(countInBytes("\x22" + std::string(1, static_cast<char>(each.size())) + each, {4, 1}), Refusal)
            << "within";
    }
}

TEST_F(ServerProtocol, ASecondLoginEndsTheFirst) {
    Player& first = join("ann");
    Player& second = join("ann");
    // Waits for the first connection to end, so that the broadcast finds the second login as the
    // one in force.
    first.awaitClose();
    server->broadcast("still here");
    EXPECT_EQ(second.takePush(FrameType::SystemBroadcast).value().as<ResSystemBroadcast>().message(), "still here");
}

TEST_F(ServerProtocol, TestsCanMakeTheServersMisbehave) {
    Player& ann = join("ann");
    const int townHall = ann.building(kTownHall).id();
    // Both orders are given at once and each lasts for one request: the first upgrade is refused
    // with 42, the second gets no reply, and the third succeeds.
    server->refuse(FrameType::Upgrade, 42);
    server->ignore(FrameType::Upgrade);
    EXPECT_EQ(ann.upgrade(townHall), 42);
    ann.send(FrameType::Upgrade);
    EXPECT_FALSE(ann.takePush(replyTo(FrameType::Upgrade)));
    EXPECT_EQ(ann.upgrade(townHall), 0);

    // Closing the port also ends open connections and blocks new logins. Opening it again is
    // enough for the same player to return.
    server->closeGamePort();
    ann.awaitClose();
    EXPECT_FALSE(server->isOnline(ann.uid()));
    EXPECT_THROW(ann.logIn("ann"), std::runtime_error);
    server->openGamePort();
    EXPECT_EQ(ann.logIn("ann").user_info().name(), "ann");

    server->refuseWeb("/uptcfg", 7);
    EXPECT_EQ(ann.post("/uptcfg").number("code"), 7);
    for (const int code : {11, 12, 13, 14}) {
        server->setLoginCode(code);
        const WebReply reply = ann.webLogin("ann");
        EXPECT_EQ(reply.number("code"), code);
        // The prompt is JSON inside a text field of the JSON reply, so it is parsed a second time.
        EXPECT_NE(WebReply{reply.text("promptjson")}.text("prompt"), "");
        // Codes 11 and 13 still hand out a uid, 12 and 14 do not.
        EXPECT_EQ(ann.uid().empty(), code % 2 == 0);
    }
}

}  // namespace
}  // namespace kro::Testing
