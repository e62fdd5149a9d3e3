#include <atomic>
#include <condition_variable>
#include <fstream>
#include <future>
#include <mutex>
#include <span>
#include <sstream>
#include <thread>

#include <arpa/inet.h>
#include <httplib.h>
#include <malloc.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include "LocalServer/Network/GamePort.h"
#include "LocalServer/Network/WebPort.h"
#include "Tests/LocalServer/ConnectionFixture.h"
#include "Tests/Support/ChildProcess.h"

namespace kro::Testing {
namespace {

// How late after its deadline a slow machine may close a connection: less than the short deadlines are apart, so that
// each deadline is told from the others.
constexpr double kLateClosing = 1.5;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' run time has it; their headers come with another compiler.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

/// The bytes that the process has allocated and not yet freed, which a sanitizer's quarantine does not count in.
std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

/// The CPU time of this process so far, which is that of the servers' threads while the test's own thread sleeps.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

/// The process's limit of open files, lowered for as long as it lives; those opened meanwhile are inherited.
class OpenFileLimit {
public:
    explicit OpenFileLimit(rlim_t most) {
        getrlimit(RLIMIT_NOFILE, &_before);
        rlimit lowered = _before;
        lowered.rlim_cur = std::min(lowered.rlim_cur, most);
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~OpenFileLimit() { setrlimit(RLIMIT_NOFILE, &_before); }
    OpenFileLimit(const OpenFileLimit&) = delete;
    OpenFileLimit& operator=(const OpenFileLimit&) = delete;

private:
    rlimit _before{};
};

/// The process's soft limit of open files, raised to at least `wanted` where its hard limit allows, for as long as it
/// lives.
class MoreOpenFiles {
public:
    explicit MoreOpenFiles(rlim_t wanted) {
        getrlimit(RLIMIT_NOFILE, &_before);
        rlimit raised = _before;
        raised.rlim_cur = std::max(raised.rlim_cur, std::min(raised.rlim_max, wanted));
        _granted = setrlimit(RLIMIT_NOFILE, &raised) == 0 && raised.rlim_cur >= wanted;
    }
    ~MoreOpenFiles() { setrlimit(RLIMIT_NOFILE, &_before); }
    MoreOpenFiles(const MoreOpenFiles&) = delete;
    MoreOpenFiles& operator=(const MoreOpenFiles&) = delete;

    bool granted() const { return _granted; }

private:
    rlimit _before{};
    bool _granted = false;
};

/// Those that the server has closed by now, without waiting for the others.
std::size_t closedOf(Intruders& intruders) {
    return static_cast<std::size_t>(
        std::ranges::count_if(intruders, [](auto& each) { return each->closesWithin(0ms); }));
}

TEST_F(ServerConnections, AreBoundedFromOneAddressAndInAll) {
    const std::size_t perAddress = ConnectionLimits().connectionsPerAddress;
    const int gamePort = server->gamePort();
    Intruders idle;
    for (int each = 0; each < 200; ++each)
        idle.push_back(intruder(gamePort, "127.0.0.2"));

    // Another player gets in at once all the same, and by then the port has taken all of them.
    Player ann(server->webUrl());
    const double annsLogin = secondsToLogIn(ann, "ann");
    RecordProperty("annsLoginMilliseconds", static_cast<int>(annsLogin * 1000));
    EXPECT_LT(annsLogin, 5);
    const auto kept = std::ranges::count_if(idle, [](auto& each) { return !each->closesWithin(10ms); });
    EXPECT_FALSE(idle.back()->closesWithin(10ms));
    RecordProperty("keptFromOneAddress", static_cast<int>(kept));
    EXPECT_EQ(static_cast<std::size_t>(kept), perAddress);

    // From many addresses at once the port keeps as many as it may in all, and a newcomer takes the place of one
    // that has not logged in.
    Intruders crowd;
    for (int address = 3; address < 13; ++address) {
        for (std::size_t each = 0; each < perAddress; ++each)
            crowd.push_back(intruder(gamePort, "127.0.0." + std::to_string(address)));
    }
    Player bob(server->webUrl());
    const double bobsLogin = secondsToLogIn(bob, "bob");
    RecordProperty("bobsLoginMilliseconds", static_cast<int>(bobsLogin * 1000));
    EXPECT_LT(bobsLogin, 5);
    const auto count = [](auto& intruders) {
        return std::ranges::count_if(intruders, [](auto& each) { return !each->closesWithin(10ms); });
    };
    const auto keptInAll = count(idle) + 2 + count(crowd);
    RecordProperty("keptInAll", static_cast<int>(keptInAll));
    EXPECT_EQ(static_cast<std::size_t>(keptInAll), ConnectionLimits().connections);
    EXPECT_EQ(ann.ask(FrameType::HeartBeat).code(), 0);
}

TEST_F(ServerConnections, ANewcomerToAFullGamePortTakesASilentPlaceOfTheAddressThatHoldsTheMost) {
    ConnectionLimits limits = shortLimits();
    limits.connections = 4;
    startServer(limits);
    const int gamePort = server->gamePort();
    // A login that is refused leaves its connection open, heard from and not logged in.
    server->refuse(FrameType::UserLogin, /*code=*/31);
    Intruders open;
    open.push_back(intruder(gamePort, "127.0.0.2"));
    open.push_back(intruder(gamePort, "127.0.0.3"));
    ASSERT_EQ(logIn(*open.back(), "ann"), 31);
    open.push_back(intruder(gamePort, "127.0.0.3"));
    open.push_back(intruder(gamePort, "127.0.0.3"));

    // The newcomers put out the oldest silent one of the address that holds the most, and then their own.
    const std::size_t putOut[]{2, 3, 4};
    for (const std::size_t goes : putOut) {
        open.push_back(intruder(gamePort, "127.0.0.4"));
        SCOPED_TRACE(engine::concat(open.size() - 1, " puts out ", goes));
        EXPECT_EQ(open[goes]->untilClosed(2s), "");
    }
    for (const std::size_t stays : {0, 1, 5, 6})
        EXPECT_FALSE(open[stays]->closesWithin(10ms)) << "connection " << stays;

    // A newcomer counts among his address's: with him the first holds as many as the most, and its silent one, the
    // oldest of them, goes.
    open.push_back(intruder(gamePort, "127.0.0.2"));
    EXPECT_EQ(open[0]->untilClosed(2s), "");
    for (const std::size_t stays : {1, 5, 6, 7})
        EXPECT_FALSE(open[stays]->closesWithin(10ms)) << "connection " << stays;
}

TEST_F(ServerConnections, AreClosedWhenTheyDoNotLogInOrGoQuiet) {
    const int gamePort = server->gamePort();
    // Each is timed from the last that the server heard of it, which a slow machine may put well after the start.
    const auto neverLogsIn = intruder(gamePort);
    neverLogsIn->send(FrameType::HeartBeat);
    const auto neverLoggedInSince = Clock::now();
    const auto goesQuiet = intruder(gamePort);
    ASSERT_EQ(logIn(*goesQuiet, "ann"), 0);
    const auto quietSince = Clock::now();
    const auto stopsHalfway = intruder(gamePort);
    ASSERT_EQ(logIn(*stopsHalfway, "bob"), 0);
    stopsHalfway->sendBytes(stopsHalfway->frameOf(FrameType::UserData).substr(0, 12));
    const auto halfwaySince = Clock::now();
    const auto keepsTalking = intruder(gamePort);
    ASSERT_EQ(logIn(*keepsTalking, "cid"), 0);
    // A login that is put off while the village is under attack may be tried again on the same connection, after
    // the first deadline has passed.
    const auto isPutOff = intruder(gamePort);
    const auto start = Clock::now();
    std::map<ProtocolClient*, double> closedAt{{neverLogsIn.get(), 0}, {goesQuiet.get(), 0}, {stopsHalfway.get(), 0}};
    // Closings are seen to the tenth of a second, and a heartbeat goes every half.
    for (int tick = 1; secondsSince(start) < 8; ++tick) {
        std::this_thread::sleep_for(100ms);
        if (const int beat = tick / 5; tick % 5 == 0) {
            keepsTalking->send(FrameType::HeartBeat);
            if (beat == 6) {
                server->refuse(FrameType::UserLogin, /*code=*/31);
                EXPECT_EQ(logIn(*isPutOff, "dan"), 31);
            } else if (beat == 12) {
                EXPECT_EQ(logIn(*isPutOff, "dan"), 0);
            } else if (beat > 12) {
                isPutOff->send(FrameType::HeartBeat);
            }
        }
        for (auto& [intruder, second] : closedAt) {
            if (second == 0 && intruder->closesWithin(0ms))
                second = secondsSince(start);
        }
    }

    // Each of these was closed at its own deadline, before any other could have closed it.
    const ConnectionLimits limits = shortLimits();
    const std::tuple<const char*, ProtocolClient*, Clock::time_point, std::chrono::milliseconds> deadlines[]{
        {"neverLoggedInClosedAfterMilliseconds", neverLogsIn.get(), neverLoggedInSince, limits.loginDeadline},
        {"quietClosedAfterMilliseconds", goesQuiet.get(), quietSince, limits.quietLimit},
        {"halfwayClosedAfterMilliseconds", stopsHalfway.get(), halfwaySince, limits.framePause}};
    for (const auto& [property, intruder, since, deadline] : deadlines) {
        EXPECT_GT(closedAt[intruder], 0) << property;
        const double lasted = closedAt[intruder] + std::chrono::duration<double>(start - since).count();
        RecordProperty(property, static_cast<int>(lasted * 1000));
        EXPECT_GT(lasted, std::chrono::duration<double>(deadline).count() - 0.5) << property;
        EXPECT_LT(lasted, std::chrono::duration<double>(deadline).count() + kLateClosing) << property;
    }
    EXPECT_FALSE(keepsTalking->closesWithin(10ms));
    EXPECT_FALSE(isPutOff->closesWithin(10ms));
    EXPECT_TRUE(server->isOnline(keepsTalking->uid()));
}

TEST_F(ServerConnections, HoldAFrameOnlyWhileItKeepsComing) {
    // Only the pause within a frame closes the holders in time, and ann is not closed for her silence meanwhile.
    ConnectionLimits limits = shortLimits();
    limits.loginDeadline = limits.quietLimit = 60s;
    startServer(limits);
    const int gamePort = server->gamePort();
    std::string almostTooLong = Net::encodeFrame(FrameType::Upgrade, std::string(Net::kLongestPayload, 'x'));
    almostTooLong.pop_back();

    const std::size_t before = heapInUse();
    std::size_t most = before;
    Intruders holders;
    for (int each = 0; each < 200; ++each) {
        holders.emplace_back(intruder(gamePort, "127.0.0.2"))->sendBytes(almostTooLong);
        most = std::max(most, heapInUse());
    }
    Player ann(server->webUrl());
    const double annsLogin = secondsToLogIn(ann, "ann");
    const auto held = std::ranges::count_if(holders, [](auto& each) { return !each->closesWithin(10ms); });

    // The frames that stopped coming are let go, and their memory with them.
    const auto start = Clock::now();
    const auto isOpen = [](auto& each) { return !each->closesWithin(0ms); };
    while (std::ranges::any_of(holders, isOpen) && secondsSince(start) < 20) {
        most = std::max(most, heapInUse());
        std::this_thread::sleep_for(20ms);
    }
    const double heldSeconds = secondsSince(start);
    // The peer sees its connection closed before the server's last handler of it has run and freed it, which a busy
    // machine may put off; the memory must come back, however late.
    constexpr std::size_t kLeftOver = 4 << 20;
    std::size_t after = heapInUse();
    for (const auto closed = Clock::now(); after >= before + kLeftOver && secondsSince(closed) < 10;) {
        std::this_thread::sleep_for(20ms);
        after = heapInUse();
    }
    const double mostMegabytes = static_cast<double>(most - before) / (1 << 20);
    RecordProperty("mostMegabytesHeld", static_cast<int>(mostMegabytes));
    RecordProperty("annsLoginMilliseconds", static_cast<int>(annsLogin * 1000));
    RecordProperty("heldFrames", static_cast<int>(held));
    RecordProperty("heldMilliseconds", static_cast<int>(heldSeconds * 1000));
    RecordProperty("kilobytesLeftOver", static_cast<int>((std::max(after, before) - before) >> 10));
    EXPECT_LT(mostMegabytes, 64);
    EXPECT_LT(annsLogin, 5);
    EXPECT_LE(static_cast<std::size_t>(held), ConnectionLimits().connectionsPerAddress);
    EXPECT_LT(heldSeconds, 15);
    EXPECT_LT(after, before + kLeftOver);
    EXPECT_EQ(ann.ask(FrameType::HeartBeat).code(), 0);
}

/// What the port knows of each connection's address when it hears from it and when it closes.
class AddressRecorder final : public Server::GamePort::Listener {
public:
    std::optional<std::string> onFrame(Server::ConnectionId connection, const Net::Frame&) override {
        record(port->addressOf(connection));
        return std::string();
    }

