/*
 * Drives the application state through its own methods and the static callbacks of CSysUtil, then
 * compares the calls that reached the fake Java side. Taking calls from the fake also removes
 * them, so a check sees just what happened since the previous take of that name. Reloads and the
 * dialogs after idling come on a later frame, which is why the tests step the stage between an
 * event and its result.
 */
#include "Around/Bridge/CSysUtil.h"
#include "Engine/Platform/KeyValueStore.h"
#include "Tests/Services/ServicesFixture.h"

namespace kro::Game {
namespace {

using namespace std::chrono_literals;
using namespace testing;
using Around::Jni::CSysUtil;

struct AppState : Testing::ServicesFixture {
    // Counts the dialogs recorded since the last take, not just the one this loss may open, so a
    // caller takes earlier ones first. Zero means that the loss was absorbed by a question or
    // reload already under way.
    std::size_t dialogsOpenedByLosingTheConnection() {
        app.OnNetworkClose(-1, "gone");
        return fake.takeCalls("showDialog").size();
    }
};

TEST_F(AppState, OneReloadDialogLeadsToOneReloadOnTheNextFrame) {
    app.OnNetworkClose(-1, "gone");
    const auto opened = fake.takeCalls("showDialog");
    ASSERT_THAT(opened, SizeIs(1));
    // Turned down or dismissed, it asks again: the connection is gone all the same.
    for (const int answer : {2, 0, -1}) {
        CSysUtil::OnDialogButton("reload", answer);
        EXPECT_EQ(fake.takeCalls("showDialog"), opened) << answer;
    }
    EXPECT_EQ(dialogsOpenedByLosingTheConnection(), 0u);

    // Button 1 accepts, but the reload waits for the next frame. The direct ReloadGameScene call
    // below comes while that reload is running and must not start a second one.
    CSysUtil::OnDialogButton("reload", 1);
    EXPECT_THAT(fake.takeCalls("startReload"), IsEmpty());
    stage.frames(3);
    app.ReloadGameScene();
    EXPECT_THAT(fake.takeCalls("startReload"), SizeIs(1));
    EXPECT_EQ(dialogsOpenedByLosingTheConnection(), 0u);
    // An answer that arrives late, during the reload, no longer brings the question back as it did
    // in the loop above.
    CSysUtil::OnDialogButton("reload", 2);
    EXPECT_THAT(fake.takeCalls("showDialog"), IsEmpty());

    // Finishing the reload arms the question again, so the next loss opens one dialog.
    app.onReloadFinished();
    EXPECT_EQ(dialogsOpenedByLosingTheConnection(), 1u);
}

TEST_F(AppState, OnlyAFailureOfTheNewModelEndsAReload) {
    app.ReloadGameScene();
    app.onReloadModelCreated();
    // Idling while the new model loads is ignored even after two frames, whereas the lost
    // connection below does open the dialog.
    CSysUtil::OnUserInteractionTimeout();
    stage.frames(2);
    EXPECT_THAT(fake.takeCalls("showDialog"), IsEmpty());

    EXPECT_EQ(dialogsOpenedByLosingTheConnection(), 1u);
    CSysUtil::OnDialogButton("reload", 1);
    stage.frame();
    // Two, because the start from the first ReloadGameScene was not taken before: one from there
    // and one from the accepted dialog.
    EXPECT_THAT(fake.takeCalls("startReload"), SizeIs(2));
}

TEST_F(AppState, IdlingLogsOutAndAsksOnlyInTheForeground) {
    app.onEnterBackground();
    CSysUtil::OnUserInteractionTimeout();
    stage.frame();
    EXPECT_THAT(fake.takeCalls("logOut"), ElementsAre("logOut(2)"));
    EXPECT_THAT(fake.takeCalls("showDialog"), IsEmpty());

    app.onEnterForeground();
    CSysUtil::OnUserInteractionTimeout();
    stage.frame();
    // Exactly one dialog, although the idle logout in the background and the timeout in the
    // foreground both give a reason to ask.
    EXPECT_THAT(fake.takeCalls("showDialog"), ElementsAre(EndsWith("|null|null|reload|1)")));
}

TEST_F(AppState, AReturnAfterAnIdleLogoutAsksForTheReload) {
    // In this order: one that asks leaves its dialog open, and a restart forgets the logout.
    const struct {
        // Whether the idle timeout strikes while the app is in the background.
        bool idled;
        std::chrono::seconds away;
        bool asks;
    } cases[]{{false, 10s, false}, {true, 301s, false}, {false, 10s, false}, {true, 10s, true}};
    // State carries over from case to case. The 301 s absence is past the 300 s limit and restarts
    // the app, so the third case, 10 s without idling, shows that the logout of the second is not
    // remembered.
    for (const auto& [idled, away, asks] : cases) {
        app.onEnterBackground();
        if (idled)
            CSysUtil::OnUserInteractionTimeout();
        stage.frame();
        EXPECT_THAT(fake.takeCalls("showDialog"), IsEmpty());
        engine::Clock::setCalendar(engine::Clock::calendar() + away);
        app.onEnterForeground();
        EXPECT_THAT(fake.takeCalls("showDialog"), IsEmpty()) << "on the next frame";
        stage.frame();
        EXPECT_THAT(fake.takeCalls("showDialog"), AllOf(SizeIs(asks ? 1 : 0), Each(EndsWith("|null|null|reload|1)"))))
            << idled << " " << away.count();
    }
}

TEST_F(AppState, TimeAwayIsCaughtUpOrRestartsTheApp) {
    // 300 s is the last absence that is caught up, and 301 s restarts. A calendar set back by 50 s
    // counts as no time away, not as a negative one.
    const std::pair<std::chrono::seconds, const char*> cases[]{
        {300s, "catchUpTimers(300)"}, {301s, "Reload()"}, {-50s, "catchUpTimers(0)"}};
    for (const auto& [away, outcome] : cases) {
        app.onEnterBackground();
        engine::Clock::setCalendar(engine::Clock::calendar() + away);
        app.onEnterForeground();
        // The analytics events are dropped first, since the next line compares all the calls that
        // are left.
        fake.takeCalls("TCAgentEvent");
        EXPECT_THAT(fake.takeCalls(), ElementsAre(outcome));
    }
}

TEST_F(AppState, DialogButtonsActByTheirIdAlone) {
    const struct {
        const char* id;
        int button;
        std::vector<std::string> calls;
        bool quits;
    } cases[]{
        {"updateprompt", 1, {}, false},
        {"updateprompt", 2, {"lanuchBrowser(store://kro)"}, true},
        {"forceupdateprompt", 1, {"lanuchBrowser(store://kro)"}, true},
        {"exit", 1, {}, true},
        {"restart", 1, {"Reload()"}, false},
        {"other", 1, {}, false},
    };
    app.updateUrl = "store://kro";
    for (const auto& each : cases) {
        // An ended director would stay ended and make the later cases seem to quit.
        engine::Director::shared().reset();
        app.ShowPromptDlg("title", "text", "button", each.id);
        // Drops the call that showed the prompt, so that only the effects of the button are
        // compared.
        fake.takeCalls();
        CSysUtil::OnDialogButton(each.id, each.button);
        stage.frame();
        EXPECT_EQ(fake.takeCalls(), each.calls) << each.id;
        EXPECT_EQ(engine::Director::shared().hasEnded(), each.quits) << each.id;
    }
}

TEST_F(AppState, TheAccountAndTheLanguageComeFromTheStore) {
    std::string id = "untouched";
    int platform = 7, saved = 7;
    EXPECT_FALSE(app.GetLocalAccount(id, platform, saved));
    // Without a stored account the id is left alone, but both numbers are reset from 7 to 0.
    EXPECT_THAT(std::tie(id, platform, saved), FieldsAre("untouched", 0, 0));
    app.SetLocalAccountWithDeviceID();
    EXPECT_TRUE(app.GetLocalAccount(id, platform, saved));
    EXPECT_THAT(std::tie(id, platform, saved), FieldsAre(kDeviceId, 0, engine::Clock::calendarSeconds()));

    // A new AppGlobal is made for each reading, so the answer cannot come from a value held in
    // app. A language that was set wins over the one in the metadata, and CN is used when there is
    // neither.
    EXPECT_EQ(AppGlobal(fake).getLanguage(), "CN");
    fake.answers["getApplicationMetaData"] = "RU";
    EXPECT_EQ(AppGlobal(fake).getLanguage(), "RU");
    app.setLanguage("EN");
    EXPECT_EQ(AppGlobal(fake).getLanguage(), "EN");
}

TEST_F(AppState, ADynamicSettingKeepsItsFirstValue) {
    EXPECT_EQ(app.DyncConfig_NewUserStatPoint(), 0);
    app.AddDyncConfig("NewUserStatPoint", 2);
    // The second value is ignored: the setting stays 2. Before the first one it reads 0.
    app.AddDyncConfig("NewUserStatPoint", 1);
    EXPECT_EQ(app.DyncConfig_NewUserStatPoint(), 2);
}

TEST_F(AppState, AScreenShotIsAJpegInTheWritableFolder) {
    ASSERT_TRUE(app.ScreenShoot("shot.jpg"));
    // FF D8 are the two bytes that begin a JPEG file.
    EXPECT_THAT(engine::files::read((data.path() / "shot.jpg").string()), Optional(StartsWith("\xFF\xD8")));
}

}  // namespace
}  // namespace kro::Game
