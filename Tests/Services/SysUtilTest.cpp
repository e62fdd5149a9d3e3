/*
 * Exercises the bridge to Java in both directions: requests go out to the fake, which answers from
 * a table and records them, and the On... callbacks are called as Java would call them. The last
 * test needs no fixture, because it crashes a child process on purpose.
 */
#include <csignal>

#include "Around/Bridge/CSysUtil.h"
#include "Around/Bridge/DeviceHelper.h"
#include "Around/Bridge/TCAgentHelper.h"
#include "Tests/Services/ServicesFixture.h"

namespace kro::Game::Around::Jni {
namespace {

using namespace testing;
using SystemBridge = Testing::ServicesFixture;

TEST_F(SystemBridge, AnIdentityNeedsThreeCharacters) {
    std::string imsi = "before";
    fake.answers["getIMSI"] = "ab";
    EXPECT_FALSE(CSysUtil::GetIMSI(imsi));
    // A refused identity leaves the caller's string as it was.
    EXPECT_EQ(imsi, "before");
    fake.answers["getIMSI"] = "abc";
    EXPECT_TRUE(CSysUtil::GetIMSI(imsi));
    EXPECT_THAT(fake.takeCalls("TCAgent"),
                ElementsAre("TCAgentEvent(Sys_GetIMSI|Fail)", "TCAgentEvent(Sys_GetIMSI|Success)"));
}

TEST_F(SystemBridge, APhotoIsCroppedAndThenDeletedEvenWhenCroppingFails) {
    // Joining an empty name gives the path a trailing separator.
    fake.answers["getExternalStorageDirectory"] = data.path() / "";
    ASSERT_TRUE(CSysUtil::PickImageFromCamera());
    // Plays the camera's part by writing the photo that the callbacks below report.
    const auto photo = data.write(engine::concat("vcamera_", engine::Clock::calendarSeconds(), ".jpg"), "photo");

    // A result of -1 starts no cropping; 0 does.
    CSysUtil::OnPickImageFromCamera(-1, photo.c_str());
    EXPECT_THAT(fake.takeCalls("cropImage"), IsEmpty());
    CSysUtil::OnPickImageFromCamera(0, photo.c_str());
    EXPECT_THAT(fake.takeCalls("cropImage"), ElementsAre(EndsWith("/camera.jpg)")));
    // The failed crop passes no path, so the bridge has to remember which photo to delete.
    CSysUtil::OnCropImage(1, nullptr);
    EXPECT_FALSE(exists(photo));
}

TEST_F(SystemBridge, FilesGoWhereTheyAreAskedToAndComeBack) {
    std::string path = "a/b/number";
    ASSERT_TRUE(CSysUtil::GetWritableFile(path, /*external=*/true));
    EXPECT_EQ(path, data.path() / "a/b/number");

    int number = 0;
    EXPECT_TRUE(CSysUtil::WriteDataToFile(path, "ab"));
    // Two bytes of text are not accepted as a number.
    EXPECT_FALSE(CSysUtil::ReadIntFromFile(path, number));
    // The bytes appended after the number do not disturb reading it back as -5.
    EXPECT_TRUE(CSysUtil::WriteIntToFile(path, -5) && CSysUtil::AppendDataToFile("a/b/number", "rest", 4));
    EXPECT_TRUE(CSysUtil::ReadIntFromFile(path, number));
    EXPECT_EQ(number, -5);
    // A folder cannot be made beneath a regular file.
    EXPECT_EQ(CSysUtil::CreateDirectoryEx(path + "/below-a-file"), -1);
}

TEST_F(SystemBridge, JavaIsNotAskedTwiceNorGivenOverlongValues) {
    fake.answers.insert({{"getVersionCode", 0}, {"getCountry", "FI"}});
    for (int round = 0; round < 2; ++round) {
        CSysUtil::EnableStat();
        DeviceHelper::shared()->getCountry();
        DeviceHelper::shared()->getVersionCode();
    }
    // In two rounds the statistics are enabled once and the country is asked for once. The version
    // code is asked for twice, because an answer of 0 is not kept.
    EXPECT_THAT(fake.takeCalls(), ElementsAre("enableStat(1)", "getCountry()", "getVersionCode()", "getVersionCode()"));

    TCAgentHelper values;
    // Keys and values may have at most 63 characters: this record is kept, and the two below, with
    // 64 in the key or the value, are dropped.
    values.AddInt(std::string(63, 'k'), 1);
    values.AddFloat(std::string(64, 'k'), 1);
    values.AddString("k", std::string(64, 'v'));
    EXPECT_THAT(values.values().records, SizeIs(1));
}

TEST(SystemBridgeDeathTest, ACrashIsReportedAndHandedToTheEarlierHandler) {
    const auto crash = [] {
        // Installed before CrashHandlerSetup, so that it is the earlier handler to which the crash
        // is passed on. Exit code 7 proves that it ran, since the default action would end the
        // process by the signal instead.
        std::signal(SIGPIPE, [](int) { std::_Exit(7); });
        CSysUtil::CrashHandlerSetup();
        std::raise(SIGPIPE);
    };
    // The text is matched against the child's standard error, which shows that the report was made
    // before the exit.
    EXPECT_EXIT(crash(), ExitedWithCode(7), "call nativeCrashed return");
}

}  // namespace
}  // namespace kro::Game::Around::Jni