    void onClosed(Server::ConnectionId connection) override { record("closed:" + port->addressOf(connection)); }

    std::vector<std::string> awaitSeen(std::size_t count) {
        std::unique_lock lock(_mutex);
        _changed.wait_for(lock, 10s, [&] { return _seen.size() >= count; });
        return _seen;
    }

    Server::GamePort* port = nullptr;

private:
    void record(std::string address) {
        const std::lock_guard guard(_mutex);
        _seen.push_back(std::move(address));
        _changed.notify_all();
    }

    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<std::string> _seen;
};

TEST(ServerGamePort, KnowsTheAddressOfAConnectionUntilItCloses) {
    AddressRecorder recorder;
    Server::GamePort port("127.0.0.1", {}, recorder);
    recorder.port = &port;
    std::size_t events = 0;
    for (const char* from : {"127.0.0.2", "127.0.0.3"}) {
        {
            const auto client = intruder("", port.number(), from);
            client->sendBytes(client->frameOf(FrameType::HeartBeat));
            recorder.awaitSeen(++events);
        }
        recorder.awaitSeen(++events);
    }
    EXPECT_THAT(recorder.awaitSeen(events), testing::ElementsAre("127.0.0.2", "closed:", "127.0.0.3", "closed:"));
}

class ServerConnectionsKeepingRequests : public ServerConnections {
protected:
    ServerConnectionsKeepingRequests() : ServerConnectionsKeepingRequests(withLongLogins()) {}

    explicit ServerConnectionsKeepingRequests(const ConnectionLimits& limits) {
        server.reset();
        server.emplace(Server::Options{.dataFolder = folder.path(),
                                       .contentFolder = contentFolder(),
                                       .seed = 1,
                                       .keepRequests = true,
                                       .limits = limits});
    }

