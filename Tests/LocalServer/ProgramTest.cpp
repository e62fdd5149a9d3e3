#include <array>
#include <csignal>
#include <functional>
#include <thread>

#include <sys/wait.h>

#include "LocalServer/Network/HttpRules.h"
#include "Tests/LocalServer/ConnectionFixture.h"
#include "Tests/Support/ChildProcess.h"

// A limit of address space bounds the server only where nothing else takes much of it: the sanitizers reserve
// terabytes for their own bookkeeping, and the emulator that runs the 32-bit ARM build's tests the whole of its
// guest's address space as it starts.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(__arm__)
#define KRO_RESERVES_ADDRESS_SPACE
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KRO_RESERVES_ADDRESS_SPACE
#endif
#endif

namespace kro::Testing {
namespace {

using testing::StartsWith;

/// A running `kro-server`, started by the launcher when there is one.
struct Program : ChildProcess {
    explicit Program(std::vector<std::string> arguments, std::vector<std::string> launcher = {})
        : ChildProcess("kro-server", std::move(arguments), {}, std::move(launcher)) {}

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

#ifndef KRO_RESERVES_ADDRESS_SPACE
/// Sends each of the crowd the request, then does what is to happen meanwhile, and gives how many are answered before
/// they are closed.
long answeredOf(
    Intruders& crowd, const std::string& request, Clock::time_point until,
    const std::function<void()>& meanwhile = [] {}) {
    for (auto& each : crowd)
        each->sendBytes(request);
    meanwhile();
    return std::ranges::count_if(crowd, [&](auto& each) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        return each->untilClosed(std::max(left, 0ms)).value_or("").starts_with("HTTP/1.1 200");
    });
}

/// Whether the player logs in, on the web and in the game: the memory that a burst took may still be going back when
/// he first comes, and the web login then refuses him for want of it, as it does a connection of the burst, so he
/// tries a few times. A server that does not answer at all fails at once.
bool logsInSoon(Player& player, const std::string& name) {
    constexpr int kTries = 20;
    for (int each = 0; each < kTries; ++each) {
        if (player.webLogin(name).number("code") == 0) {
            player.connect();
            return player.gameLogin().code() == 0;
        }
        std::this_thread::sleep_for(500ms);
    }
    return false;
}

TEST(ServerProgram, GoesOnServingWhenBurstsOfLargeRequestsLeaveItShortOfMemory) {
    // About twice what the server takes at idle, less than it would take to hold all of a burst at once.
    constexpr long kAddressSpace = 150'000'000;
    constexpr int kAddresses = 64;
    const TemporaryFolder folder;
    Program server({"--data-dir", folder.path(), "--port", "0"},
                   {"prlimit", engine::concat("--as=", kAddressSpace), "--"});
    const std::string url = server.url();
    const int webPort = std::stoi(url.substr(url.rfind(':') + 1));
    Player ann(url);
    ann.logIn("ann");

    // Requests of a channel's players, which need no store, each with the longest body.
    std::string form = "sid=ticket&pad=";
    form.resize(Server::Http::kLongestBody, 'x');
    const std::string largeBody = formPost("/kw/userinfo", form);
    // A head of empty fields, refused only once it is read: a few bytes of each take a small block, so that the
    // memory runs out on a small one, as the line that says so would need.
    constexpr std::string_view kEmptyField = "a:\r\n";
    // All that the longest head holds, less room for the rest of it.
    constexpr std::size_t kSmallFields = (Server::Http::kLongestHead - 1024) / kEmptyField.size();
    std::string smallFields;
    for (std::size_t each = 0; each < kSmallFields; ++each)
        smallFields += kEmptyField;
    const std::string manySmallFields = formPost("/kw/userinfo", "sid=ticket", smallFields);
    // As many as each of the addresses may hold.
    const auto crowdOf = [&] {
        Intruders crowd;
        for (int each = 0; each < kAddresses * static_cast<int>(ConnectionLimits().connectionsPerAddress); ++each)
            crowd.push_back(intruder(url, webPort, "127.0.0." + std::to_string(2 + each % kAddresses)));
        return crowd;
    };
    // Long frames from as many players as the game port holds, each but its last byte sent before a burst of heads
    // and that byte after: the port's allocations for them then fail.
    constexpr int kGameAddresses = 8;
    // A fifth of the longest, so that the port holds all of them until memory runs short.
    constexpr std::size_t kFramePayload = 200'000;
    const int gamePort = ann.gamePort();
    const std::string longFrame = Net::encodeFrame(FrameType::Upgrade, std::string(kFramePayload, 'x'));
    const std::string_view lastByte = std::string_view(longFrame).substr(longFrame.size() - 1);
    const std::array bursts{&largeBody, &manySmallFields, &largeBody, &largeBody};
    for (std::size_t burst = 0; burst < bursts.size(); ++burst) {
        Intruders crowd = crowdOf();
        Intruders players;
        if (bursts[burst] == &manySmallFields) {
            for (int each = 0; each < kGameAddresses * static_cast<int>(ConnectionLimits().connectionsPerAddress);
                 ++each) {
                players.push_back(intruder(url, gamePort, "127.0.0." + std::to_string(2 + each % kGameAddresses)));
                players.back()->sendBytes(std::string_view(longFrame).substr(0, longFrame.size() - 1));
            }
        }
        const long answered = answeredOf(crowd, *bursts[burst], Clock::now() + 120s, [&] {
            for (auto& each : players)
                each->sendBytes(lastByte);
        });
        // Each is closed, whether its frame came whole, found no room, or found no memory for a step of its own.
        for (auto& each : players)
            EXPECT_TRUE(each->closesWithin(60s));
        RecordProperty(engine::concat("burst", burst + 1, "AnsweredOf", crowd.size()), static_cast<int>(answered));

        // Both ports go on: a player in the game is still heard, and one who comes now logs in.
        EXPECT_EQ(ann.ask(FrameType::HeartBeat).code(), 0) << "after burst " << burst + 1;
        Player bob(url);
        EXPECT_TRUE(logsInSoon(bob, engine::concat("bob", burst))) << "after burst " << burst + 1;
        EXPECT_EQ(bob.ask(FrameType::HeartBeat).code(), 0) << "after burst " << burst + 1;
    }
    // Each connection closed for want of memory gave back its place: every address is let in as often as before.
    Intruders crowd = crowdOf();
    EXPECT_EQ(answeredOf(crowd, formPost("/kw/userinfo", "sid=ticket"), Clock::now() + 120s),
              static_cast<long>(crowd.size()));
    EXPECT_EQ(server.end(SIGTERM), 0) << server.lastWords();
    // Else the limit was not reached, and the test shows nothing. Of the lines that say so, one a second is written,
    // which may be any of them.
    EXPECT_THAT(server.lastWords(), testing::AnyOf(testing::HasSubstr("for want of memory"),
                                                   testing::HasSubstr("cannot start another worker")));
}
#endif

}  // namespace
}  // namespace kro::Testing
