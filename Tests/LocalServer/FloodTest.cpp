#include <array>
#include <atomic>
#include <functional>
#include <random>
#include <set>
#include <thread>

#include "LocalServer/Rules/Prices.h"
#include "Tests/LocalServer/ServerFixture.h"

namespace kro::Testing {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBusy = 5;
constexpr int kAwaitingApproval = 55;

/// Servers that close a player whose requests go unread for a few seconds, and remember the requests they answer.
class ServerFloods : public ServerFixture {
protected:
    ServerFloods() {
        Server::ConnectionLimits limits;
        limits.quietLimit = 3s;
        startServers({.keepRequests = true, .limits = limits});
    }

    /// Logs in a player whose game connection comes from that loopback address.
    ProtocolClient& joinFrom(const std::string& name, const std::string& address,
                             const Server::LocalServer::Setup& setup = {}) {
        if (setup)
            server->edit(server->account(name), setup);
        ProtocolClient& player = _players.emplace_back(server->webUrl());
        player.webLogin(name);
        player.connect(address);
        EXPECT_EQ(player.gameLogin().code(), 0);
        return player;
    }

    /// Players of those names, numbered, each from a loopback address of his own from 127.0.0.2 on.
    std::vector<ProtocolClient*> joinFromAddresses(const std::string& name, int count) {
        std::vector<ProtocolClient*> players;
        for (int each = 0; each < count; ++each)
            players.push_back(&joinFrom(engine::concat(name, each), engine::concat("127.0.0.", 2 + each)));
        return players;
    }

    /// The flooders send the request as fast as the server answers them, each on a thread of its own, while the
    /// listener reads as the game does, a frame every 33 ms, asks for his inbox when told that it changed, and sends a
    /// heartbeat every second. Gives the longest that a heartbeat waited for its answer, or is still waiting when the
    /// flood ends.
    static Clock::duration longestHeartbeat(ProtocolClient& listener, const std::vector<ProtocolClient*>& flooders,
                                            Clock::duration flood, FrameType type,
                                            const std::function<std::string(const ProtocolClient&)>& bodyOf) {
        std::atomic<bool> flooding = true;
        std::vector<std::jthread> threads;
        for (ProtocolClient* flooder : flooders) {
            threads.emplace_back([&flooding, flooder, type, body = bodyOf(*flooder)] {
                try {
                    while (flooding) {
                        for (int each = 0; each < 32; ++each)
                            flooder->send(type, body);
                        flooder->ask(FrameType::HeartBeat);
                    }
                } catch (const std::runtime_error&) {
                    // A flooder whom the server closes stops.
                }
            });
        }
        const std::string inbox = listener.request<ReqUserInbox>().SerializeAsString();
        Clock::duration longest{};
        for (const auto until = Clock::now() + flood; Clock::now() < until;) {
            const auto asked = Clock::now();
            const int heartbeat = listener.send(FrameType::HeartBeat);
            // One frame at a time, as the game handles them.
            std::optional<ServerFrame> frame;
            do {
                std::this_thread::sleep_for(33ms);
                frame = listener.receive();
                if (frame && frame->type == FrameType::UpdateNotify)
                    listener.send(FrameType::UserInbox, inbox);
            } while (frame && frame->envelope.head().sequence() != heartbeat && Clock::now() < until);
            longest = std::max(longest, Clock::now() - asked);
            std::this_thread::sleep_until(asked + 1s);
        }
        flooding = false;
        return longest;
    }

    /// How many of the lines that the listener has been sent each player said.
    static std::map<std::string, int> linesHeard(ProtocolClient& listener) {
        std::map<std::string, int> lines;
        while (const auto line = listener.takePush(replyTo(FrameType::Chat)))
            ++lines[line->as<ResChat>().info().user_id()];
        return lines;
    }

    static std::string worldChatLine(const ProtocolClient& flooder) {
        ReqChat line;
        line.mutable_info()->set_type(1);
        line.mutable_info()->set_user_id(flooder.uid());
        line.mutable_info()->set_user_name("");
        line.mutable_info()->set_message(std::string(200, 'a'));
        return line.SerializeAsString();
    }

