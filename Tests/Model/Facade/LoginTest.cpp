/*
 * Takes a model through its login against the test server, then through reloads, refusals, lost
 * connections and timed requests. A login has two halves, the talk with the servers started by
 * beginLogin and the game's tables read by initialize, and the village is filled once both are in,
 * whichever ends first. The tests steer the server's answers, let time run with advance or settle,
 * and then read the dialogs, the progress of the two loading steps and the list of requests that
 * the server got.
 */
#include "Engine/Platform/HttpClient.h"
#include "KroFramework/Core/MemPool.h"
#include "KroFramework/Utilities/Texts.h"
#include "Tests/Model/Support/ModelFixture.h"

namespace kro::Testing {
namespace {

using namespace std::chrono_literals;
using namespace Game::Model::Data;
using Game::Model::ResourceType;
using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

auto dialogWith(const std::string& textId) {
    // The text is looked up when the matcher is made, so the language must not change before the
    // dialog opens. An empty text would match any dialog.
    return HasSubstr(Utilities::getStringByTID(textId));
}

class Login : public ModelFixture {
protected:
    /// Runs a new model's login as far as it goes, and gives the dialogs that it opened.
    std::vector<std::string> tryLogin(bool reachesGameServer) {
        app->reloadDialogShown = false;
        beginLogin();
        model().initialize(loading);
        // The web answers come first. The game server is waited for only if the caller expects the
        // login to get as far as trying it, which includes a closed port.
        runUntil([] { return engine::HttpClient::shared().pendingCount() == 0; });
        if (reachesGameServer)
            runUntil([&] { return connecting->progress() > 0.5F; });
        settle();
        return takeDialogs();
    }

    /// The frame types of the requests that the server has had, from the one with that index on.
    std::vector<int> typesSince(std::size_t first) {
        std::vector<int> types;
        for (const auto& request : server.requests())
            types.push_back(toNumber(request.type));
        // first must not be greater than the number of requests so far, or the range would begin
        // past its end.
        return std::vector(types.begin() + static_cast<std::ptrdiff_t>(first), types.end());
    }

