/*
 * Runs the kro program as a child process and judges it from outside, by the lines it prints, its
 * exit status and the files it leaves. One test starts it twice on the same data folder against a
 * server living in the test, and expects the same player both times. The other hands it wrong
 * options, one set after another, and expects one line of complaint and a failing status.
 */
#include <csignal>

#include <gmock/gmock.h>

#include "LocalServer/LocalServer.h"
#include "Tests/Support/ChildProcess.h"
#include "Tests/Support/Folders.h"

namespace kro::Testing {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

TEST(GameProgram, ASecondStartLogsTheSamePlayerInAndSignalsEndItCleanly) {
    const TemporaryFolder folder;
    const Server::LocalServer server({folder.path() / "server", contentFolder()});
    const auto logInAndEnd = [&](int signal) {
        const auto shot = folder.path() / "last.png";
        // The time limit of 1000 seconds is only a backstop, since a signal is meant to end the
        // run long before. Its spelling also shows that a number with an exponent is accepted.
        ChildProcess game("kro", {"--headless", "--verbose", "--size", "330x320", "--data-dir", folder.path(),
                                  "--web-url", server.webUrl(), "--screenshot", shot, "--quit-after", "1e3"});
        std::vector<std::string> start;
        std::string line;
        // An empty line means that no more output came, so the loop ends there as well as at the
        // login. The lines before the login are kept for the checks below.
        while (!(line = game.readLine()).empty() && line.find("OnWebLogin code:0") == std::string::npos)
            start.push_back(line);
        EXPECT_NE(line, "") << "no login";
        // Every Java method that the game looks for is there, and those that cannot act on a desktop are named once.
        EXPECT_THAT(start, Not(Contains(HasSubstr("Failed to get"))));
        EXPECT_THAT(start, Contains(HasSubstr("no desktop counterpart")).Times(1));
        // Status 0 shows that the program handled the signal and left by its own exit; a process
        // killed by a signal has no such status.
        EXPECT_EQ(game.end(signal), 0) << game.lastWords();
        // remove() returns true only if there was a file, so this proves that the picture was
        // written on the way out. It also clears the path, so the second run has to write its own.
        EXPECT_TRUE(std::filesystem::remove(shot));
        return server.lastLogin();
    };

    // The folder and the server outlive both runs. The second start thus finds what the first one
    // stored, and has to log in as the same player.
    const std::string player = logInAndEnd(SIGTERM);
    EXPECT_NE(player, "");
    EXPECT_EQ(logInAndEnd(SIGINT), player);
}

TEST(GameProgram, SaysInOneLineWhichOptionIsWrongAndHow) {
    const TemporaryFolder folder;
    // A plain file stands where a folder is needed, which gives the two errors about an unusable
    // path.
    const std::string file = folder.write("file", "").string();
    const struct {
        std::vector<std::string> arguments;
        std::string line;  // A regular expression.
        std::vector<std::string> environment{};
    } mistakes[]{
        {{"--content", folder.path()}, "kro: --content: no game content in " + folder.path().string()},
        {{"--size", "wide"}, "kro: --size takes WxH, .*"},
        {{"--lang", "XX"}, "kro: --lang: XX .*"},
        {{"--channel", "none"}, "kro: --channel: none .*"},
        {{"--data-dir", file, "--headless"}, "kro: --data-dir: cannot use " + file + ": Not a directory"},
        // Its picture would be lost only once the game ends.
        {{"--screenshot", file + "/shot.png", "--data-dir", folder.path(), "--headless"},
         "kro: --screenshot: no folder " + file},
        {{"--quit-after", "-5"}, "kro: --quit-after: -5 is not a number of seconds, 0 or more"},
        {{"--quit-after", "soon"}, "kro: --quit-after: soon is not a number of seconds, 0 or more"},
        {{"--quit-after", "5x"}, "kro: --quit-after: 5x is not a number of seconds, 0 or more"},
        {{"--quit-after", "2.5s"}, "kro: --quit-after: 2.5s is not a number of seconds, 0 or more"},
        // Taken, these would start a game that never reaches its server.
        {{"--web-url", "notaurl", "--headless", "--quit-after", "3"},
         "kro: --web-url: notaurl is not a web address such as http://127.0.0.1:8780"},
        {{"--web-url", "ftp://127.0.0.1", "--headless", "--quit-after", "3"},
         "kro: --web-url: ftp://127.0.0.1 is not a web address .*"},
        {{"--web-url", "http://127.0.0.1:65536", "--headless", "--quit-after", "3"},
         "kro: --web-url: http://127.0.0.1:65536 names port 65536; a port is from 1 to 65535"},
        {{"--web-url", "http://[::1]:0/", "--headless", "--quit-after", "3"},
         "kro: --web-url: http://\\[::1\\]:0/ names port 0; a port is from 1 to 65535"},
        {{"--data-dir", folder.path()},
         "kro: cannot open the display; --headless runs without one",
         {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}},
        // A display that is named but not there, with no session folder where another could be.
        {{"--data-dir", folder.path()},
         "kro: cannot open the display(: .*)?; --headless runs without one",
         {"DISPLAY=:1999", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"}},
    };
    for (const auto& [arguments, line, environment] : mistakes) {
        ChildProcess game("kro", arguments, environment);
        // The expression has to match the whole line, not a part of it. Brackets that are meant
        // literally are therefore escaped in the table, as in the address with [::1].
        EXPECT_THAT(game.readLine(), testing::MatchesRegex(line));
        // Nothing may follow the complaint, which is what makes it one line.
        EXPECT_EQ(game.readLine(), "");
        EXPECT_NE(game.end(0), 0) << arguments.front();
    }
}

}  // namespace
}  // namespace kro::Testing
