/*
 * Drives the web client against a stub HTTP server and checks both directions of its traffic.
 * Requests are compared as path plus encoded body, in the order they were sent. Replies are fed in
 * as raw bytes with headers and judged by what reaches the callback, the warnings logged or the
 * fields of the app. Requests complete only while they are pumped, so a test calls
 * finishHttpRequests before it looks at a result.
 */
#include <zlib.h>

#include "Around/Web/WebDelegate.h"
#include "Tests/Services/ServicesFixture.h"

namespace kro::Game::Around::Web {
namespace {

using namespace testing;
using Testing::finishHttpRequests;

struct WebClient : Testing::ServicesFixture {
    // The code starts at 99, so a callback that never runs can't pass for a success. The callback
    // writes to a local variable, which is why the requests have to be finished before this
    // returns.
    LoginReply logIn() {
        LoginReply result{.code = 99};
        web.Login(
            "secret", "secret", 0, 0, "secret", [&](const LoginReply& reply) { result = reply; }, false, true);
        finishHttpRequests();
        return result;
    }

    WebDelegate& web = *WebDelegate::getInstance();
};

// compressBound gives the worst-case size. compress then overwrites size with the length it really
// used, and substr cuts off the unused tail.
std::string deflated(const std::string& text) {
    uLongf size = compressBound(text.size());
    std::string bytes(size, '\0');
    compress(reinterpret_cast<Bytef*>(bytes.data()), &size, reinterpret_cast<const Bytef*>(text.data()), text.size());
    return bytes.substr(0, size);
}

TEST_F(WebClient, EveryRequestHasItsPathAndItsEncodedBody) {
    // The model holds a space and a slash on purpose: they have to arrive as %20 and %2F.
    fake.answers.insert({{"getBuildModel", "Model 1/2"},
                         {"getPackageName", "a.b"},
                         {"getVersionName", "1.0"},
                         {"getApplicationMetaData", "RU"}});
    web.UpdateConfig(0, {});
    // Left unescaped, this account name would add a second pid field to the body. It has to arrive
    // as aid=a%26pid%3D9, while the tilde stays as it is.
    web.Login("a&pid=9", "p=", 4, 0, "d~", {}, /*passType=*/true, /*autoRegister=*/false);
    web.Register("a", "p", 1, 2, "d", {});
    web.BindAccount("a", "p", 1, 2, "d", {});
    web.Announce({});
    web.TurnTableRewards("", {});
    web.TurnTableRoll("u", {}, /*batch=*/false);
    // Only the batch roll carries a times field; the single roll above sends just the user.
    web.TurnTableRoll("u", {}, /*batch=*/true);
    web.ChangeGoods("u", 1, 2, 3, -4, 5, {});
    web.ShareResult(false, {});
    // The format is applied first and gives "5% я". A newline is added, and then the UTF-8 bytes
    // are escaped: %25 for the percent sign, %D1%8F for the letter and %0A for the newline.
    web.RemoteLog("u", "%d%% я", 5);
    finishHttpRequests();

    std::vector<std::string> sent;
    for (const auto& request : server.requests())
        sent.push_back(request.path + ' ' + request.body);
    EXPECT_THAT(sent, ElementsAreArray<std::string>({
                          "/uptcfg &jver=1.0&channel=RU&cfgtime=0&gzip=1",
                          "/login aid=a%26pid%3D9&pwd=p%3D&pid=4&sid=0&did=d~&passtype=2&autoregister=0"
                          "&model=Model%201%2F2&package=a.b&jver=1.0&channel=RU&lang=RU",
                          "/register aid=a&pwd=p&pid=1&sid=2&did=d",
                          "/bindaccount aid=a&pwd=p&pid=1&sid=2&did=d",
                          "/announce ",
                          "/turntable/rewards userid=",
                          "/turntable/roll userid=u",
                          "/turntable/roll userid=u&times=10",
                          "/chggoods userid=u&type=1&id=2&level=3&amount=-4&reason=5",
                          "/shareresult read=false",
                          "/report/rlog uid=u&data=5%25%20%D1%8F%0A",
                      }));
}

TEST_F(WebClient, RepliesOfEveryKindReachTheCallback) {
    // The port is a string here, and is still expected to be read as the number 9000.
    const std::string good = R"({"code":0,"gameport":"9000","session_key":"secret"})";
    // A run of one letter deflates to a small body, so this text is long only once it has been
    // inflated.
    const std::string oversized = R"({"code":0,"gameport":9000,"x":")" + std::string(102400, 'x') + "\"}";
    // An unreadable reply must give kUnreadableReply and leave the port at 0. An empty body and an
    // object without members do so silently, while broken content logs one warning.
    const struct {
        const char* what;
        Testing::HttpStub::Reply reply;
        bool readable;
        size_t warnings;
    } cases[]{
        {"plain", {good}, true, 0},
        {"any status", {good, {}, 500}, true, 0},
        {"ends at a zero byte", {good + '\0' + "rest"}, true, 0},
        {"compressed", {deflated(good), {{"Content-Encoding", "gzip"}}}, true, 0},
        {"header in lower case", {deflated(good), {{"content-encoding", "gzip"}}}, false, 1},
        {"does not inflate", {good, {{"Content-Encoding", "gzip"}}}, false, 1},
        {"cut after inflating", {deflated(oversized), {{"Content-Encoding", "gzip"}}}, false, 1},
        {"empty", {""}, false, 0},
        {"no members", {"{}"}, false, 0},
        {"wrong type", {R"({"code":0,"gameport":9000,"newbie":"yes"})"}, false, 1},
        {"endless nesting", {std::string(1 << 20, '[')}, false, 1},
    };
    for (const auto& each : cases) {
        server.replyWith(each.reply);
        const LoginReply reply = logIn();
        EXPECT_EQ(reply.code, each.readable ? 0 : kUnreadableReply) << each.what;
        EXPECT_EQ(reply.gamePort, each.readable ? 9000 : 0) << each.what;
        EXPECT_THAT(log.takeWarnings(), SizeIs(each.warnings)) << each.what;
    }

