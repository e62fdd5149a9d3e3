#include <csignal>

#include <gmock/gmock.h>

#include "LocalServer/LocalServer.h"
#include "Tests/Support/ChildProcess.h"
#include "Tests/Support/Folders.h"

namespace kro::Testing {
namespace {

TEST(GameProgram, ASecondStartLogsTheSamePlayerInAndSignalsEndItCleanly) {
    const TemporaryFolder folder;
    const Server::LocalServer server({folder.path() / "server", contentFolder()});
    const auto logInAndEnd = [&](int signal) {
        const auto shot = folder.path() / "last.png";
        ChildProcess game("kro", {"--headless", "--verbose", "--size", "330x320", "--data-dir", folder.path(),
                                  "--web-url", server.webUrl(), "--screenshot", shot});
        EXPECT_TRUE(game.readUntil("OnWebLogin code:0"));
        EXPECT_EQ(game.end(signal), 0) << game.lastWords();
        EXPECT_TRUE(std::filesystem::remove(shot));
        return server.lastLogin();
    };

    const std::string player = logInAndEnd(SIGTERM);
    EXPECT_NE(player, "");
    EXPECT_EQ(logInAndEnd(SIGINT), player);
}

TEST(GameProgram, SaysInOneLineWhatIsWrong) {
    const TemporaryFolder folder;
    const std::vector<std::string> mistakes[]{
        {"--content", folder.path()}, {"--size", "wide"}, {"--lang", "XX"}, {"--channel", "none"}};
    for (const auto& arguments : mistakes) {
        ChildProcess game("kro", arguments);
        EXPECT_THAT(game.readLine(), testing::StartsWith("kro: "));
        EXPECT_EQ(game.readLine(), "");
        EXPECT_NE(game.end(0), 0);
    }
}

}  // namespace
}  // namespace kro::Testing
