/*
 * Checks that the desktop answers the calls which the game makes to Java. While a JavaSide lives,
 * the static functions of CSysUtil and the shared DeviceHelper reach it, and what it keeps goes to
 * the writable folder. Tests therefore end one JavaSide and start another on the same folder to
 * see what lasts. Callbacks are set through static functions too, so the fixture clears them after
 * each test.
 */
#include <cstdlib>

#include <gmock/gmock.h>

#include "Around/Bridge/CSysUtil.h"
#include "Around/Bridge/DeviceHelper.h"
#include "Desktop/Host/JavaSide.h"
#include "Engine/Platform/Files.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/Stage.h"

namespace kro::Desktop {
namespace {

using namespace std::chrono_literals;
using namespace testing;
using Game::Around::Jni::CSysUtil;

struct DesktopJava : Test {
    // Runs once the members exist, so each test starts with a folder of its own.
    DesktopJava() { engine::files::setWritableFolder(data.path().string()); }
    ~DesktopJava() override { CSysUtil::clearCallbacks(); }

    Testing::Stage stage{Testing::Stage::kDefaultSize, Testing::Stage::Launch::ByTest};
    Testing::TemporaryFolder data;
};

TEST_F(DesktopJava, TheDeviceIdBelongsToTheDataFolderAndIsNeverLogged) {
    const Testing::LogCapture log(engine::log::Level::Debug);
    // The JavaSide ends with each call, so an equal id on the second call can only have come from
    // outside that object.
    const auto idOfNewStart = [] {
        const JavaSide java({});
        std::string id;
        EXPECT_TRUE(CSysUtil::GetMobileID(id));
        return id;
    };
    const std::string id = idOfNewStart();
    EXPECT_EQ(idOfNewStart(), id);

    const Testing::TemporaryFolder other;
    engine::files::setWritableFolder(other.path().string());
    EXPECT_NE(idOfNewStart(), id);
    // The capture began before the first start and takes debug lines too, so this covers all three
    // starts.
    EXPECT_THAT(log.text(), Not(HasSubstr(id)));
}

TEST_F(DesktopJava, OneTableOfMetaDataServesBothGetters) {
    const JavaSide java({.language = "RU", .channel = "KRO_CHANNEL_WDJ"});
    std::string language;
    CSysUtil::GetApplicationMetaData("DEFAULT_LANG", language);
    EXPECT_EQ(language, "RU");
    EXPECT_EQ(DeviceHelper::shared()->getMetaData("KRO_CHANNEL"), "KRO_CHANNEL_WDJ");
    EXPECT_EQ(DeviceHelper::shared()->getMetaData("SPECIAL_ICON"), "");
}

TEST_F(DesktopJava, TheDeviceIsThisMachineAndItsValuesAreKeptInTheDataFolder) {
    const char* const before = std::getenv("LC_ALL");
    // A copy, since the setenv below may invalidate the pointer that getenv returned.
    const std::string kept = before ? before : "";
    // Encoding and modifier must both be cut off, leaving "pt" and "BR".
    setenv("LC_ALL", "pt_BR.UTF-8@euro", /*overwrite=*/1);
    DeviceHelper& device = *DeviceHelper::shared();
    {
        const JavaSide java({});
        EXPECT_EQ(device.getVersionCode(), 1);
        EXPECT_EQ(device.isWifiEnabled(), 1);
        EXPECT_EQ(device.getLanguage(), "pt");
        EXPECT_EQ(device.getCountry(), "BR");
        EXPECT_NE(device.getDeviceVersion(), "");
        EXPECT_EQ(device.getDeviceName(), "desktop");
        // As Java's form encoding.
        EXPECT_EQ(device.URLEncode("a b&c/\u00fc*~"), "a+b%26c%2F%C3%BC*%7E");
        EXPECT_EQ(device.URLDecode("a+b%26c%2f%C3%BC*%7E"), "a b&c/\u00fc*~");
        // An escape cut short, digits that are not hexadecimal, and a sign that a lenient number
        // parser would accept.
        for (const char* broken : {"100%", "%2", "%zz", "%-1"})
            EXPECT_EQ(device.URLDecode(broken), "") << broken;
        device.setValue("coins", "12");
    }
    kept.empty() ? unsetenv("LC_ALL") : setenv("LC_ALL", kept.c_str(), /*overwrite=*/1);

    // The first JavaSide ended with the block above, so "coins" has to come back from the data
    // folder.
    const JavaSide again({});
    EXPECT_EQ(device.getValue("coins"), "12");
    EXPECT_EQ(device.getValue("gems"), "");
}

TEST_F(DesktopJava, ADialogShowsWithoutASceneClosesOnlyByAButtonAndAnswersBetweenFrames) {
    JavaSide java({});
    std::vector<std::string> answers;
    CSysUtil::SetOnDialogButton(
        [&](std::string_view id, int button) { answers.push_back(engine::concat(id, button)); });
    CSysUtil::ShowDialog("Title", "Message", "Later", "Now", {}, "update", /*cancelable=*/true);
    stage.frame();
    const engine::Point centre = Testing::Stage::kDefaultSize.center();
    EXPECT_NE(stage.pixel(centre + engine::Point{250, 0}), stage.pixel({5, 5}));

    // Neither a tap beside the dialog nor the back key closes it, although it was shown as
    // cancelable.
    stage.tap({5, 5});
    stage.pressBack();
    ASSERT_TRUE(java.dialog());
    stage.tap(centre + engine::Point{120, -52});
    EXPECT_FALSE(java.dialog());
    // The tap closes the dialog at once, but the answer waits for the next frame: the id "update"
    // followed by button 2.
    EXPECT_THAT(answers, IsEmpty());
    stage.frame();
    EXPECT_THAT(answers, ElementsAre("update2"));
}

TEST_F(DesktopJava, TimesOutOnceAfterTheLastInput) {
    JavaSide java({.idleTimeout = 10s});
    int timeouts = 0;
    CSysUtil::SetOnUserInteractionTimeout([&] { ++timeouts; });
    const auto idle = [&](double seconds) {
        stage.frameOf(seconds);
        java.update();
        stage.frame();
        return timeouts;
    };
    // 9 seconds stay below the limit of 10. Input restarts the count, so the next 9 do not fire
    // although 18 have passed; 2 more make 11 and fire. The last 60 show that it does not fire
    // again without new input.
    EXPECT_EQ(idle(9), 0);
    java.onUserInput();
    EXPECT_EQ(idle(9), 0);
    EXPECT_EQ(idle(2), 1);
    EXPECT_EQ(idle(60), 1);
}

TEST_F(DesktopJava, TheBrowserRefusesWhatIsNoWebAddress) {
    const JavaSide java({});
    Testing::LogCapture log;
    for (const char* address : {"file:///etc/passwd", "/bin/sh", "--help"}) {
        CSysUtil::LanuchBrowser(address);
        // Taking the warnings empties the capture, so each address must give exactly one of its
        // own.
        EXPECT_THAT(log.takeWarnings(), ElementsAre(HasSubstr("only http and https")));
    }
}

}  // namespace
}  // namespace kro::Desktop
