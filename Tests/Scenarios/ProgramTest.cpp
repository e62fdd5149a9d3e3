#include <csignal>
#include <cstdlib>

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

TEST(GameProgram, SaysInOneLineWhichOptionIsWrongAndHow) {
    // As on a machine with no display, where only a game with --headless comes up.
    for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
        unsetenv(display);
    const TemporaryFolder folder;
    const std::string file = folder.write("file", "").string();
    const struct {
        std::vector<std::string> arguments;
        std::string line;  // A regular expression.
    } mistakes[]{
        {{"--content", folder.path()}, "kro: --content: no game content in " + folder.path().string()},
        {{"--size", "wide"}, "kro: --size takes WxH, .*"},
        {{"--lang", "XX"}, "kro: --lang: XX .*"},
        {{"--channel", "none"}, "kro: --channel: none .*"},
        {{"--data-dir", file, "--headless"}, "kro: --data-dir: cannot use " + file + ": Not a directory"},
        // Its picture would be lost only once the game ends.
        {{"--screenshot", file + "/shot.png", "--data-dir", folder.path(), "--headless"},
         "kro: --screenshot: no folder " + file},
        {{"--data-dir", folder.path()}, "kro: cannot open the display; kro --headless runs without one"},
        {{"--quit-after", "-5"}, "kro: --quit-after: -5 is not a number of seconds, 0 or more"},
        {{"--quit-after", "soon"}, "kro: --quit-after: soon is not a number of seconds, 0 or more"},
        // Taken, these would start a game that never reaches its server.
        {{"--web-url", "notaurl", "--headless", "--quit-after", "3"},
         "kro: --web-url: notaurl is not a web address such as http://127.0.0.1:8780"},
        {{"--web-url", "ftp://127.0.0.1", "--headless", "--quit-after", "3"},
         "kro: --web-url: ftp://127.0.0.1 is not a web address .*"},
    };
    for (const auto& [arguments, line] : mistakes) {
        ChildProcess game("kro", arguments);
        EXPECT_THAT(game.readLine(), testing::MatchesRegex(line));
        EXPECT_EQ(game.readLine(), "");
        EXPECT_NE(game.end(0), 0) << arguments.front();
    }
}

}  // namespace
}  // namespace kro::Testing