    static ConnectionLimits withLongLogins() {
        ConnectionLimits limits = shortLimits();
        limits.loginDeadline = 60s;
        return limits;
    }
};

TEST_F(ServerConnectionsKeepingRequests, APlayerWhoLeavesHisRepliesUnreadIsNotReadEither) {
    constexpr int kPipeliners = 20;
    const int gamePort = server->gamePort();
    Intruders pipeliners;
    for (int each = 0; each < kPipeliners; ++each)
        pipeliners.push_back(intruder(gamePort, "127.0.0." + std::to_string(2 + each % 4)));
    std::string heartbeats;
    for (int beat = 0; beat < 2000; ++beat)
        heartbeats += pipeliners.front()->frameOf(FrameType::HeartBeat);
    // Theirs are the heartbeats of nobody logged in, which cost no transaction, so that their replies back up within
    // the time watched; a logged-in player's are watched in `ServerPipelines`.
    const auto answeredToThem = [&] {
        return static_cast<std::size_t>(std::ranges::count_if(server->requests(FrameType::HeartBeat),
                                                              [](const auto& request) { return request.uid.empty(); }));
    };

    std::atomic<bool> pumping = true;
    std::size_t sent = 0;
    std::thread pump([&] {
        std::vector<std::size_t> offsets(pipeliners.size());
        while (pumping) {
            for (std::size_t each = 0; each < pipeliners.size(); ++each) {
                const std::size_t taken = pipeliners[each]->offer(std::string_view(heartbeats).substr(offsets[each]));
                offsets[each] = (offsets[each] + taken) % heartbeats.size();
                sent += taken;
            }
            std::this_thread::sleep_for(1ms);
        }
    });
    std::this_thread::sleep_for(1s);
    Player ann(server->webUrl());
    const double annsLogin = secondsToLogIn(ann, "ann");
    double slowestHeartbeat = 0;
    std::size_t replySize = 0;
    for (int beat = 0; beat < 5; ++beat) {
        const auto start = Clock::now();
        const ServerFrame reply = ann.ask(FrameType::HeartBeat);
        slowestHeartbeat = std::max(slowestHeartbeat, secondsSince(start));
        EXPECT_EQ(reply.code(), 0);
        replySize = Net::kFrameHeaderSize + reply.envelope.ByteSizeLong();
    }

    // While they go on sending, the server answers each of them until his replies back up, however slowly it gets
    // there, or for a while on a busy machine.
    std::size_t answered = answeredToThem();
    const auto watched = Clock::now();
    for (auto lastChange = watched;
         Clock::now() - lastChange < 500ms && secondsSince(watched) < 20 && answered < 100'000U * kPipeliners;) {
        std::this_thread::sleep_for(50ms);
        if (const std::size_t now = answeredToThem(); now != answered) {
            answered = now;
            lastChange = Clock::now();
        }
    }
    pumping = false;
    pump.join();

    std::size_t replied = 0;
    std::size_t mostReplied = 0;
    for (auto& each : pipeliners) {
        const std::size_t bytes = each->dropArrived();
        replied += bytes;
        mostReplied = std::max(mostReplied, bytes);
    }
    const double requestSize = static_cast<double>(heartbeats.size()) / 2000;
    RecordProperty("annsLoginMilliseconds", static_cast<int>(annsLogin * 1000));
    RecordProperty("slowestHeartbeatMilliseconds", static_cast<int>(slowestHeartbeat * 1000));
    RecordProperty("answeredToPipeliners", static_cast<int>(answered));
    RecordProperty("repliesToPipeliners", static_cast<int>(replied / replySize));
    RecordProperty("mostRepliesToOnePipeliner", static_cast<int>(mostReplied / replySize));
    RecordProperty("requestsFromPipeliners", static_cast<int>(static_cast<double>(sent) / requestSize));
    // What the server has made of their replies and they have not received waits in its memory, up to the replies
    // left unsent, or in the sockets' buffers of 64 KiB on its side: far less than this for each of them, where a
    // server that read them without bound would go on until they stop.
    constexpr std::size_t kHeldForEach = 1 << 20;
    const std::size_t repliesMade = answered * replySize;
    EXPECT_LT(repliesMade - std::min(repliesMade, replied), kPipeliners * kHeldForEach)
        << answered << " replies made and " << replied / replySize << " received";
    // However busy the machine, the others are answered meanwhile.
    EXPECT_LT(annsLogin, 5);
    EXPECT_LT(slowestHeartbeat, 5);
}

TEST_F(ServerConnectionsKeepingRequests, AConnectionWhoseRepliesAreUnreadIsReadNoFurther) {
    const auto pipeliner = intruder(server->gamePort());
    std::string heartbeats;
    for (int beat = 0; beat < 2000; ++beat)
        heartbeats += pipeliner->frameOf(FrameType::HeartBeat);
    const auto handled = [&] { return server->requests(FrameType::HeartBeat).size(); };

    // The server answers until the replies back up, and then stops.
    std::size_t offset = 0;
    std::size_t answered = 0;
    for (auto lastChange = Clock::now(); Clock::now() - lastChange < 500ms;) {
        offset = (offset + pipeliner->offer(std::string_view(heartbeats).substr(offset))) % heartbeats.size();
        std::this_thread::sleep_for(1ms);
        if (const std::size_t now = handled(); now != answered) {
            answered = now;
            lastChange = Clock::now();
        }
        ASSERT_LT(answered, 100'000U);
    }
    RecordProperty("answeredWhileRepliesWereUnread", static_cast<int>(answered));
    EXPECT_GT(answered, 100U);

    // Once the player reads, it goes on.
    const auto start = Clock::now();
    std::size_t replies = 0;
    while (handled() == answered && secondsSince(start) < 20) {
        replies += pipeliner->dropArrived();
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_GT(replies, 0U);
    EXPECT_GT(handled(), answered);
}

/// A player who asks for his village again and again, back to back, as a client of his own making could; with a quiet
/// limit far off, only a frame that stops halfway could close his connection.
class ServerPipelines : public ServerConnectionsKeepingRequests {
protected:
    ServerPipelines() : ServerConnectionsKeepingRequests(limits()) { pip.logIn("pip"); }

    static ConnectionLimits limits() {
        ConnectionLimits limits = withLongLogins();
        limits.framePause = kFramePause;
        limits.quietLimit = 60s;
        return limits;
    }

    /// Keeps the game's server busy on pip's village for `kStall`, from when it returns until the thread ends.
    std::thread holdTheServerBusy() {
        std::promise<void> busy;
        std::future<void> holding = busy.get_future();
        std::thread other([this, busy = std::move(busy)]() mutable {
            server->edit(pip.uid(), [&](Server::PlayerEditor&) {
                busy.set_value();
                std::this_thread::sleep_for(kStall);
            });
        });
        holding.wait();
        return other;
    }

    std::string villageRequests(int count) {
        std::string requests;
        for (int each = 0; each < count; ++each)
            requests += pip.frameOf(FrameType::UserData, Net::serialize(pip.request<ReqUserData>()).value());
        return requests;
    }

    /// Each of the replies comes, in the order of the requests.
    void expectRepliesInOrder(int count) {
        int received = 0;
        std::optional<int> nextSequence;
        while (received < count) {
            const std::optional<ServerFrame> frame = pip.receive();
            ASSERT_TRUE(frame) << "closed after " << received << " of " << count << " replies";
            if (frame->type != replyTo(FrameType::UserData))
                continue;
            const int sequence = frame->envelope.head().sequence();
            ASSERT_EQ(sequence, nextSequence.value_or(sequence)) << "after " << received << " replies";
            ASSERT_EQ(frame->code(), 0);
            nextSequence = sequence + 1;
            ++received;
        }
    }

    static constexpr auto kFramePause = 1s;
    /// Well beyond the frame pause.
    static constexpr auto kStall = 2 * kFramePause + 500ms;
    Player pip{server->webUrl()};
};

TEST_F(ServerPipelines, RequestsThatWaitForABusyServerAreAllAnswered) {
    // Half a request comes first, then a hundred and half of one, and the rest while the server is busy with something
    // else: an edit that holds the lock which every request waits for. The half that comes alone has the server
    // waiting for the rest of a frame when the requests come whole.
    constexpr int kFirst = 100;
    constexpr int kRequests = 1000;
    const std::string first = villageRequests(kFirst);
    const std::string rest = villageRequests(kRequests - kFirst);
    const std::size_t half = rest.size() / (kRequests - kFirst) / 2;
    std::thread other = holdTheServerBusy();
    EXPECT_TRUE(pip.sendBytes(first.substr(0, half)));
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(pip.sendBytes(first.substr(half) + rest.substr(0, half)));
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(pip.sendBytes(std::string_view(rest).substr(half)));
    other.join();

    expectRepliesInOrder(kRequests);
    EXPECT_EQ(pip.ask(FrameType::HeartBeat).code(), 0);
}

TEST_F(ServerPipelines, AFrameWhoseRestComesSoonAfterTheServerIsFreeIsAnswered) {
    // A request and most of the next come while the server is busy for longer than a frame may pause, and the rest a
    // moment after it is free: the pause counts from when the server waits for the rest, not from when it came.
    const std::string requests = villageRequests(2);
    const std::size_t split = requests.size() * 3 / 4;
    std::thread other = holdTheServerBusy();
    EXPECT_TRUE(pip.sendBytes(requests.substr(0, split)));
    other.join();
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(pip.sendBytes(std::string_view(requests).substr(split)));

    expectRepliesInOrder(2);
    EXPECT_EQ(pip.ask(FrameType::HeartBeat).code(), 0);
}

TEST_F(ServerPipelines, APlayerWhoTakesHisRepliesLateGetsThemAll) {
    // Far more replies than the server leaves unsent, so that it stops reading him until he takes them.
    constexpr int kRequests = 2000;
    std::thread sender([&, requests = villageRequests(kRequests)] { EXPECT_TRUE(pip.sendBytes(requests)); });
    const auto answered = [&] { return server->requests(FrameType::UserData).size(); };
    std::size_t before = 0;
    for (auto lastChange = Clock::now(); Clock::now() - lastChange < 500ms;) {
        std::this_thread::sleep_for(50ms);
        if (const std::size_t now = answered(); now != before) {
            before = now;
            lastChange = Clock::now();
        }
    }
    // He is read no further once his replies back up, however many requests he has sent.
    EXPECT_LT(before, static_cast<std::size_t>(kRequests));

    // While he leaves them, the others are answered.
    Player ann(server->webUrl());
    ann.logIn("ann");
    EXPECT_EQ(ann.ask(FrameType::HeartBeat).code(), 0);
    std::this_thread::sleep_for(kStall);
    expectRepliesInOrder(kRequests);
    sender.join();
    EXPECT_EQ(pip.ask(FrameType::HeartBeat).code(), 0);
}

TEST_F(ServerConnections, RunningOutOfOpenFilesMakesThePortsWaitNotSpin) {
    ProtocolClient ann(server->webUrl());
    ann.webLogin("ann");
    ann.open();
    // A web login as a bare client sends it, on a socket made while there are files.
    const std::string webLogin = formPost("/login", "aid=bob&pwd=bob&pid=0&autoregister=1");
    ProtocolClient bob(server->webUrl());
    bob.open();
    // Read while there are files too, since the checker of undefined behaviour needs one to look at a member.
    const int toGame = server->gamePort();
    const int toWeb = webPort;

    double cpuUsed = 0;
    {
        const OpenFileLimit limit(4096);
        std::vector<int> fillers;
        for (int filler = 0; (filler = dup(STDERR_FILENO)) >= 0;)
            fillers.push_back(filler);
        ann.connectTo(toGame);
        bob.connectTo(toWeb);
        bob.sendBytes(webLogin);
        const double cpuBefore = cpuSeconds();
        std::this_thread::sleep_for(1s);
        cpuUsed = cpuSeconds() - cpuBefore;
        for (const int filler : fillers)
            close(filler);
    }
    RecordProperty("cpuMillisecondsInASecondWithoutFiles", static_cast<int>(cpuUsed * 1000));
    EXPECT_LT(cpuUsed, 0.5);
    // The connections that waited meanwhile are taken once there are files again.
    EXPECT_EQ(ann.gameLogin().code(), 0);
    EXPECT_THAT(bob.untilClosed(shortLimits().webRequestDeadline / 2).value_or("still open"),
                testing::StartsWith("HTTP/1.1 200 "));
}

TEST_F(ServerConnections, SlowWebRequestsLeaveLoginsAnswered) {
    const std::string request = "POST /login HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: " + std::string(200, 'a');
    // A crowd from several addresses, and a larger one from a single address.
    for (const auto& [slowClients, addresses] : {std::pair(100, 8), std::pair(200, 1)}) {
        SCOPED_TRACE(std::to_string(slowClients) + " from " + std::to_string(addresses));
        const auto from = [addresses = addresses](int each) {
            return "127.0.0." + std::to_string(2 + each % addresses);
        };
        std::atomic<bool> dripping = true;
        std::atomic<int> closedByServer = 0;
        // Each of them sends its request a byte every 200 ms, and comes back at once when it is cut off.
        std::thread drip([&, slowClients = slowClients] {
            Intruders slow;
            std::vector<std::size_t> offsets(slowClients);
            for (int each = 0; each < slowClients; ++each)
                slow.push_back(intruder(webPort, from(each)));
            while (dripping) {
                for (int each = 0; each < slowClients; ++each) {
                    if (slow[each]->hasAnswered()) {
                        ++closedByServer;
                        slow[each] = intruder(webPort, from(each));
                        offsets[each] = 0;
                    }
                    offsets[each] += slow[each]->offer(request.substr(offsets[each] % request.size(), 1));
                }
                std::this_thread::sleep_for(200ms);
            }
        });
        std::this_thread::sleep_for(500ms);

        double slowestLogin = 0;
        const auto start = Clock::now();
        for (int login = 0; secondsSince(start) < 5; ++login) {
            const std::optional<double> seconds = secondsToLogInOnTheWeb();
            slowestLogin = std::max(slowestLogin, seconds.value_or(0));
            // Returning here would leave the dripping thread running, which ends the whole program.
            if (!seconds) {
                ADD_FAILURE() << "login " << login << " went unanswered";
                break;
            }
            std::this_thread::sleep_for(250ms);
        }
        dripping = false;
        drip.join();
        const std::string crowd = "Of" + std::to_string(slowClients) + "From" + std::to_string(addresses);
        RecordProperty("slowestLoginMilliseconds" + crowd, static_cast<int>(slowestLogin * 1000));
        RecordProperty("slowRequestsCutOff" + crowd, closedByServer.load());
        // No login waits for a slow request to reach its deadline.
        EXPECT_LT(slowestLogin, 0.5 * std::chrono::duration<double>(shortLimits().webRequestDeadline).count());
        EXPECT_GE(closedByServer, slowClients);
    }
}

TEST_F(ServerConnections, AWebRequestIsBoundedInItsHeadItsBodyAndItsTime) {
    const auto headerLines = [](int count, std::size_t length) {
        std::string lines;
        for (int each = 0; each < count; ++each)
            lines += "X-" + std::to_string(each) + ": " + std::string(length, 'a') + "\r\n";
        return lines;
    };
    const std::string form = "aid=ann&pwd=ann&pid=0&autoregister=1";
    std::string longestForm = form + "&padding=";
    longestForm.resize(64 * 1024, 'a');
    const std::string start = "POST /login HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const std::string end =
        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(form.size()) +
        "\r\n\r\n" + form;
    const double deadline = std::chrono::duration<double>(shortLimits().webRequestDeadline).count();
    // Three lines of the head are the host's and the form's; a head without its end, or a body that is announced far
    // longer than any and keeps coming, is what a flood would send.
    const struct {
        const char* what;
        std::string request;
        const char* answer;
    } requests[]{
        {"a head of 100 lines and nearly 16 KiB", start + headerLines(97, 158) + end, "HTTP/1.1 200 "},
        {"a head of 101 lines", start + headerLines(98, 1) + end, "HTTP/1.1 431 "},
        {"a head over 16 KiB without an end", start + headerLines(4, 5000), "HTTP/1.1 431 "},
        {"a head of a million lines without an end", start + headerLines(1'000'000, 1), "HTTP/1.1 431 "},
        {"a body of 10 GB", start + "Content-Length: 10000000000\r\n\r\n" + std::string(1 << 20, 'a'), "HTTP/1.1 413 "},
        {"a length of 10 GB before its body", start + "Content-Length: 10000000000\r\n\r\n", "HTTP/1.1 413 "},
        {"a body of 64 KiB", formPost("/login", longestForm), "HTTP/1.1 200 "},
        {"a body of 64 KiB and a byte", formPost("/login", longestForm + 'a'), "HTTP/1.1 413 "},
        {"a length of 2^64 - 1", start + "Content-Length: 18446744073709551615\r\n\r\n", "HTTP/1.1 413 "},
        {"a length beyond 2^64", start + "Content-Length: 18446744073709551616\r\n\r\n", "HTTP/1.1 413 "},
        {"a length of -1", start + "Content-Length: -1\r\n\r\n", "HTTP/1.1 400 "},
        {"a length with letters after its digits", start + "Content-Length: 12abc\r\n\r\n" + form, "HTTP/1.1 400 "},
        {"a length with a space among its digits", start + "Content-Length: 12 3\r\n\r\n" + form, "HTTP/1.1 400 "},
        {"two lengths", start + "Content-Length: 36\r\nContent-Length: 37\r\n\r\n" + form, "HTTP/1.1 400 "},
        {"a list of two equal lengths", start + "Content-Length: 36, 36\r\n\r\n" + form, "HTTP/1.1 400 "},
        {"lines that end in a bare line feed", "POST /login HTTP/1.1\nHost: 127.0.0.1\nContent-Length: 0\n\n",
         "HTTP/1.1 400 "},
    };
    for (const auto& [what, request, answer] : requests) {
        SCOPED_TRACE(what);
        const auto client = intruder(webPort);
        const auto sent = Clock::now();
        // The server may close the connection before the rest is out.
        client->sendBytes(request);
        const std::optional<std::string> reply = client->untilClosed(shortLimits().webRequestDeadline / 2);
        EXPECT_THAT(reply.value_or("still open"), testing::StartsWith(answer)) << secondsSince(sent) << " s";
    }

    // A form that follows its head a moment later is answered all the same.
    const std::string head = start + end.substr(0, end.size() - form.size());
    const auto patient = intruder(webPort);
    patient->sendBytes(head);
    std::this_thread::sleep_for(200ms);
    patient->sendBytes(form);
    EXPECT_THAT(patient->untilClosed(shortLimits().webRequestDeadline / 2).value_or("still open"),
                testing::StartsWith("HTTP/1.1 200 "));

    // A request whose head, or whose form after a whole head, comes a byte at a time is cut off at its deadline,
    // unanswered.
    for (const auto& [property, before, dripped] :
         {std::tuple("slowRequestClosedAfterMilliseconds", std::string(), start),
          std::tuple("slowFormClosedAfterMilliseconds", head, form)}) {
        SCOPED_TRACE(property);
        const auto slow = intruder(webPort);
        const auto sent = Clock::now();
        slow->sendBytes(before);
        std::optional<std::string> reply;
        for (std::size_t next = 0; !reply && secondsSince(sent) < 3 * deadline; ++next) {
            slow->offer(std::string_view(dripped).substr(next % dripped.size(), 1));
            reply = slow->untilClosed(std::chrono::milliseconds(100));
        }
        const double lasted = secondsSince(sent);
        RecordProperty(property, static_cast<int>(lasted * 1000));
        EXPECT_EQ(reply, "");
        EXPECT_GT(lasted, deadline - 0.1);
        EXPECT_LT(lasted, deadline + kLateClosing);
    }
}

TEST_F(ServerConnections, SilentWebConnectionsFromManyAddressesLeaveLoginsAnswered) {
    constexpr std::size_t kAddresses = 16;
    const std::size_t perAddress = ConnectionLimits().connectionsPerAddress;
    // More than there are workers, each address within its share.
    ASSERT_GT(kAddresses * perAddress, ConnectionLimits().webWorkers);
    // One more than an address may hold is closed at once, unanswered.
    Intruders oneTooMany;
    for (std::size_t each = 0; each <= perAddress; ++each)
        oneTooMany.push_back(intruder(webPort, "127.0.0.100"));
    EXPECT_EQ(oneTooMany.back()->untilClosed(500ms), "");
    EXPECT_FALSE(oneTooMany.front()->closesWithin(10ms));
    oneTooMany.clear();

    std::atomic<bool> holding = true;
    std::atomic<bool> allOpen = false;
    std::atomic<int> closedByServer = 0;
    // Each address holds as many connections as it may, sends nothing on them, and opens another as soon as the server
    // closes one.
    std::thread hold([&] {
        const auto from = [](std::size_t each) { return "127.0.0." + std::to_string(2 + each / perAddress); };
        Intruders silent;
        for (std::size_t each = 0; each < kAddresses * perAddress; ++each)
            silent.push_back(intruder(webPort, from(each)));
        allOpen = true;
        while (holding) {
            for (std::size_t each = 0; each < silent.size(); ++each) {
                if (silent[each]->hasAnswered()) {
                    ++closedByServer;
                    silent[each] = intruder(webPort, from(each));
                }
            }
            std::this_thread::sleep_for(20ms);
        }
    });
    while (!allOpen)
        std::this_thread::sleep_for(10ms);

    // The logins span the silent connections' deadline, so that some come while they are opened again.
    double slowestLogin = 0;
    int answered = 0;
    for (int login = 0; login < 4; ++login) {
        std::this_thread::sleep_for(750ms);
        const std::optional<double> seconds = secondsToLogInOnTheWeb();
        slowestLogin = std::max(slowestLogin, seconds.value_or(0));
        answered += seconds ? 1 : 0;
    }
    holding = false;
    hold.join();
    RecordProperty("slowestLoginMilliseconds", static_cast<int>(slowestLogin * 1000));
    RecordProperty("silentConnectionsClosed", closedByServer.load());
    EXPECT_EQ(answered, 4);
    EXPECT_LT(slowestLogin, 0.5 * std::chrono::duration<double>(shortLimits().webRequestDeadline).count());
    // Each was cut off at its deadline, which the logins outlast.
    EXPECT_GE(static_cast<std::size_t>(closedByServer), kAddresses * perAddress);
}

TEST_F(ServerConnections, TheWebPortKeepsItsNumberInAllARefusedOneThatLingersAmongThemAndANewcomerTakesTheOldestPlace) {
    ConnectionLimits limits = shortLimits();
    limits.webConnections = 8;
    startServer(limits);
    ProtocolClient ann(server->webUrl());
    ann.webLogin("ann");

    // Silent connections from addresses of their own, and one whose request is refused and which goes on sending, so
    // that it lingers.
    Intruders held;
    for (std::size_t each = 1; each < limits.webConnections; ++each)
        held.push_back(intruder(webPort, "127.0.0." + std::to_string(1 + each)));
    ProtocolClient& refused = *held.emplace_back(intruder(webPort, "127.0.0.100"));
    refused.sendBytes("POST /login HTTP/1.1\nHost: 127.0.0.1\n\n");
    ASSERT_THAT(refused.receiveThrough("\r\n\r\n", 1s).value_or("nothing"), testing::StartsWith("HTTP/1.1 400 "));
    std::atomic<bool> sending = true;
    std::thread keepSending([&] {
        while (sending) {
            refused.offer("x");
            std::this_thread::sleep_for(50ms);
        }
    });
    // One more, from an address that has none open, takes the place of the oldest, which is closed unanswered, and a
    // web login after it the place of the next.
    const auto newcomer = intruder(webPort, "127.0.0.101");
    EXPECT_EQ(held[0]->untilClosed(1s), "");
    EXPECT_TRUE(secondsToLogInOnTheWeb());
    EXPECT_EQ(held[1]->untilClosed(1s), "");
    const auto keptOf = [](auto&& intruders) {
        return std::ranges::count_if(intruders, [](auto& each) { return !each->closesWithin(10ms); });
    };
    // The others are kept; the refused one reads as closed, since the server has shut its side.
    EXPECT_EQ(keptOf(std::span(held).subspan(2, held.size() - 3)), std::ssize(held) - 3);
    EXPECT_FALSE(newcomer->closesWithin(10ms));
    sending = false;
    keepSending.join();
    ann.connect();
    EXPECT_EQ(ann.gameLogin().code(), 0);

    // Closing them frees their places.
    held.clear();
    std::optional<double> webLogin;
    for (const auto start = Clock::now(); !webLogin && secondsSince(start) < 2;)
        webLogin = secondsToLogInOnTheWeb();
    EXPECT_TRUE(webLogin);
}

TEST_F(ServerConnections, TheWebPortKeepsNoMoreThanItsNumberHoweverManyFilesItMayOpen) {
    // The number that the port keeps at most, which bounds the memory that requests under way may hold.
    constexpr std::size_t kMost = 2048;
    constexpr std::size_t kBeyond = 64;
    // Both ends of every connection, and a share of them for the web port well beyond its number.
    const MoreOpenFiles files(8192);
    ASSERT_TRUE(files.granted()) << "the hard limit of open files is below 8,192";
    // The crowd outlasts the test.
    ConnectionLimits limits = shortLimits();
    limits.webRequestDeadline = 60s;
    startServer(limits);

    Intruders crowd;
    for (std::size_t each = 0; each < kMost + kBeyond; ++each)
        crowd.push_back(intruder(webPort, "127.0.0." + std::to_string(2 + each / limits.connectionsPerAddress)));
    // A web login after them comes in once all of them have, and is answered.
    EXPECT_TRUE(secondsToLogInOnTheWeb());
    // Each beyond the number, the login among them, has put one of the crowd out.
    std::size_t closed = closedOf(crowd);
    for (const auto start = Clock::now(); closed < kBeyond + 1 && secondsSince(start) < 2; closed = closedOf(crowd))
        std::this_thread::sleep_for(50ms);
    RecordProperty("closedOfTheCrowd", static_cast<int>(closed));
    EXPECT_EQ(closed, kBeyond + 1);
}

TEST_F(ServerConnections, ANewcomerToAFullWebPortTakesASilentPlaceOfTheAddressThatHoldsTheMost) {
    ConnectionLimits limits = shortLimits();
    limits.webConnections = 8;
    // Far beyond the test, so that only the newcomers close them.
    limits.webRequestDeadline = 30s;
    const std::string login = formPost("/login", "aid=ann&pwd=ann&pid=0&autoregister=1");
    // A head that the server has read once it says to go on; its body comes only when the test sends it.
    const std::string slowLogin =
        formPost("/login", "aid=ann&pwd=ann&pid=0&autoregister=1", "Expect: 100-continue\r\n");
    const std::string halfSent = slowLogin.substr(0, slowLogin.find("\r\n\r\n") + 4);
    const std::string player = "127.0.0.2";

    enum class Sends { Nothing, AHead, ALoginAnsweredLate };
    struct Held {
        std::string from;
        Sends sends;
    };
    constexpr Sends kNothing = Sends::Nothing;
    constexpr Sends kHead = Sends::AHead;
    // The connections that fill the port, in the order they come, and then newcomers, each numbered after them with
    // the number of the one whose place it takes, or -1 when it is closed itself.
    const struct {
        const char* what;
        std::vector<Held> held;
        std::vector<std::pair<std::string, int>> newcomers;
    } cases[]{
        {"a crowd's silent ones go before its half-sent one and an older player's, and then its own places",
         {{player, kHead},
          {"127.0.0.4", kNothing},
          {"127.0.0.4", kNothing},
          {"127.0.0.3", kHead},
          {"127.0.0.3", kNothing},
          {"127.0.0.3", kNothing},
          {"127.0.0.3", kNothing},
          {"127.0.0.3", kNothing}},
         {{"127.0.0.5", 4}, {"127.0.0.5", 5}, {"127.0.0.5", 6}, {"127.0.0.5", 8}}},
        {"the half-sent requests of the address that holds the most go before the silent ones of others",
         {{player, kHead},
          {"127.0.0.3", kHead},
          {"127.0.0.3", kHead},
          {"127.0.0.3", kHead},
          {"127.0.0.4", kNothing},
          {"127.0.0.4", kNothing},
          {"127.0.0.6", kNothing},
          {"127.0.0.3", kHead}},
         {{"127.0.0.5", 1}, {"127.0.0.5", 2}}},
        {"of addresses that hold as many, the oldest silent one goes",
         {{player, kHead},
          {"127.0.0.3", kNothing},
          {"127.0.0.4", kNothing},
          {"127.0.0.5", kNothing},
          {"127.0.0.6", kNothing},
          {"127.0.0.7", kNothing},
          {"127.0.0.8", kNothing},
          {"127.0.0.9", kNothing}},
         {{"127.0.0.10", 1}, {"127.0.0.10", 8}, {"127.0.0.11", 2}}},
        {"none goes for an address that would hold more than any other, though its own are being answered",
         {{player, kHead},
          {"127.0.0.3", Sends::ALoginAnsweredLate},
          {"127.0.0.3", Sends::ALoginAnsweredLate},
          {"127.0.0.4", kNothing},
          {"127.0.0.5", kNothing},
          {"127.0.0.6", kNothing},
          {"127.0.0.7", kNothing},
          {"127.0.0.8", kNothing}},
         {{"127.0.0.3", -1}, {"127.0.0.9", 3}}},
    };
    for (const auto& [what, held, newcomers] : cases) {
        SCOPED_TRACE(what);
        // Each case on an empty port.
        startServer(limits);
        std::atomic<int> answeredLate = 0;
        server->whileDerivingCredentials([&answeredLate] { ++answeredLate; });
        server->holdWeb("/login", static_cast<int>(std::ranges::count(held, Sends::ALoginAnsweredLate, &Held::sends)));
        Intruders open;
        int late = 0;
        for (const auto& [from, sends] : held) {
            auto& client = *open.emplace_back(intruder(webPort, from));
            if (sends == Sends::AHead) {
                client.sendBytes(halfSent);
                ASSERT_EQ(client.receiveThrough("\r\n\r\n", 2s), "HTTP/1.1 100 Continue\r\n\r\n");
            } else if (sends == Sends::ALoginAnsweredLate) {
                // Once a worker has it, until its answer is released.
                client.sendBytes(login);
                ++late;
                for (const auto sent = Clock::now(); answeredLate < late && secondsSince(sent) < 5;)
                    std::this_thread::sleep_for(5ms);
                ASSERT_EQ(answeredLate, late);
            }
        }
        std::vector<bool> putOut(held.size() + newcomers.size(), false);
        for (const auto& [from, takesPlaceOf] : newcomers) {
            open.push_back(intruder(webPort, from));
            const std::size_t goes = takesPlaceOf < 0 ? open.size() - 1 : static_cast<std::size_t>(takesPlaceOf);
            SCOPED_TRACE(engine::concat(open.size() - 1, " from ", from));
            EXPECT_EQ(open[goes]->untilClosed(2s), "");
            putOut[goes] = true;
        }
        // Those being answered late are left out: they are not put out, and their answers come once released.
        for (std::size_t each = 0; each < open.size(); ++each) {
            if (held.size() <= each || held[each].sends != Sends::ALoginAnsweredLate) {
                EXPECT_EQ(open[each]->closesWithin(10ms), putOut[each]) << "connection " << each;
            }
        }
        // The player's request, still in its place, is answered once its body comes.
        server->releaseWeb("/login");
        ASSERT_FALSE(putOut[0]);
        open[0]->sendBytes(slowLogin.substr(halfSent.size()));
        EXPECT_THAT(open[0]->untilClosed(5s).value_or("still open"), testing::StartsWith("HTTP/1.1 200 "));
        server->whileDerivingCredentials({});
    }
}

TEST_F(ServerConnections, AWebClientThatHangsUpHalfwayThroughItsHeadFreesItsPlaceAtOnce) {
    // Far beyond the wait below, so that only the hang-up frees the places in time.
    ConnectionLimits limits = shortLimits();
    limits.webRequestDeadline = 30s;
    startServer(limits);
    const std::string login = formPost("/login", "aid=ann&pwd=ann&pid=0&autoregister=1");
    Intruders halfway;
    for (std::size_t each = 0; each < limits.connectionsPerAddress; ++each)
        halfway.emplace_back(intruder(webPort, "127.0.0.2"))->sendBytes(login.substr(0, login.find("\r\n\r\n") / 2));
    // They hold all the places of their address.
    EXPECT_EQ(intruder(webPort, "127.0.0.2")->untilClosed(500ms), "");
    halfway.clear();

    std::string reply;
    int refused = 0;
    for (const auto start = Clock::now(); secondsSince(start) < 2; ++refused) {
        const auto client = intruder(webPort, "127.0.0.2");
        client->sendBytes(login);
        reply = client->untilClosed(limits.webRequestDeadline / 10).value_or("still open");
        if (reply.starts_with("HTTP/1.1 200 "))
            break;
        std::this_thread::sleep_for(20ms);
    }
    RecordProperty("loginsRefusedAfterTheHangUps", refused);
    EXPECT_THAT(reply, testing::StartsWith("HTTP/1.1 200 "));
}

TEST_F(ServerConnections, AFailingPollMakesTheWebPortWaitNotSpin) {
    // The silent connections outlast the test, so that the poll fails for as long as the limit is low.
    ConnectionLimits limits = shortLimits();
    limits.webRequestDeadline = 30s;
    startServer(limits);
    constexpr std::size_t kSilent = 160;
    Intruders silent;
    for (std::size_t each = 0; each < kSilent; ++each)
        silent.push_back(intruder(webPort, "127.0.0." + std::to_string(2 + each / limits.connectionsPerAddress)));
    // Accepted after all of them, so that the port watches them all by the time it is answered.
    ASSERT_TRUE(secondsToLogInOnTheWeb());

    double cpuUsed = 0;
    {
        // A poll of more connections than a process may open fails at once.
        const OpenFileLimit limit(kSilent / 2);
        const double cpuBefore = cpuSeconds();
        std::this_thread::sleep_for(1s);
        cpuUsed = cpuSeconds() - cpuBefore;
    }
    RecordProperty("cpuMillisecondsInASecondOfFailingPolls", static_cast<int>(cpuUsed * 1000));
    EXPECT_LT(cpuUsed, 0.5);
    EXPECT_TRUE(secondsToLogInOnTheWeb());
    EXPECT_FALSE(silent.back()->closesWithin(10ms));
}

// Long enough that a stop comes while one is being handled.
constexpr auto kHandling = 300ms;

std::string answerTo(const std::string& id) {
    return R"({"id":)" + id + '}';
}

/// A web port of its own whose requests each take a while. It counts the handlers that have begun, and those among
/// them that began once its stop had.
class SlowWebPort {
public:
    explicit SlowWebPort(const ConnectionLimits& limits)
        : _port(std::in_place, "127.0.0.1", 0, limits,
                [this](const Server::WebRequest& request) { return handle(request); }) {}

    const std::string& url() const { return _port->url(); }
    int port() const { return std::stoi(url().substr(url().rfind(':') + 1)); }

    /// False when they have not begun within a time that only a hung port takes.
    bool awaitBegun(int count) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, 20s, [&] { return _begun >= count; });
    }

    /// Returns once the port has stopped.
    void stop() {
        _stopping = true;
        _port.reset();
    }

    bool isStopping() const { return _stopping; }

    int begun() {
        const std::lock_guard guard(_mutex);
        return _begun;
    }

    int begunAfterStop() {
        const std::lock_guard guard(_mutex);
        return _begunAfterStop;
    }

private:
    std::optional<Server::WebResponse> handle(const Server::WebRequest& request) {
        {
            const std::lock_guard guard(_mutex);
            ++_begun;
            _begunAfterStop += _stopping ? 1 : 0;
        }
        _changed.notify_all();
        std::this_thread::sleep_for(kHandling);
        return Server::WebResponse{.json = answerTo(request.field("id"))};
    }

    std::atomic<bool> _stopping = false;
    std::mutex _mutex;
    std::condition_variable _changed;
    int _begun = 0;
    int _begunAfterStop = 0;
    // Last, so that its workers end before what they use.
    std::optional<Server::WebPort> _port;
};

/// Clients that each post their own id to a web port.
class Posters {
public:
    Posters(const std::string& url, int port) : _url(url), _port(port) {}