    // This comes after the loop because logins fail in transport from here on.
    web.Init("http://\"" + std::string(300, '"'));
    EXPECT_EQ(logIn().code, kTransportFailure);
}

// The parser is called directly, without a client. In the expected fields a reward fills type,
// amount and rewardid, while an owned entry keeps only its id 4 and loses its rewardid 5. With
// code 3 the cost is still read, but both lists stay empty.
TEST(WebReplies, RouletteListsAreReadOnlyOnSuccess) {
    const std::string rest =
        R"("cost":5,"rewards":[{"type":1,"amount":2,"rewardid":3}],"owned":[{"id":4,"rewardid":5}]})";
    EXPECT_THAT(OnResponse_TurnTableRewards(R"({"code":0,)" + rest),
                FieldsAre(0, 5, 0, ElementsAre(FieldsAre(1, 0, 0, 2, 3)), ElementsAre(FieldsAre(0, 4, 0, 0, 0))));
    EXPECT_THAT(OnResponse_TurnTableRewards(R"({"code":3,)" + rest), FieldsAre(3, 5, 0, IsEmpty(), IsEmpty()));
}

TEST_F(WebClient, TheServerCanSwitchTheRemoteLogOff) {
    server.replyWith({R"({"code":1})"});
    // Each line is finished before the next is logged, since the client learns of the refusal only
    // from the reply. The second line must then send nothing.
    for (int line = 0; line < 2; ++line) {
        web.RemoteLog("u", "line %d", line);
        finishHttpRequests();
    }
    EXPECT_THAT(server.requests(), SizeIs(1));
}

TEST_F(WebClient, AShareReplyKeepsEarlierTextsWhereItsOwnAreTooShort) {
    // The second reply updates the gems to 2, but its one-letter url is too short to replace
    // "first". The third has a failure code, so its 3 gems are ignored.
    for (const char* reply :
         {R"({"code":0,"gems":1,"url":"first"})", R"({"code":0,"gems":2,"url":"x"})", R"({"code":1,"gems":3})"}) {
        server.replyWith({reply});
        app.ShareResult(false);
        finishHttpRequests();
    }
    EXPECT_EQ(app.shareGems, 2);
    EXPECT_EQ(app.shareUrl, "first");
}

}  // namespace
}  // namespace kro::Game::Around::Web
