#include <csignal>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Tests/LocalServer/ServerFixture.h"

namespace kro::Testing {
namespace {

using testing::StartsWith;

/// A running `kro-server`, which is killed without warning when this object dies.
class Program {
public:
    explicit Program(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), buildFolder() / "bin/kro-server");
        std::vector<char*> pointers;
        for (std::string& argument : arguments)
            pointers.push_back(argument.data());
        pointers.push_back(nullptr);

        std::array<int, 2> ends{};
        EXPECT_EQ(pipe2(ends.data(), O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
        EXPECT_EQ(posix_spawn(&_id, pointers[0], &actions, nullptr, pointers.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        _output = ends[0];

        for (char next = 0; read(_output, &next, 1) == 1 && next != '\n';)
            firstLine += next;
    }

    ~Program() {
        end(SIGKILL);
        close(_output);
    }

    /// Gives the exit status. Signal 0 only waits.
    int end(int signal) {
        int status = -1;
        if (const pid_t id = std::exchange(_id, 0); id > 0) {
            kill(id, signal);
            waitpid(id, &status, 0);
        }
        return status;
    }

    std::string url() const { return firstLine.substr(firstLine.rfind(' ') + 1); }

    std::string firstLine;

private:
    pid_t _id = 0;
    int _output = -1;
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

TEST(ServerProgram, SaysWhyItCannotStart) {
    const TemporaryFolder folder;
    const Program running({"--data-dir", folder.path(), "--port", "0"});
    const std::string takenPort = running.url().substr(running.url().rfind(':') + 1);
    const std::string file = folder.write("file", "");
    const std::string data = folder.path() / "data";

    const std::vector<std::vector<std::string>> cases{
        {"--nonsense"},
        {"--data-dir", file},
        {"--data-dir", data, "--content", data},
        {"--data-dir", data, "--bind", "nowhere"},
        {"--data-dir", data, "--port", takenPort},
    };
    for (const auto& arguments : cases) {
        Program server(arguments);
        ASSERT_THAT(server.firstLine, StartsWith("kro-server: "));
        const int status = server.end(0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << server.firstLine;
    }
}

}  // namespace
}  // namespace kro::Testing
