#include <atomic>
#include <random>
#include <thread>

#include "Tests/LocalServer/ServerFixture.h"

namespace kro::Testing {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBusy = 5;

/// Servers that close a player whose requests go unread for a few seconds, and remember the requests they answer.
class ServerFloods : public ServerFixture {
protected:
    ServerFloods() {
        Server::ConnectionLimits limits;
        limits.quietLimit = 3s;
        startServers({.keepRequests = true, .limits = limits});
    }

    /// Logs in a player whose game connection comes from that loopback address.
    ProtocolClient& joinFrom(const std::string& name, const std::string& address) {
        ProtocolClient& player = _players.emplace_back(server->webUrl());
        player.webLogin(name);
        player.connect(address);
        EXPECT_EQ(player.gameLogin().code(), 0);
        return player;
    }

    /// The flooders say world chat lines as fast as the server answers them, each on a thread of its own, while the
    /// listener reads as the game does, a frame every 33 ms, and sends a heartbeat every second. Gives the longest
    /// that a heartbeat waited for its answer, or is still waiting when the flood ends.
    static Clock::duration longestHeartbeat(ProtocolClient& listener, const std::vector<ProtocolClient*>& flooders,
                                            Clock::duration flood) {
        std::atomic<bool> flooding = true;
        std::vector<std::jthread> threads;
        for (ProtocolClient* flooder : flooders) {
            threads.emplace_back([&flooding, flooder] {
                ReqChat line;
                line.mutable_info()->set_type(1);
                line.mutable_info()->set_user_id(flooder->uid());
                line.mutable_info()->set_user_name("");
                line.mutable_info()->set_message(std::string(200, 'a'));
                const std::string body = line.SerializeAsString();
                try {
                    while (flooding) {
                        for (int each = 0; each < 32; ++each)
                            flooder->send(FrameType::Chat, body);
                        flooder->ask(FrameType::HeartBeat);
                    }
                } catch (const std::runtime_error&) {
                    // A flooder whom the server closes stops.
                }
            });
        }
        Clock::duration longest{};
        for (const auto until = Clock::now() + flood; Clock::now() < until;) {
            const auto asked = Clock::now();
            const int heartbeat = listener.send(FrameType::HeartBeat);
            // One frame at a time, as the game handles them.
            std::optional<ServerFrame> frame;
            do {
                std::this_thread::sleep_for(33ms);
                frame = listener.receive();
            } while (frame && frame->envelope.head().sequence() != heartbeat && Clock::now() < until);
            longest = std::max(longest, Clock::now() - asked);
            std::this_thread::sleep_until(asked + 1s);
        }
        flooding = false;
        return longest;
    }

private:
    std::list<ProtocolClient> _players;
};

TEST_F(ServerFloods, AChatFloodLeavesTheOthersAnsweredAndOnline) {
    for (const int count : {1, 20}) {
        SCOPED_TRACE(testing::Message() << count << " flooders");
        ProtocolClient& ann = joinFrom("ann" + std::to_string(count), "127.0.0.1");
        std::vector<ProtocolClient*> flooders;
        for (int each = 0; each < count; ++each)
            flooders.push_back(
                &joinFrom(engine::concat("flooder", count, '.', each), engine::concat("127.0.0.", 2 + each)));

        EXPECT_LT(longestHeartbeat(ann, flooders, 4s), 1s);
        EXPECT_TRUE(server->isOnline(ann.uid()));
        EXPECT_EQ(flooders.front()->chat(1, "one more").code(), kBusy);
    }
}

TEST_F(ServerFloods, APlayerIsAnsweredWhileMoreIsPushedToHimThanHeHasRead) {
    Player& bob = join("bob");
    // Letters at random, which do not compress.
    std::mt19937 random(1);
    std::string letters(64 * 1024, 'a');
    for (char& letter : letters)
        letter = static_cast<char>('a' + random() % 26);
    ResSystemBroadcast news;
    news.set_message(letters);
    for (int each = 0; each < 64; ++each)
        server->push(bob.uid(), FrameType::SystemBroadcast, news);

    const auto answered = [&] { return !server->requests(FrameType::UserInbox).empty(); };
    bob.send(FrameType::UserInbox, bob.request<ReqUserInbox>().SerializeAsString());
    for (const auto until = Clock::now() + 5s; !answered() && Clock::now() < until;)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(answered());
    EXPECT_EQ(bob.ask(FrameType::HeartBeat).code(), 0);
}

TEST_F(ServerFloods, APlayerSaysAFewLinesAtOnceAndThenOneASecond) {
    Player& ann = join("ann");
    const auto says = [&] { return ann.chat(1, "hello").code(); };
    for (int line = 0; line < 5; ++line)
        EXPECT_EQ(says(), 0) << line;
    EXPECT_EQ(says(), kBusy);
    pass(1s);
    EXPECT_EQ(says(), 0);
    EXPECT_EQ(says(), kBusy);
    pass(1min);
    for (int line = 0; line < 5; ++line)
        EXPECT_EQ(says(), 0) << line;
    EXPECT_EQ(says(), kBusy);
}

TEST_F(ServerFloods, APlayerHearsTenLinesAtOnceAndMoreAfterAPause) {
    Player& bob = join("bob");
    std::vector<Player*> talkers;
    for (int each = 0; each < 3; ++each)
        talkers.push_back(&join("talker" + std::to_string(each)));
    const auto heard = [&] {
        int lines = 0;
        while (bob.takePush(replyTo(FrameType::Chat)))
            ++lines;
        return lines;
    };

    for (Player* talker : talkers) {
        for (int line = 0; line < 5; ++line)
            EXPECT_EQ(talker->chat(1, "hello").code(), 0);
    }
    EXPECT_EQ(heard(), 10);
    pass(1s);
    for (Player* talker : talkers)
        EXPECT_EQ(talker->chat(1, "hello").code(), 0);
    EXPECT_EQ(heard(), 3);
}

}  // namespace
}  // namespace kro::Testing