    /// Sends all of the request but the last `held` bytes.
    void post(const std::string& from = "127.0.0.1", std::size_t held = 0) {
        const std::string request = formPost("/echo", "id=" + std::to_string(_clients.size()));
        _clients.push_back(intruder(_url, _port, from));
        _clients.back()->sendBytes(request.substr(0, request.size() - held));
        _held.push_back(request.substr(request.size() - held));
    }

    void sendTheRest() {
        for (std::size_t each = 0; each < _clients.size(); ++each)
            _clients[each]->sendBytes(_held[each]);
    }

    /// Once the port has closed every connection, those answered with their own ids, whole; the others must have been
    /// closed unanswered.
    int answered() {
        int count = 0;
        for (std::size_t each = 0; each < _clients.size(); ++each) {
            const std::string reply = _clients[each]->untilClosed(5s).value_or("still open");
            if (reply.starts_with("HTTP/1.1 200 ") && reply.ends_with(answerTo(std::to_string(each))))
                ++count;
            else if (!reply.empty())
                ADD_FAILURE() << "request " << each << " got \"" << reply << '"';
        }
        return count;
    }

private:
    const std::string _url;
    const int _port;
    Intruders _clients;
    std::vector<std::string> _held;
};

/// Once the port has stopped: no handler began after its stop did, and each one that ran was answered.
void expectEachHandledOneAnswered(SlowWebPort& port, Posters& posters) {
    const int answered = posters.answered();
    testing::Test::RecordProperty("handled", port.begun());
    testing::Test::RecordProperty("answered", answered);
    EXPECT_EQ(port.begunAfterStop(), 0);
    EXPECT_EQ(answered, port.begun());
}

TEST(WebPortStop, AnswersEveryRequestWhoseHandlerHasRunAndRunsNoOther) {
    ConnectionLimits limits;
    limits.webWorkers = 1;
    SlowWebPort port(limits);
    Posters posters(port.url(), port.port());
    for (int each = 0; each < 4; ++each)
        posters.post();
    ASSERT_TRUE(port.awaitBegun(1));
    // Halfway through the first, while the others wait their turn.
    std::this_thread::sleep_for(kHandling / 2);
    port.stop();
    expectEachHandledOneAnswered(port, posters);
}

TEST(WebPortStop, TakesNoRequestThatComesWholeWhileItStops) {
    constexpr std::size_t kLate = 64;
    ConnectionLimits limits;
    limits.webWorkers = 8;
    SlowWebPort port(limits);
    Posters posters(port.url(), port.port());
    posters.post();
    // Requests from as many addresses as they need, each short of its last byte, and then one more that is whole: its
    // handler begins once the port has taken them all.
    for (std::size_t each = 0; each < kLate; ++each)
        posters.post("127.0.0." + std::to_string(2 + each / limits.connectionsPerAddress), /*held=*/1);
    posters.post();
    ASSERT_TRUE(port.awaitBegun(2));

    // They come whole while the port stops, as its reception may still be handing requests on to the workers.
    std::atomic<bool> waiting = false;
    std::thread complete([&] {
        waiting = true;
        while (!port.isStopping())
            std::this_thread::yield();
        posters.sendTheRest();
    });
    while (!waiting)
        std::this_thread::yield();
    port.stop();
    complete.join();
    expectEachHandledOneAnswered(port, posters);
}

int portOf(const std::string& url) {
    return std::stoi(url.substr(url.rfind(':') + 1));
}

TEST(WebPortWorkers, AnswerSeveralRequestsAtOnce) {
    constexpr int kAtOnce = 4;
    ConnectionLimits limits;
    limits.webWorkers = kAtOnce;
    std::mutex mutex;
    std::condition_variable changed;
    int begun = 0;
    // Each handler waits for the others to have begun as well, which they do only on threads of their own.
    Server::WebPort port("127.0.0.1", 0, limits, [&](const Server::WebRequest& request) {
        std::unique_lock lock(mutex);
        ++begun;
        changed.notify_all();
        const bool together = changed.wait_for(lock, 5s, [&] { return begun >= kAtOnce; });
        return Server::WebResponse{.json = together ? answerTo(request.field("id")) : "alone"};
    });
    Posters posters(port.url(), portOf(port.url()));
    for (int each = 0; each < kAtOnce; ++each)
        posters.post();
    EXPECT_EQ(posters.answered(), kAtOnce);
}

/// A bare connection that takes in at most a few kilobytes of what it is sent, and reads none of it.
class Unreading {
public:
    explicit Unreading(int port) : _socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        const int buffer = 4096;
        setsockopt(_socket, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        if (connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("cannot connect");
    }
    ~Unreading() { hangUp(); }
    Unreading(const Unreading&) = delete;
    Unreading& operator=(const Unreading&) = delete;

    void send(const std::string& bytes) { ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    void hangUp() {
        if (_socket >= 0)
            close(_socket);
        _socket = -1;
    }

private:
    int _socket;
};

TEST(WebPortStop, AClientThatNeverReadsItsAnswerHoldsItsWorkerNoLongerThanTheWriteTimeOut) {
    constexpr double kWriteTimeout = 5;
    // A port without the time-out waits for ever, so a busy machine may be given as long again.
    constexpr double kWithinWriteTimeout = 2 * kWriteTimeout;
    ConnectionLimits limits;
    limits.webWorkers = 1;
    // Far more than the buffers of a connection hold on both its ends.
    const std::string large(16 << 20, 'a');
    std::optional<Server::WebPort> port(std::in_place, "127.0.0.1", 0, limits, [&](const Server::WebRequest& request) {
        return Server::WebResponse{.json = request.field("id") == "large" ? large : answerTo(request.field("id"))};
    });
    const int number = portOf(port->url());

    // The one worker is busy writing to a client that never reads, and another request waits its turn.
    Unreading stuck(number);
    stuck.send(formPost("/echo", "id=large"));
    std::this_thread::sleep_for(200ms);
    const auto next = intruder(port->url(), number);
    const auto sent = Clock::now();
    next->sendBytes(formPost("/echo", "id=7"));
    EXPECT_THAT(next->untilClosed(15s).value_or("still open"), testing::EndsWith(answerTo("7")));
    const double waited = secondsSince(sent);
    RecordProperty("otherRequestWaitedMilliseconds", static_cast<int>(waited * 1000));
    EXPECT_LT(waited, kWithinWriteTimeout);
    // A client that hangs up ends the write that waits on it, which is all that frees a port that waits for ever.
    stuck.hangUp();

    // A stop while the worker writes to one that never reads ends within the write time-out.
    Unreading stuckAgain(number);
    stuckAgain.send(formPost("/echo", "id=large"));
    std::this_thread::sleep_for(200ms);
    const auto stopping = Clock::now();
    auto stopped = std::async(std::launch::async, [&] { port.reset(); });
    const bool stoppedInTime =
        stopped.wait_for(std::chrono::duration<double>(kWithinWriteTimeout)) == std::future_status::ready;
    RecordProperty("stopMilliseconds", static_cast<int>(secondsSince(stopping) * 1000));
    stuckAgain.hangUp();
    stopped.get();
    EXPECT_TRUE(stoppedInTime);
}

/// A running `kro-server` whose limit of open files is "SOFT:HARD".
ChildProcess serverWithOpenFiles(const TemporaryFolder& folder, const std::string& limit) {
    return {"kro-server", {"--data-dir", folder.path(), "--port", "0"}, {}, {"prlimit", "--nofile=" + limit, "--"}};
}

std::string urlOf(const ChildProcess& server) {
    const std::string firstLine = server.readLine();
    return firstLine.substr(firstLine.rfind(' ') + 1);
}

TEST(ServerProgramConnections, TakeAllTheOpenFilesThatTheSystemAllows) {
    const TemporaryFolder folder;
    const ChildProcess server = serverWithOpenFiles(folder, "1024:4096");
    ASSERT_THAT(server.readLine(), testing::StartsWith("listening on "));
    std::ifstream limits("/proc/" + std::to_string(server.id()) + "/limits");
    std::string line;
    while (std::getline(limits, line) && !line.starts_with("Max open files")) {
    }
    std::istringstream figures(line.substr(std::string_view("Max open files").size()));
    std::string soft, hard;
    figures >> soft >> hard;
    EXPECT_EQ(soft, "4096");
    EXPECT_EQ(hard, "4096");
}

TEST(ServerProgramConnections, TakeTheirSharesOfTheOpenFilesOnceTheirLimitIsRaised) {
    // A soft limit whose shares are below the crowds, and a hard one whose shares are above them.
    constexpr int kSoftFiles = 128;
    constexpr int kCrowd = 100;
    static_assert(kCrowd > kSoftFiles * Server::kWebShareOfFiles && kCrowd > kSoftFiles * Server::kGameShareOfFiles);
    const TemporaryFolder folder;
    const ChildProcess server = serverWithOpenFiles(folder, engine::concat(kSoftFiles, ':', 4096));
    const std::string url = urlOf(server);
    const int webPort = portOf(url);
    const int gamePort = Player(url).webLogin("ann").number("gameport");

    Intruders web;
    Intruders game;
    for (int each = 0; each < kCrowd; ++each) {
        const std::string from = "127.0.0." + std::to_string(2 + each / 16);
        web.push_back(intruder(url, webPort, from));
        game.push_back(intruder(url, gamePort, from));
    }
    // Bob comes in after both crowds, on the web and in the game, and finds each crowd whole.
    Player bob(url);
    bob.logIn("bob");
    EXPECT_EQ(bob.ask(FrameType::HeartBeat).code(), 0);
    EXPECT_EQ(closedOf(web), 0U);
    EXPECT_EQ(closedOf(game), 0U);
}

TEST(ServerProgramConnections, IdleOnesUnderALimitOfOpenFilesLeaveOthersTheirLogins) {
    constexpr int kFiles = 128;
    const TemporaryFolder folder;
    // A hard limit as low, which the server cannot raise.
    const ChildProcess server = serverWithOpenFiles(folder, engine::concat(kFiles, ':', kFiles));
    const std::string url = urlOf(server);
    const int webPort = portOf(url);

    Player ann(url);
    const int gamePort = ann.webLogin("ann").number("gameport");
    Intruders idle;
    for (int each = 0; each < 200; ++each)
        idle.push_back(intruder(url, gamePort, "127.0.0." + std::to_string(2 + each / 16)));

    const auto start = Clock::now();
    httplib::Client web(url);
    web.set_read_timeout(20s);
    const auto reply = web.Post("/login", "aid=bob&pwd=bob&pid=0&autoregister=1", "application/x-www-form-urlencoded");
    ASSERT_TRUE(reply && reply->status == 200);
    const double webLogin = secondsSince(start);
    Player bob(url);
    bob.logIn("bob");
    EXPECT_EQ(bob.ask(FrameType::HeartBeat).code(), 0);
    const double bothLogins = secondsSince(start);
    const auto keptOf = [](Intruders& intruders) {
        return std::ranges::count_if(intruders, [](auto& each) { return !each->closesWithin(10ms); });
    };
    const auto kept = keptOf(idle);

    RecordProperty("webLoginMilliseconds", static_cast<int>(webLogin * 1000));
    RecordProperty("bothLoginsMilliseconds", static_cast<int>(bothLogins * 1000));
    RecordProperty("keptOf200", static_cast<int>(kept));
    EXPECT_LT(bothLogins, 10);
    // Half of the open files, with bob's among them.
    EXPECT_LE(kept, kFiles / 2 - 1);

    // A crowd of silent web connections, as many as all the files, is kept within its share of them, and a player who
    // has logged in on the web gets into the game beside both crowds.
    Player carl(url);
    carl.webLogin("carl");
    Intruders silent;
    for (int each = 0; each < kFiles; ++each)
        silent.push_back(intruder(url, webPort, "127.0.0." + std::to_string(100 + each / 16)));
    const auto keptSilent = keptOf(silent);
    RecordProperty("silentWebConnectionsKeptOf128", static_cast<int>(keptSilent));
    EXPECT_LE(keptSilent, static_cast<long>(kFiles * Server::kWebShareOfFiles));
    carl.connect();
    EXPECT_EQ(carl.gameLogin().code(), 0);
    EXPECT_EQ(carl.ask(FrameType::HeartBeat).code(), 0);
}

/// Addresses that each hold as many silent connections to a port as it keeps of one, each opened again as soon as the
/// server closes it.
class SilentCrowd {
public:
    static constexpr int kAddresses = 8;
    static constexpr int kPerAddress = 16;

    SilentCrowd(const std::string& url, int port) {
        std::atomic<bool> allOpen = false;
        _hold = std::thread([this, url, port, &allOpen] {
            const auto from = [](int each) { return engine::concat("127.0.0.", 2 + each / kPerAddress); };
            Intruders silent;
            for (int each = 0; each < kAddresses * kPerAddress; ++each)
                silent.push_back(intruder(url, port, from(each)));
            allOpen = true;
            while (_holding) {
                for (std::size_t each = 0; each < silent.size(); ++each) {
                    if (silent[each]->hasAnswered()) {
                        ++_reopened;
                        silent[each] = intruder(url, port, from(static_cast<int>(each)));
                    }
                }
                std::this_thread::sleep_for(20ms);
            }
        });
        while (!allOpen)
            std::this_thread::sleep_for(10ms);
    }

    ~SilentCrowd() { stop(); }

    SilentCrowd(const SilentCrowd&) = delete;
    SilentCrowd& operator=(const SilentCrowd&) = delete;

    /// Gives how many of them the server closed.
    int stop() {
        _holding = false;
        if (_hold.joinable())
            _hold.join();
        return _reopened;
    }

private:
    std::atomic<bool> _holding = true;
    std::atomic<int> _reopened = 0;
    std::thread _hold;
};

/// Each piece after the pause before it.
struct Piece {
    std::string bytes;
    std::chrono::milliseconds pause;
};

std::vector<Piece> piecesOf(std::string_view bytes, std::size_t count, std::chrono::milliseconds pause) {
    std::vector<Piece> pieces;
    for (std::size_t each = 0; each < count; ++each) {
        const std::size_t begin = bytes.size() * each / count;
        pieces.push_back({std::string(bytes.substr(begin, bytes.size() * (each + 1) / count - begin)), pause});
    }
    return pieces;
}

void sendPieces(ProtocolClient& client, const std::vector<Piece>& pieces) {
    for (const auto& [bytes, pause] : pieces) {
        std::this_thread::sleep_for(pause);
        client.offer(bytes);
    }
}

/// A child server under a hard limit of open files that it cannot raise, so that a silent crowd overfills the places
/// that either port keeps of them: 48 on the web port, 64 on the game port.
struct ServerOfFewFiles {
    static constexpr int kFiles = 128;
    static_assert(SilentCrowd::kAddresses * SilentCrowd::kPerAddress > kFiles * Server::kGameShareOfFiles);

    /// How many of the crowd a port that keeps that share of the open files has no place for.
    static constexpr int beyondThePlaces(double share) {
        return SilentCrowd::kAddresses * SilentCrowd::kPerAddress - static_cast<int>(kFiles * share);
    }

    const TemporaryFolder folder;
    const ChildProcess server = serverWithOpenFiles(folder, engine::concat(kFiles, ':', kFiles));
    const std::string url = urlOf(server);
};

TEST(ServerProgramConnections, ACrowdOfSilentWebConnectionsLeavesSlowLoginsTheirPlaces) {
    const ServerOfFewFiles child;
    const std::string& url = child.url;
    const int webPort = portOf(url);
    SilentCrowd crowd(url, webPort);

    const std::string login = formPost("/login", "aid=ann&pwd=ann&pid=0&autoregister=1");
    const std::size_t headEnd = login.find("\r\n\r\n") + 4;
    std::vector<Piece> headInThree = piecesOf(std::string_view(login).substr(0, headEnd), 3, 300ms);
    headInThree.push_back({login.substr(headEnd), 0ms});
    const struct {
        const char* what;
        std::vector<Piece> pieces;
    } slowLogins[]{
        {"a login in 10 pieces over a second", piecesOf(login, 10, 110ms)},
        {"a head in 3 pieces 300 ms apart", headInThree},
        {"a body a second after its head", {{login.substr(0, headEnd), 0ms}, {login.substr(headEnd), 1s}}},
    };
    for (const auto& [what, pieces] : slowLogins) {
        SCOPED_TRACE(what);
        int answered = 0;
        constexpr int kLogins = 3;
        for (int each = 0; each < kLogins; ++each) {
            const auto player = intruder(url, webPort, "127.0.0.1");
            sendPieces(*player, pieces);
            answered += player->untilClosed(5s).value_or("").starts_with("HTTP/1.1 200 ") ? 1 : 0;
        }
        EXPECT_EQ(answered, kLogins);
    }
    const int reopened = crowd.stop();
    RecordProperty("silentConnectionsReopened", reopened);
    // The crowd was put out all along, in its own places.
    EXPECT_GT(reopened, ServerOfFewFiles::beyondThePlaces(Server::kWebShareOfFiles));
}

TEST(ServerProgramConnections, ACrowdOfSilentGameConnectionsLeavesSlowLoginsTheirPlaces) {
    const ServerOfFewFiles child;
    const std::string& url = child.url;
    const int gamePort = Player(url).webLogin("ann").number("gameport");
    SilentCrowd crowd(url, gamePort);

    const struct {
        const char* what;
        std::size_t pieces;
        std::chrono::milliseconds pause;
    } slowLogins[]{
        {"a login at once", 1, 0ms},
        {"a login in 3 pieces 300 ms apart", 3, 300ms},
        {"a login a second after connecting", 1, 1s},
    };
    int player = 0;
    for (const auto& [what, count, pause] : slowLogins) {
        SCOPED_TRACE(what);
        int answered = 0;
        constexpr int kLogins = 3;
        for (int each = 0; each < kLogins; ++each) {
            Player bob(url);
            bob.webLogin(engine::concat("bob", ++player));
            bob.connect();
            auto login = bob.request<ReqUserLogin>();
            login.set_session_key(bob.sessionKey());
            sendPieces(bob, piecesOf(bob.frameOf(FrameType::UserLogin, Net::serialize(login).value()), count, pause));
            const auto reply = bob.receive();
            answered += reply && reply->code() == 0 ? 1 : 0;
        }
        EXPECT_EQ(answered, kLogins);
    }
    const int reopened = crowd.stop();
    RecordProperty("silentConnectionsReopened", reopened);
    EXPECT_GT(reopened, ServerOfFewFiles::beyondThePlaces(Server::kGameShareOfFiles));
}

}  // namespace
}  // namespace kro::Testing
