/*
 * Plays the client's start from launch through login and loading screen to the village, and the
 * reload that leads back there after a failure. A scenario prepares the server or the options,
 * launches, lets game time pass until a condition holds, and then reads the scene, the native
 * dialog or the log. That order matters, because the server's settings decide how the login goes.
 * Scenarios that reach the village share one closing check that it stands on the map with its
 * player online. The last test needs no running game and checks only the labels of load times.
 */
#include <future>

#include <SDL.h>

#include "Around/AppGlobal.h"
#include "Around/Bridge/CSysUtil.h"
#include "Desktop/Window.h"
#include "Engine/Platform/Audio.h"
#include "KroFramework/Utilities/Texts.h"
#include "LoadingScene.h"
#include "Model/Net/FrameType.h"
#include "NativeEntry.h"
#include "ReloadingScene.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/Layers/BackgroundLayer.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UI/Home/CCWarningAttackDlg.h"
#include "Tests/Net/Loopback.h"
#include "Tests/Support/GameDriver.h"

namespace kro::Testing {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using Game::GameScene;

class Startup : public Scenario {
protected:
    // Compares the buildings on the playground with those in the model, so one missing on either
    // side shows. The ASSERT leaves only this helper, not the calling test, but it keeps the next
    // line from asking for a scene while no game is running.
    void expectVillageOnTheMap() {
        ASSERT_TRUE(game.isInGame());
        EXPECT_EQ(GameScene::currentScene()->playground()->buildings().size(), game.village().buildings().size());
        EXPECT_TRUE(game.server.isOnline(game.uid()));
    }

    // The preparation has to be in place before the launch, as the player is made during the login
    // that follows.
    void launchPastTheGuide() {
        game.server.prepareNewPlayers([](auto& player) { player.skipGuide(); });
        game.launch();
    }

    // Returns as soon as some dialog has an id, without looking at which one; the callers compare
    // or answer the id themselves.
    void waitForNativeDialog() {
        game.waitFor([&] { return !game.nativeDialog().empty(); });
    }
};

TEST_F(Startup, TheSplashAndTheBarLeadToTheVillage) {
    launchPastTheGuide();
    // The splash is timed from the moment the server counts the player as online. The uid can
    // still be empty here, so it is tested before the server is asked about it.
    game.waitFor([&] { return !game.uid().empty() && game.server.isOnline(game.uid()); });
    // With the back key pressed in between, 1 s and 2.5 s make 3.5 s without the loading text; the
    // 800 ms after that must bring it.
    game.advance(1s, 250ms).screenshot("splash").pressBack().advance(2500ms, 250ms);
    EXPECT_FALSE(game.showsText("Loading"));

    game.advance(800ms).screenshot("loading");
    EXPECT_TRUE(game.showsText("Loading"));
    EXPECT_THAT(engine::Audio::shared().lastEffect(), testing::HasSubstr("loading_screen_jingle"));

    // A surface that is made again does not launch the game again.
    const auto* layer = game.find<Game::LoadingScene>();
    // The layer is compared by address and never dereferenced: a second launch would put another
    // LoadingScene in its place.
    Game::Native::init({640, 480});
    EXPECT_EQ(game.frames(1).find<Game::LoadingScene>(), layer);

    game.waitForVillage().screenshot("village");
    expectVillageOnTheMap();
}

TEST_F(Startup, ReloadingBringsTheVillageBackOnceTheGamePortIsOpen) {
    game.start();
    // Kept to show that the reload logs the same player in again and does not create a new one.
    const std::string uid = game.uid();
    // With the port closed, the first reload gets no further than ReloadingScene and asks again.
    // Only the second answer, given with the port open, can reach the village.
    game.server.closeGamePort();
    game.answerNativeDialog("reload");
    waitForNativeDialog();
    EXPECT_TRUE(game.find<Game::ReloadingScene>());

    game.server.openGamePort();
    game.answerNativeDialog("reload").waitForVillage();
    expectVillageOnTheMap();
    EXPECT_EQ(game.uid(), uid);
}

TEST_F(Startup, AFrameTooLongForTheStreamEndsTheConnectionAndTheReloadPlaysOn) {
    game.start();
    // A game server of the test's own, which writes what a relayed payload could hold: a header announcing more than a
    // frame may carry, and then what reads as a frame of the server's.
    Loopback forger;
    forger.listen();
    // Off while the client talks to the forger and not to game.server, and on again before the
    // reload returns to that server.
    game.waitsForServers = false;
    game.model().Connect("127.0.0.1", forger.port());
    forger.accept();
    // The read blocks until the client sends its login, and the client gets to run only while
    // waitFor drives it on this thread. The async policy is needed too: a deferred future would
    // never report ready to the zero-length wait below.
    auto login = std::async(std::launch::async, [&] { return forger.read(); });
    game.waitFor([&] { return login.wait_for(0s) == std::future_status::ready; });
    ASSERT_EQ(login.get().type, FrameType::UserLogin);

    ResSystemBroadcast forged;
    forged.set_message("forged");
    KROMessage envelope;
    envelope.mutable_head()->set_version(0);
    envelope.mutable_head()->set_sequence(0);
    envelope.mutable_head()->set_timestamp(0);
    envelope.set_body(forged.SerializeAsString());
    // The s suffix keeps the zero bytes, where a plain literal would end at the first one. The
    // length is 0x00100000, the 1048576 bytes named in the expected warning. The valid frame
    // behind it must not be delivered, since the connection ends at the header.
    forger.write("\x00\x10\x00\x00\x00\x00\x03\xE8"s +
                 Net::encodeFrame(FrameType::SystemBroadcast, envelope.SerializeAsString()));
    waitForNativeDialog();
    game.waitsForServers = true;
    EXPECT_EQ(game.nativeDialog(), "reload");
    EXPECT_THAT(game.takeWarnings(), testing::ElementsAre(testing::HasSubstr("announces 1048576 bytes")));
    game.screenshot("forged-frame-reload");

    game.answerNativeDialog("reload").waitForVillage();
    expectVillageOnTheMap();
    const std::string log = game.log.text();
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("OnMessage (1000)")));
    int closings = 0;
    // Each search resumes one character past the last hit, so every closing in the log is counted;
    // one bad header may close the connection only once.
    for (auto at = log.find("OnNetworkClose"); at != std::string::npos; at = log.find("OnNetworkClose", at + 1))
        ++closings;
    EXPECT_EQ(closings, 1);
    // A genuine broadcast does leave the line that was absent above, which proves that its absence
    // meant something.
    game.server.broadcast("after");
    game.roundTrip();
    EXPECT_THAT(game.log.text(), testing::HasSubstr("OnMessage (1000)"));
}