    /// A union that the player founds and whose leader approves each member.
    static std::string unionNeedingApproval(ProtocolClient& leader) {
        ReqCreateUnion request;
        request.set_name("Oaks");
        request.set_desc("");
        request.set_flag(1);
        request.set_type(1);
        request.set_min_trophy(0);
        return leader.ask(FrameType::CreateUnion, request).as<ResCreateUnion>().id();
    }

private:
    std::list<ProtocolClient> _players;
};

TEST_F(ServerFloods, AChatFloodLeavesTheOthersAnsweredAndOnline) {
    for (const int count : {1, 20}) {
        SCOPED_TRACE(testing::Message() << count << " flooders");
        ProtocolClient& ann = joinFrom("ann" + std::to_string(count), "127.0.0.1");
        const std::vector<ProtocolClient*> flooders = joinFromAddresses(engine::concat("flooder", count, '.'), count);

        EXPECT_LT(longestHeartbeat(ann, flooders, 4s, FrameType::Chat, worldChatLine), 1s);
        EXPECT_TRUE(server->isOnline(ann.uid()));
        EXPECT_EQ(flooders.front()->chat(1, "one more").code(), kBusy);
    }
}

TEST_F(ServerFloods, AFloodOfApplicationsLeavesTheLeaderAnsweredAndOnline) {
    ProtocolClient& ann = joinFrom("ann", "127.0.0.1", [](PlayerEditor& edit) { edit.gold(Server::kUnionGold); });
    const std::string id = unionNeedingApproval(ann);
    const std::vector<ProtocolClient*> flooders = joinFromAddresses("flooder", 20);

    const auto application = [&](const ProtocolClient&) {
        ReqJoinUnion request;
        request.set_id(id);
        return request.SerializeAsString();
    };
    EXPECT_LT(longestHeartbeat(ann, flooders, 4s, FrameType::JoinUnion, application), 1s);
    EXPECT_TRUE(server->isOnline(ann.uid()));
}

TEST_F(ServerFloods, APlayerIsToldOfNewMailOnceASecondAndOfTheRestAtHisNextRequest) {
    Player& ann = join("ann", [](PlayerEditor& edit) { edit.gold(Server::kUnionGold); });
    Player& bob = join("bob");
    ReqJoinUnion application;
    application.set_id(unionNeedingApproval(ann));
    const auto notices = [&] {
        int count = 0;
        for (; auto notice = ann.takePush(FrameType::UpdateNotify); ++count)
            EXPECT_EQ(notice->as<ResUpdateNotify>().flags(), 1);
        return count;
    };

    for (int each = 0; each < 3; ++each)
        EXPECT_EQ(bob.ask(FrameType::JoinUnion, application).code(), kAwaitingApproval);
    EXPECT_EQ(notices(), 1);
    EXPECT_EQ(ann.ask(FrameType::HeartBeat).code(), 0);
    EXPECT_EQ(notices(), 0);
    pass(1s);
    EXPECT_EQ(ann.ask(FrameType::HeartBeat).code(), 0);
    EXPECT_EQ(notices(), 1);
    pass(1min);
    EXPECT_EQ(ann.ask(FrameType::HeartBeat).code(), 0);
    EXPECT_EQ(notices(), 0);
    EXPECT_EQ(bob.ask(FrameType::JoinUnion, application).code(), kAwaitingApproval);
    EXPECT_EQ(notices(), 1);
}

TEST_F(ServerFloods, ANoticeHeldBackGoesWithTheNextOfItsKindAndNotAgain) {
    Player& ann = join("ann");
    const auto notify = [&](int flags) {
        ResUpdateNotify notice;
        notice.set_flags(flags);
        server->push(ann.uid(), FrameType::UpdateNotify, notice);
    };
    // What has gone to him by the time his next request is answered, held-back notices included.
    const auto notices = [&] {
        EXPECT_EQ(ann.ask(FrameType::HeartBeat).code(), 0);
        std::multiset<int> flags;
        while (const auto notice = ann.takePush(FrameType::UpdateNotify))
            flags.insert(notice->as<ResUpdateNotify>().flags());
        return flags;
    };
    constexpr int kInbox = 1;
    constexpr int kRank = 2;

    notify(kInbox);
    notify(kRank);
    notify(kInbox);
    notify(kRank);
    EXPECT_THAT(notices(), testing::ElementsAre(kInbox, kRank));
    pass(1s);
    // The inbox's own notice covers the one held back; the rank's waits for a request.
    notify(kInbox);
    EXPECT_THAT(notices(), testing::ElementsAre(kInbox, kRank));
    pass(1min);
    EXPECT_THAT(notices(), testing::IsEmpty());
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

TEST_F(ServerFloods, ACrowdAtOneAddressLeavesRoomForTheOthersLines) {
    // With the usual limits, so that those who speak seldom stay online however slowly the machine runs.
    startServers();
    constexpr auto kStep = 100ms;
    constexpr int kSteps = 150;
    // Ten lines, one each 1.2 to 1.8 s.
    constexpr std::array kOtherSpeaksAt{5, 17, 32, 50, 62, 77, 95, 107, 122, 140};
    struct Crowd {
        int size;
        const char* address;
    };
    for (const auto [crowdSize, crowdAddress] : {Crowd{16, "127.0.0.4"}, Crowd{3, "127.0.0.5"}}) {
        SCOPED_TRACE(testing::Message() << "a crowd of " << crowdSize);
        const std::string name = engine::concat("of", crowdSize, '.');
        ProtocolClient& listener = joinFrom(name + "listener", "127.0.0.2");
        ProtocolClient& other = joinFrom(name + "other", "127.0.0.3");
        std::vector<ProtocolClient*> crowd;
        for (int each = 0; each < crowdSize; ++each)
            crowd.push_back(&joinFrom(engine::concat(name, "crowd", each), crowdAddress));

        // Each of the crowd says a line a second, within his pace, and always just before the other.
        std::map<std::string, int> heard;
        for (int step = 0; step < kSteps; ++step) {
            for (int each = step % 10; each < crowdSize; each += 10)
                EXPECT_EQ(crowd[each]->chat(1, "crowd").code(), 0);
            if (std::ranges::find(kOtherSpeaksAt, step) != kOtherSpeaksAt.end()) {
                EXPECT_EQ(other.chat(1, "other").code(), 0);
            }
            if (step % 10 == 9) {
                for (const auto& [uid, lines] : linesHeard(listener))
                    heard[uid] += lines;
            }
            engine::Clock::advance(kStep);
        }

        EXPECT_EQ(heard[other.uid()], std::ssize(kOtherSpeaksAt));
        int fromCrowd = 0;
        for (const ProtocolClient* each : crowd)
            fromCrowd += heard[each->uid()];
        // Ten at once, then one each 200 ms until the last step; a crowd of a few is heard whole.
        const int crowdSaid = crowdSize * kSteps / 10;
        const int crowdShare = 10 + static_cast<int>((kSteps - 1) * kStep / 200ms);
        EXPECT_EQ(fromCrowd, std::min(crowdSaid, crowdShare));
        pass(1min);
    }
}

TEST_F(ServerFloods, ASpeakerWhoComesBackFromAnotherAddressIsHeardAsOneOfIts) {
    ProtocolClient& listener = joinFrom("listener", "127.0.0.2");
    std::vector<ProtocolClient*> crowd;
    for (int each = 0; each < 11; ++each)
        crowd.push_back(&joinFrom(engine::concat("crowd", each), "127.0.0.4"));
    for (ProtocolClient* each : crowd)
        EXPECT_EQ(each->chat(1, "crowd").code(), 0);
    std::map<std::string, int> heard = linesHeard(listener);
    EXPECT_EQ(heard.size(), 10);

    // The listener may hear one more line now, but not from the crowd's address.
    engine::Clock::advance(100ms);
    EXPECT_EQ(crowd[0]->chat(1, "still here").code(), 0);
    ProtocolClient& movedOn = joinFrom("crowd10", "127.0.0.5");
    crowd[10]->awaitClose();
    EXPECT_EQ(movedOn.chat(1, "over here").code(), 0);
    heard = linesHeard(listener);
    EXPECT_THAT(heard, testing::ElementsAre(testing::Pair(movedOn.uid(), 1)));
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
