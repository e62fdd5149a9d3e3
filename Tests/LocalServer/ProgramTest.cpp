#include <csignal>

#include <sys/wait.h>

#include "Tests/LocalServer/ServerFixture.h"
#include "Tests/Support/ChildProcess.h"

namespace kro::Testing {
namespace {

using testing::StartsWith;

/// A running `kro-server`.
struct Program : ChildProcess {
    explicit Program(std::vector<std::string> arguments) : ChildProcess("kro-server", std::move(arguments)) {}

    std::string url() const { return firstLine.substr(firstLine.rfind(' ') + 1); }

    std::string firstLine = readLine();
};

TEST(ServerProgram, KeepsAllItAcknowledgedWhenItIsKilled) {
    const TemporaryFolder folder;
    const std::vector<std::string> arguments{"--data-dir", folder.path(), "--port", "0"};
    std::string uid;
    int gold = 0;
    {
        const Program server(arguments);
        ASSERT_THAT(server.firstLine, StartsWith("listening on http://127.0.0.1:"));
        Player player(server.url());
        uid = player.logIn("ann").user_info().user_id();
        gold = player.amount(kGold);
        ASSERT_EQ(player.create(Server::kWall, 77, 33, 34), 0);
    }
    Program server(arguments);
    Player player(server.url());
    EXPECT_EQ(player.logIn("ann").user_info().user_id(), uid);
    EXPECT_EQ(player.building(Server::kWall).id(), 77);
    EXPECT_LT(player.amount(kGold), gold);
    EXPECT_EQ(server.end(SIGTERM), 0);
}

TEST(ServerProgram, SaysInOneLineWhichOptionStopsItAndWhy) {
    const TemporaryFolder folder;
    const Program running({"--data-dir", folder.path(), "--port", "0"});
    const std::string takenPort = running.url().substr(running.url().rfind(':') + 1);
    const std::string file = folder.write("file", "");
    const std::string data = folder.path() / "data";
    const std::string twoWords = folder.write("words/gift-code.txt", "ACORN PEAR").parent_path();

    const struct {
        std::vector<std::string> arguments;
        std::string line;
    } cases[]{
        {{"--nonsense"}, "kro-server: The following argument was not expected: --nonsense"},
        {{"--data-dir", file}, "kro-server: --data-dir: cannot use " + file + ": "},
        {{"--data-dir", data, "--content", data}, "kro-server: --content: no game content in " + data},
        {{"--data-dir", data, "--content", "/nonexistent"}, "kro-server: --content: no game content in /nonexistent"},
        {{"--data-dir", data, "--bind", "nowhere"}, "kro-server: --bind: nowhere is not an IP address"},
        {{"--data-dir", data, "--bind", "198.51.100.1"},
         "kro-server: --bind: cannot listen on 198.51.100.1: Cannot assign requested address"},
        {{"--data-dir", data, "--port", takenPort},
         "kro-server: --port: cannot listen on 127.0.0.1:" + takenPort + ": Address already in use"},
        {{"--data-dir", twoWords, "--port", "0"},
         "kro-server: the gift code in " + twoWords + "/gift-code.txt is not one word"},
    };
    for (const auto& [arguments, line] : cases) {
        Program server(arguments);
        EXPECT_THAT(server.firstLine, StartsWith(line));
        EXPECT_EQ(server.readLine(), "");
        const int status = server.end(0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << server.firstLine;
    }
}

}  // namespace
}  // namespace kro::Testing