TEST_F(Startup, ALostConnectionAsksForTheReloadUntilThePlayerTakesIt) {
    game.start();
    game.server.dropConnection(game.uid());
    // Neither of these answers starts the reload, so the same dialog must be up again after each;
    // only the default answer below goes through.
    for (const int dismissal : {2, 0}) {
        game.answerNativeDialog("reload", dismissal);
        EXPECT_EQ(game.nativeDialog(), "reload") << dismissal;
    }
    game.screenshot("reload-asked-again");
    game.answerNativeDialog("reload").waitForVillage();
    expectVillageOnTheMap();
}

TEST_F(Startup, APlayerWhoIdledIsToldSoAndReloadsIntoTheVillage) {
    game.start();
    // Logged out in the background, he is told on his return, before anything he does can be refused.
    for (const bool away : {false, true}) {
        if (away) {
            Game::Native::pause();
            game.stage.frameOf(30);
        }
        // The timeout is called directly, so no idle time has to pass. On the second pass it falls
        // between pause and resume, and the dialog has to hold back until the resume.
        Game::Around::Jni::CSysUtil::OnUserInteractionTimeout();
        if (away) {
            game.stage.frameOf(30);
            EXPECT_EQ(game.nativeDialog(), "");
            Game::Native::resume();
        }
        game.frames(1);
        // An ASSERT, because the next lines dereference the dialog.
        ASSERT_EQ(game.nativeDialog(), "reload") << away;
        const auto& asked = game.host().java().dialog()->request();
        EXPECT_EQ(asked.title, Utilities::getStringByTID("TID_ERROR_POP_UP_AUTO_DISCONNECTED_TITLE")) << away;
        EXPECT_EQ(asked.message, Utilities::getStringByTID("TID_ERROR_POP_UP_AUTO_DISCONNECTED")) << away;
        game.screenshot(away ? "idled-away" : "idled");
        game.answerNativeDialog("reload").waitForVillage();
        expectVillageOnTheMap();
    }
}

TEST_F(Startup, AReloadDuringTheFirstLoadWaitsForTheResources) {
    game.server.closeGamePort();
    launchPastTheGuide();
    // The answer comes while the first load is still running. Three frames later LoadingScene must
    // still be there; ReloadingScene replaces it only when the load is through, and then asks
    // again because the port is still closed.
    game.answerNativeDialog("reload").frames(3);
    EXPECT_TRUE(game.find<Game::LoadingScene>());

    game.runUntil([&] { return game.find<Game::ReloadingScene>() != nullptr; }, 60s, 250ms);
    waitForNativeDialog();
    game.server.openGamePort();
    game.answerNativeDialog("reload").waitForVillage();
    expectVillageOnTheMap();
}