    void expectServersVillage() {
        const ResUserData sent = server.userData(uid());
        const auto& player = *model().localUser();
        EXPECT_EQ(model().currentSceneOwner().get(), &player);
        EXPECT_EQ(player.villageState(), &village());
        EXPECT_EQ(player.userName(), sent.user_info().name());
        EXPECT_EQ(player.resources()->gold(), server.resource(uid(), 1));
        EXPECT_EQ(village().ResourceStorageAvailable(ResourceType::Gold), server.resource(uid(), 1));
        EXPECT_THAT(player.buildings(), SizeIs(sent.buildings_size()));
        ASSERT_THAT(player.obstacles(), SizeIs(sent.obstacles_size()));
        // The model shifts the server's obstacle ids by 40'000, so an obstacle sent as 7 is found
        // as 40'007. The size check above returns early on a mismatch, before the first one is
        // read.
        EXPECT_EQ(player.obstacles().at(0).id(), sent.obstacles(0).id() + 40'000);
        EXPECT_EQ(player.townHallLevel(), 0);
        EXPECT_EQ(model().referral().refcode, sent.refcode());
        EXPECT_EQ(connecting->progress(), 1);
        EXPECT_EQ(loading->progress(), 1);
    }
};

TEST_F(Login, AReplyThatComesBeforeTheTablesWaitsForThem) {
    beginLogin();
    runUntil([&] { return connecting->progress() == 1; });
    // The extra frames give the model a chance to take up the reply too early, which the empty
    // village rules out.
    stage.frames(2);
    EXPECT_THAT(village().buildings(), IsEmpty());

    // No time runs between this call and the checks, so the waiting reply has to be taken up
    // inside initialize.
    model().initialize(loading);
    expectServersVillage();
    EXPECT_TRUE(frontend.guideEnabled);
}

TEST_F(Login, TablesThatComeFirstWaitForTheReply) {
    beginLogin();
    model().initialize(loading);
    // With the tables read, loading stands at 8 of 9 steps, about 0.8889. The last step is the
    // server's reply.
    EXPECT_NEAR(loading->progress(), 8.0 / 9, 1e-4);

    runUntil([&] { return loading->progress() == 1; });
    expectServersVillage();
    EXPECT_THAT(model().magicStoneConfigOfName("RED"), Not(IsEmpty()));
    EXPECT_GT(app->renameCost, 0);
}

TEST_F(Login, OnlyTheFirstLoadFetchesEverything) {
    logIn();
    EXPECT_THAT(typesSince(0), ElementsAre(17, 38, 18, 59, 20, 32, 63, 37, 69, 34, 70, 71));
    EXPECT_THAT(village().CoolTime(), SizeIs(3));

    const std::size_t obstacles = village().obstacles().size();
    model().GetUserData(uid());
    settle();
    // Index 12 skips the twelve requests of the first load. The reload opens with 31 where the
    // login had 17, repeats 38, 18, 59, 70 and 71, and leaves out the other six.
    EXPECT_THAT(typesSince(12), ElementsAre(31, 38, 18, 59, 70, 71));
    // An equal count shows that a reload replaces the obstacles and does not add to them.
    EXPECT_THAT(village().obstacles(), SizeIs(obstacles));
}

TEST_F(Login, TheAccountIsKeptAndNeverLogged) {
    app->setMobileID("secret-device");
    std::string first;
    {
        const LogCapture everything(engine::log::Level::Debug);
        logIn();
        first = uid();
        // The success line proves that the login was captured at all. Without it, an empty log
        // would pass the check for the device id.
        EXPECT_THAT(everything.text(), AllOf(HasSubstr("login completed:success"), Not(HasSubstr("secret-device"))));
    }
    app->setMobileID("another-device");
    logIn();
    // The device id has changed in between, so the same uid can't come from it: the model has to
    // go back to the account it kept.
    EXPECT_EQ(uid(), first);
}

TEST_F(Login, EachWebCodeHasItsDialogAndSomeLetTheLoginGoOn) {
    const std::string notice = R"({"title":"T","prompt":"P","btn":"B","action":"exit"})";
    const struct {
        int code;
        std::string json;
        testing::Matcher<std::string> dialog;
        bool goesOn;
    } cases[]{
        {11, R"({"prompt":"","url":"u"})", dialogWith("TID_KRO_WEBLOGIN_RESULT_VERSION_UPDATE"), true},
        {12, R"({"prompt":"Too old","url":"v"})", AllOf(HasSubstr("Too old"), HasSubstr("forceupdateprompt")), false},
        {13, notice, HasSubstr("(T|P|B|"), true},
        {14, notice, HasSubstr("(T|P|B|"), false},
        {7, "", HasSubstr("(code 7)"), false},
    };
    // With code 11 the prompt is empty and the game's own text steps in, while code 12 shows the
    // server's "Too old". Codes 13 and 14 get the same notice and differ in whether the login goes
    // on. Code 7 brings no JSON and falls back to a dialog that names the code.
    for (const auto& [code, json, dialog, goesOn] : cases) {
        SCOPED_TRACE(code);
        server.setLoginCode(code, json);
        EXPECT_THAT(tryLogin(goesOn), ElementsAre(dialog));
        EXPECT_EQ(village().isDataReady(), goesOn);
    }
    // The codes after 12 bring no url, so the one from code 12 stays.
    EXPECT_EQ(app->updateUrl, "v");

    // Unreadable JSON costs a warning but not the login: the dialog falls back to the game's own
    // text, as with an empty prompt.
    server.setLoginCode(11, "{not json");
    EXPECT_THAT(tryLogin(true), ElementsAre(dialogWith("TID_KRO_WEBLOGIN_RESULT_VERSION_UPDATE")));
    EXPECT_THAT(log.takeWarnings(), ElementsAre(HasSubstr("promptjson")));
}

TEST_F(Login, OnlyKnownDynamicValuesAreTakenAndTheFirstStay) {
    server.setDynamicConfig({{"BarracksBoostMins", 7}, {"Unknown", 1}});
    logIn();
    server.setDynamicConfig({{"BarracksBoostMins", 9}});
    logIn();
    // The second login was offered 9, but the 7 from the first one stays.
    EXPECT_EQ(model().globals().BarracksBoostMins(), 7);
    EXPECT_FALSE(app->HasDyncConfig("Unknown"));
}

TEST_F(Login, EveryFailureOnTheWayEndsInADialog) {
    server.refuseWeb("/uptcfg", 5);
    EXPECT_THAT(tryLogin(false), ElementsAre(AllOf(HasSubstr("(code 5)"), HasSubstr("|exit|"))));
    // A result of 0 that brings no table is reported as -1, so a claimed success without its data
    // stops the login too.
    server.refuseWeb("/uptcfg", 0);
    EXPECT_THAT(tryLogin(false), ElementsAre(HasSubstr("(code -1)"))) << "success without the stones' table";

    server.closeGamePort();
    EXPECT_THAT(tryLogin(true), ElementsAre(dialogWith("TID_ERROR_POP_UP_CONNECTION_FAILED")));
    // The port has to be open again, or the logins below would fail at the connection and show the
    // other dialog.
    server.openGamePort();

    // Result 0 covers a reply that claims success and still can't be used. It has to end in the
    // same dialog as a plain refusal, with no buildings made.
    for (const int result : {3, 0}) {
        server.refuse(FrameType::UserLogin, result);
        EXPECT_THAT(tryLogin(true), ElementsAre(dialogWith("TID_ERROR_POP_UP_LOGIN_FAILED"))) << result;
        EXPECT_THAT(village().buildings(), IsEmpty());
    }
}

TEST_F(Login, AVillageUnderAttackIsTriedAgainEveryTenSeconds) {
    server.refuse(FrameType::UserLogin, 31, 2);
    EXPECT_THAT(tryLogin(true), IsEmpty());
    // The tries fall at about 0, 10 and 20 seconds. After 19 seconds two have gone out and both
    // were refused; the 2 seconds below bring the third, which gets in.
    advance(19s);
    EXPECT_THAT(server.requests(FrameType::UserLogin), SizeIs(2));
    EXPECT_THAT(frontend.loadingDialogs, SizeIs(1));
    EXPECT_LT(loading->progress(), 1);

    advance(2s);
    expectServersVillage();
}

// The server refuses whatever else comes before the login, and the game would take that for being out of step.
TEST_F(Login, WhileTheLoginIsRefusedNothingButTheLoginGoesOut) {
    // Half an hour holds a league and an inbox refresh wherever the count of seconds stands.
    constexpr int kRefusals = 181;
    // The 181 refusals are the first login and 1800 / 10 = 180 retries. The try in the ten seconds
    // after them is the first to be let in.
    server.refuse(FrameType::UserLogin, 31, kRefusals);
    EXPECT_THAT(tryLogin(true), IsEmpty());
    advance(1800s);
    EXPECT_THAT(typesSince(0), AllOf(SizeIs(kRefusals), Each(toNumber(FrameType::UserLogin))));

    advance(10s);
    expectServersVillage();
    advance(60s);
    EXPECT_EQ(server.requests(FrameType::HeartBeat).size(), 1U) << "once in, the timed requests go on";
}

// As before the login, the server refuses all but a login, and the game would take that for being out of step.
TEST_F(Login, AfterALogoutNoTimedRequestGoesOut) {
    logIn();
    model().Logout(2);
    settle();
    // The count below marks where the silence begins, so the logout has to be the last request by
    // then.
    ASSERT_EQ(server.requests().back().type, FrameType::UserLogout);
    const std::size_t sent = server.requests().size();
    advance(1800s);
    EXPECT_THAT(typesSince(sent), IsEmpty());
}

TEST_F(Login, AnUnusableVillageReplyIsReportedAndChangesNothing) {
    logIn();
    const std::size_t buildings = village().buildings().size();

    // One reply has no body and the other a body that is no village. Both carry result 0, yet the
    // dialog gives code -1. Each raises an error event, but a single dialog is expected.
    model().SimulateMessage(replyTo(FrameType::UserData), 0);
    model().SimulateMessage(replyTo(FrameType::UserData), 0, "no village");
    settle();

    EXPECT_THAT(village().buildings(), SizeIs(buildings));
    EXPECT_THAT(frontend.take(NETWORK_MESSAGE_ERROR), SizeIs(2));
    EXPECT_THAT(takeDialogs(), ElementsAre(HasSubstr("Msg:131,Code:-1,Detail:|")));
}

TEST_F(Login, ALostConnectionIsReportedOnce) {
    logIn();
    server.dropConnection();
    runUntil([&] { return app->reloadDialogShown; });
    EXPECT_THAT(takeDialogs(), ElementsAre(dialogWith("TID_ERROR_POP_UP_CONNECTION_LOST")));

    app->reloadDialogShown = false;
    model().SimulateMessage(FrameType::Closed, -1, "again");
    settle();
    // The event goes out for both closings, the real one and the made-up one.
    EXPECT_THAT(frontend.take(NETWORK_CLOSE), SizeIs(2));
}

TEST_F(Login, TheHeartbeatAndTheRefreshesKeepTheirTimesAndASlowLineIsNoticed) {
    logIn();
    advance(120s);
    EXPECT_THAT(server.requests(FrameType::HeartBeat), SizeIs(2));
    EXPECT_THAT(frontend.prompts, IsEmpty());

    // Wherever the count of seconds stands, half an hour holds three league refreshes and one of the inbox.
    const std::size_t leagues = server.requests(FrameType::UserLeague).size();
    const std::size_t inboxes = server.requests(FrameType::UserInbox).size();
    advance(1800s);
    // Heartbeats are counted from the login: (120 + 1800) / 60 = 32. The other two are counted
    // from the figures taken above, as some were sent before.
    EXPECT_THAT(server.requests(FrameType::HeartBeat), SizeIs(32));
    EXPECT_THAT(server.requests(FrameType::UserLeague), SizeIs(leagues + 3));
    EXPECT_THAT(server.requests(FrameType::UserInbox), SizeIs(inboxes + 1));

    // A made-up reply is stamped 0.
    model().SimulateMessage(FrameType::HeartBeat, 0);
    // Measured from a stamp of 0, the reply seems to have taken far too long, which brings up the
    // prompt.
    settle();
    EXPECT_THAT(frontend.prompts, ElementsAre(Utilities::getStringByTID("TID_KRO_NETSPEED_TOOSLOW")));
}

TEST_F(Login, TwentyReloadsLeaveNoMoreThanOne) {
    // The second that passes lets late releases happen, and the recorded messages are dropped so
    // that the test's own records don't add to the counts.
    const auto census = [&] {
        advance(1s);
        frontend.messages.clear();
        return std::tuple(engine::Object::liveCount(), DataTimerManager::sharedInstance()->timerCount(),
                          CMemPool::get_instance()->requestedBytes());
    };
    logInWith([](auto& player) { player.develop(1).troops("Archer", 5).upgrading("Cannon", 1h); });
    const auto afterOne = census();
    // The hour-long upgrade keeps a timer running. With no timers at all, the comparison at the
    // end would say little.
    ASSERT_GT(std::get<1>(afterOne), 0U);

    for (int reload = 0; reload < 20; ++reload) {
        logIn();
        model().GetUserData(uid());
        settle();
    }
    // The first census followed a plain login, so the last one has to as well. Ending on
    // GetUserData would compare two different stages.
    logIn();
    EXPECT_EQ(census(), afterOne);
}

}  // namespace
}  // namespace kro::Testing