TEST_F(Startup, ALoginRefusedDuringARaidWarnsOnTheLoadingScreenAndTriesAgain) {
    constexpr int kUnderAttack = 31;
    // Two refusals make the third login the one that passes, hence the 3 requests counted at the
    // end.
    game.server.refuse(FrameType::UserLogin, kUnderAttack, /*times=*/2);
    launchPastTheGuide();
    game.runUntil([&] { return game.find<Game::UI::CCWarningAttackDlg>() != nullptr; }, 30s, 100ms);
    auto* warning = game.find<Game::UI::CCWarningAttackDlg>();
    EXPECT_EQ(warning->getParent(), game.find<Game::LoadingScene>());
    game.runUntil([&] { return game.showsText("Loading"); }, 10s, 100ms).advance(1s).screenshot("under-attack");

    // The second refusal, ten seconds on, leaves the one warning up; the third login gets in.
    game.runUntil([&] { return game.server.requests(FrameType::UserLogin).size() == 2; }, 15s, 100ms).advance(1s);
    // Equality with a vector of one pointer checks both that there is a single warning and that it
    // is the first one, not a replacement.
    EXPECT_EQ(game.findAll<Game::UI::CCWarningAttackDlg>(), std::vector{warning});
    EXPECT_FALSE(game.isInGame());
    game.runUntil([&] { return game.isInGame(); }, 15s, 100ms).waitForVillage();
    expectVillageOnTheMap();
    EXPECT_EQ(game.server.requests(FrameType::UserLogin).size(), 3U);
}

TEST_F(Startup, ADeadWebServerOffersToQuit) {
    game.options.webUrl = "http://127.0.0.1:1";
    game.launch().answerNativeDialog("exit").frames(1);
    EXPECT_TRUE(engine::Director::shared().hasEnded());
    game.takeWarnings();
}

TEST_F(Startup, TheLoginCodesOpenTheirDialogs) {
    const std::pair<int, std::string> dialogs[]{
        {11, "updateprompt"}, {12, "forceupdateprompt"}, {13, ""}, {14, "exit"}};
    for (const auto& [code, id] : dialogs) {
        game.server.setLoginCode(code);
        game.launch().runUntil([&] { return game.host().java().dialog() != nullptr; });
        EXPECT_EQ(game.nativeDialog(), id) << code;
        // Taken away by hand, or the next round's wait for a dialog would be met at once by this
        // one.
        game.host().java().dialog()->removeFromParent();
    }
}

// The limit is inclusive: exactly 300 s only moves the timers on, so 3600 s left become about
// 3300, while one millisecond more asks for a restart. The tolerance of 1 allows for whole
// seconds.
TEST_F(Startup, FiveMinutesAwayAdvanceTheTimersAndMoreRestartTheApp) {
    game.start([](auto& player) { player.upgrading("Gold Mine", 1h); });
    const int before = game.building("Gold Mine").UpdateRemainTime();
    game.stayAway(300s);
    EXPECT_NEAR(game.building("Gold Mine").UpdateRemainTime(), before - 300, 1);
    EXPECT_FALSE(game.host().java().restartRequested());

    game.stayAway(300s + 1ms);
    EXPECT_TRUE(game.host().java().restartRequested());
}

TEST_F(Startup, TheMouseWheelZooms) {
    // Sends the notches through SDL's own event queue, gives the zoom a second to settle and
    // returns the scale it reached.
    const auto zoomAfter = [&](int notches) {
        SDL_Event event{.wheel = {.type = SDL_MOUSEWHEEL, .y = notches}};
        SDL_PushEvent(&event);
        game.stage.window().pumpEvents();
        game.advance(1s, 100ms);
        return GameScene::currentScene()->background()->getScale();
    };
    game.start().advance(3s, 100ms);
    const float far = zoomAfter(-2);
    const float near = zoomAfter(1);
    // A notch is a factor, not a fixed step: one inwards multiplies the scale by 1.15, and one
    // outwards divides it again, which leads back to far.
    EXPECT_NEAR(near / far, 1.15f, 0.01f);
    EXPECT_NEAR(zoomAfter(-1), far, 0.01f);
}

TEST(LoadTimes, FallIntoBucketsOfWholeSeconds) {
    // A bucket includes its lower bound and drops the fraction: 5 falls into 5-6s, 14.9 into
    // 14-15s, and 15 already into the open last one.
    const std::pair<float, std::string> buckets[]{{4.99f, "<5s"}, {5, "5-6s"}, {14.9f, "14-15s"}, {15, ">=15s"}};
    for (const auto& [seconds, label] : buckets)
        EXPECT_EQ(Game::LoadingScene::timeBucket(seconds, 5, 15), label);
}

}  // namespace
}  // namespace kro::Testing
