#include <atomic>
#include <thread>

#include <arpa/inet.h>
#include <httplib.h>
#include <malloc.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include "Tests/LocalServer/ServerFixture.h"
#include "Tests/Support/ChildProcess.h"

namespace kro::Testing {
namespace {

using Clock = std::chrono::steady_clock;
using Server::ConnectionLimits;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string frameOf(FrameType type, const std::string& body = {}, int sequence = 1) {
    KROMessage envelope;
    Head& head = *envelope.mutable_head();
    head.set_version(0);
    head.set_sequence(sequence);
    head.set_timestamp(0);
    head.set_checksum(1);
    envelope.set_body(body);
    return Net::encodeFrame(type, envelope.SerializeAsString());
}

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

/// A client of its own making, as a player who writes one would have: a bare socket, from any loopback address.
class Intruder {
public:
    /// Not yet connected.
    explicit Intruder(const std::string& from) : _socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{.sin_family = AF_INET};
        inet_pton(AF_INET, from.c_str(), &address.sin_addr);
        const int on = 1;
        const timeval patience{.tv_sec = 20};
        setsockopt(_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        setsockopt(_socket, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
        if (bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("cannot send from " + from);
    }
    Intruder(int port, const std::string& from = "127.0.0.1") : Intruder(from) { connectTo(port); }

    void connectTo(int port) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        if (connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("cannot connect to port " + std::to_string(port));
    }
    ~Intruder() { close(_socket); }
    Intruder(const Intruder&) = delete;
    Intruder& operator=(const Intruder&) = delete;

    /// Sends what the socket takes without waiting, and gives that.
    std::size_t offer(std::string_view bytes) {
        const ssize_t sent = ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        return sent > 0 ? static_cast<std::size_t>(sent) : 0;
    }

    /// False when the server refuses the bytes before they are all out.
    bool sendAll(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    /// Whether the server has answered or closed the connection, without waiting.
    bool hasAnswered() {
        pollfd watched{_socket, POLLIN, 0};
        return poll(&watched, 1, 0) > 0;
    }

    /// Waits that long for the server to close the connection, reading what it sends meanwhile.
    bool closesWithin(std::chrono::milliseconds patience) {
        const auto until = Clock::now() + patience;
        std::array<char, 4096> piece{};
        for (auto now = Clock::now();; now = Clock::now()) {
            pollfd watched{_socket, POLLIN, 0};
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(std::max(until - now, Clock::duration()));
            if (poll(&watched, 1, static_cast<int>(left.count())) > 0 &&
                recv(_socket, piece.data(), piece.size(), 0) <= 0)
                return true;
            if (now >= until)
                return false;
        }
    }

    /// The next frame, if one comes in time.
    std::optional<KROMessage> receive(std::chrono::milliseconds patience = std::chrono::seconds(60)) {
        const auto until = Clock::now() + patience;
        std::array<char, 4096> piece{};
        while (Clock::now() < until) {
            if (auto frame = _reader.next())
                return Net::parse<KROMessage>(frame->payload);
            pollfd watched{_socket, POLLIN, 0};
            if (poll(&watched, 1, 100) > 0) {
                const ssize_t received = recv(_socket, piece.data(), piece.size(), 0);
                if (received <= 0)
                    return std::nullopt;
                _reader.append({piece.data(), static_cast<std::size_t>(received)});
            }
        }
        return std::nullopt;
    }

    /// The game login of a player who has logged in on the web; gives its result.
    int logIn(const ProtocolClient& player) {
        ReqUserLogin login;
        login.set_user_id(player.uid());
        login.set_session_key(player.sessionKey());
        sendAll(frameOf(FrameType::UserLogin, login.SerializeAsString()));
        const auto reply = receive();
        return reply ? reply->head().retcode() : -1;
    }

    /// How many bytes have arrived unread.
    std::size_t waiting() {
        std::size_t total = 0;
        std::array<char, 64 * 1024> piece{};
        for (ssize_t received = 0; (received = recv(_socket, piece.data(), piece.size(), MSG_DONTWAIT)) > 0;)
            total += static_cast<std::size_t>(received);
        return total;
    }

private:
    int _socket;
    Net::FrameReader _reader;
};

/// Servers whose deadlines are a few seconds, and a real player to see whether the others shut him out.
class ServerConnections : public ServerFixture {
protected:
    explicit ServerConnections(const ConnectionLimits& limits = shortLimits()) {
        server.reset();
        server.emplace(Server::Options{
            .dataFolder = folder.path(), .contentFolder = contentFolder(), .seed = 1, .limits = limits});
        const std::string url = server->webUrl();
        webPort = std::stoi(url.substr(url.rfind(':') + 1));
    }

    static ConnectionLimits shortLimits() {
        ConnectionLimits limits;
        limits.loginDeadline = 5s;
        limits.quietLimit = 3s;
        limits.framePause = 2s;
        limits.acceptPause = 200ms;
        limits.webRequestDeadline = 2s;
        return limits;
    }

    /// The seconds that a real player takes to log in, on the web and then in the game.
    double secondsToLogIn(ProtocolClient& player, const std::string& name) {
        const auto start = Clock::now();
        EXPECT_EQ(player.logIn(name).user_info().user_id(), player.uid());
        EXPECT_EQ(player.ask(FrameType::HeartBeat).code(), 0);
        return secondsSince(start);
    }

    /// Logs the player in on the web, as a client of its own would.
    ProtocolClient& webLogin(const std::string& name) {
        ProtocolClient& player = _webPlayers.emplace_back(server->webUrl());
        player.webLogin(name);
        return player;
    }

    int webPort = 0;

private:
    std::list<ProtocolClient> _webPlayers;
};

TEST_F(ServerConnections, AreBoundedFromOneAddressAndInAll) {
    const std::size_t perAddress = ConnectionLimits().connectionsPerAddress;
    const int gamePort = server->gamePort();
    std::vector<std::unique_ptr<Intruder>> idle;
    for (int each = 0; each < 200; ++each)
        idle.push_back(std::make_unique<Intruder>(gamePort, "127.0.0.2"));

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
    std::vector<std::unique_ptr<Intruder>> crowd;
    for (int address = 3; address < 13; ++address) {
        for (std::size_t each = 0; each < perAddress; ++each)
            crowd.push_back(std::make_unique<Intruder>(gamePort, "127.0.0." + std::to_string(address)));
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

TEST_F(ServerConnections, AreClosedWhenTheyDoNotLogInOrGoQuiet) {
    const int gamePort = server->gamePort();
    // Each is timed from the last that the server heard of it, which a slow machine may put well after the start.
    Intruder neverLogsIn(gamePort);
    neverLogsIn.sendAll(frameOf(FrameType::HeartBeat));
    const auto neverLoggedInSince = Clock::now();
    Intruder goesQuiet(gamePort);
    ASSERT_EQ(goesQuiet.logIn(webLogin("ann")), 0);
    const auto quietSince = Clock::now();
    Intruder stopsHalfway(gamePort);
    ASSERT_EQ(stopsHalfway.logIn(webLogin("bob")), 0);
    stopsHalfway.sendAll(frameOf(FrameType::UserData).substr(0, 12));
    const auto halfwaySince = Clock::now();
    Intruder keepsTalking(gamePort);
    ASSERT_EQ(keepsTalking.logIn(webLogin("cid")), 0);
    // A login that is put off while the village is under attack may be tried again on the same connection, after
    // the first deadline has passed.
    Intruder isPutOff(gamePort);
    const auto start = Clock::now();
    std::map<Intruder*, double> closedAt{{&neverLogsIn, 0}, {&goesQuiet, 0}, {&stopsHalfway, 0}};
    for (int beat = 1; secondsSince(start) < 8; ++beat) {
        std::this_thread::sleep_for(500ms);
        keepsTalking.sendAll(frameOf(FrameType::HeartBeat, {}, beat));
        if (beat == 6) {
            server->refuse(FrameType::UserLogin, /*code=*/31);
            EXPECT_EQ(isPutOff.logIn(webLogin("dan")), 31);
        } else if (beat == 12) {
            EXPECT_EQ(isPutOff.logIn(webLogin("dan")), 0);
        } else if (beat > 12) {
            isPutOff.sendAll(frameOf(FrameType::HeartBeat, {}, beat));
        }
        for (auto& [intruder, second] : closedAt) {
            if (second == 0 && intruder->closesWithin(0ms))
                second = secondsSince(start);
        }
    }

    // Each of these was closed at its deadline, and none of them lasted the eight seconds.
    const ConnectionLimits limits = shortLimits();
    const std::tuple<const char*, Intruder*, Clock::time_point, std::chrono::milliseconds> deadlines[]{
        {"neverLoggedInClosedAfterMilliseconds", &neverLogsIn, neverLoggedInSince, limits.loginDeadline},
        {"quietClosedAfterMilliseconds", &goesQuiet, quietSince, limits.quietLimit},
        {"halfwayClosedAfterMilliseconds", &stopsHalfway, halfwaySince, limits.framePause}};
    for (const auto& [property, intruder, since, deadline] : deadlines) {
        EXPECT_GT(closedAt[intruder], 0) << property;
        const double lasted = closedAt[intruder] + std::chrono::duration<double>(start - since).count();
        RecordProperty(property, static_cast<int>(lasted * 1000));
        EXPECT_GT(lasted, std::chrono::duration<double>(deadline).count() - 0.5) << property;
    }
    EXPECT_FALSE(keepsTalking.closesWithin(10ms));
    EXPECT_FALSE(isPutOff.closesWithin(10ms));
    EXPECT_TRUE(server->isOnline(webLogin("cid").uid()));
}

TEST_F(ServerConnections, HoldAFrameOnlyWhileItKeepsComing) {
    const int gamePort = server->gamePort();
    std::string almostTooLong = frameOf(FrameType::Upgrade, std::string(Net::kLongestPayload - 20, 'x'));
    almostTooLong.resize(Net::kFrameHeaderSize + Net::kLongestPayload - 1);

    const std::size_t before = heapInUse();
    std::size_t most = before;
    std::vector<std::unique_ptr<Intruder>> holders;
    for (int each = 0; each < 200; ++each) {
        holders.emplace_back(std::make_unique<Intruder>(gamePort, "127.0.0.2"))->sendAll(almostTooLong);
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
    const double mostMegabytes = static_cast<double>(most - before) / (1 << 20);
    RecordProperty("mostMegabytesHeld", static_cast<int>(mostMegabytes));
    RecordProperty("annsLoginMilliseconds", static_cast<int>(annsLogin * 1000));
    RecordProperty("heldFrames", static_cast<int>(held));
    RecordProperty("heldMilliseconds", static_cast<int>(heldSeconds * 1000));
    EXPECT_LT(mostMegabytes, 64);
    EXPECT_LT(annsLogin, 5);
    EXPECT_LE(static_cast<std::size_t>(held), ConnectionLimits().connectionsPerAddress);
    EXPECT_LT(heldSeconds, 15);
    EXPECT_LT(heapInUse(), before + (4 << 20));
    EXPECT_EQ(ann.ask(FrameType::HeartBeat).code(), 0);
}

TEST_F(ServerConnections, APlayerWhoLeavesHisRepliesUnreadIsNotReadEither) {
    constexpr int kPipeliners = 20;
    const int gamePort = server->gamePort();
    std::vector<std::unique_ptr<Intruder>> pipeliners;
    // Each of them logs in, so that each of their requests is a transaction.
    for (int each = 0; each < kPipeliners; ++each) {
        pipeliners.push_back(std::make_unique<Intruder>(gamePort, "127.0.0." + std::to_string(2 + each % 4)));
        ASSERT_EQ(pipeliners.back()->logIn(webLogin("pipeliner" + std::to_string(each))), 0);
    }
    std::string heartbeats;
    for (int beat = 0; beat < 2000; ++beat)
        heartbeats += frameOf(FrameType::HeartBeat, {}, beat);

    // What a login and a heartbeat take on this machine with nobody in the way; a sanitizer or an emulator makes
    // both many times slower.
    Player bea(server->webUrl());
    const double quietLogin = secondsToLogIn(bea, "bea");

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
    for (int beat = 0; beat < 5; ++beat) {
        const auto start = Clock::now();
        EXPECT_EQ(ann.ask(FrameType::HeartBeat).code(), 0);
        slowestHeartbeat = std::max(slowestHeartbeat, secondsSince(start));
    }
    pumping = false;
    pump.join();

    std::size_t replied = 0;
    std::size_t mostReplied = 0;
    for (auto& each : pipeliners) {
        const std::size_t bytes = each->waiting();
        replied += bytes;
        mostReplied = std::max(mostReplied, bytes);
    }
    const std::size_t replySize = Net::kFrameHeaderSize + ann.ask(FrameType::HeartBeat).envelope.ByteSizeLong();
    const double requestSize = static_cast<double>(heartbeats.size()) / 2000;
    RecordProperty("annsLoginMilliseconds", static_cast<int>(annsLogin * 1000));
    RecordProperty("slowestHeartbeatMilliseconds", static_cast<int>(slowestHeartbeat * 1000));
    RecordProperty("repliesToPipeliners", static_cast<int>(replied / replySize));
    RecordProperty("mostRepliesToOnePipeliner", static_cast<int>(mostReplied / replySize));
    RecordProperty("requestsFromPipeliners", static_cast<int>(static_cast<double>(sent) / requestSize));
    RecordProperty("quietLoginMilliseconds", static_cast<int>(quietLogin * 1000));
    EXPECT_LT(annsLogin, 0.5 + 10 * quietLogin);
    EXPECT_LT(slowestHeartbeat, 0.5 + 10 * quietLogin);
}

class ServerConnectionsKeepingRequests : public ServerConnections {
protected:
    ServerConnectionsKeepingRequests() {
        ConnectionLimits limits = shortLimits();
        limits.loginDeadline = 60s;
        server.reset();
        server.emplace(Server::Options{.dataFolder = folder.path(),
                                       .contentFolder = contentFolder(),
                                       .seed = 1,
                                       .keepRequests = true,
                                       .limits = limits});
    }
};

TEST_F(ServerConnectionsKeepingRequests, AConnectionWhoseRepliesAreUnreadIsReadNoFurther) {
    Intruder pipeliner(server->gamePort());
    std::string heartbeats;
    for (int beat = 0; beat < 2000; ++beat)
        heartbeats += frameOf(FrameType::HeartBeat, {}, beat);
    const auto handled = [&] { return server->requests(FrameType::HeartBeat).size(); };

    // The server answers until the replies back up, and then stops.
    std::size_t offset = 0;
    std::size_t answered = 0;
    for (auto lastChange = Clock::now(); Clock::now() - lastChange < 500ms;) {
        offset = (offset + pipeliner.offer(std::string_view(heartbeats).substr(offset))) % heartbeats.size();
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
        replies += pipeliner.waiting();
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_GT(replies, 0U);
    EXPECT_GT(handled(), answered);
}

TEST_F(ServerConnections, RunningOutOfOpenFilesMakesTheGamePortWaitNotSpin) {
    Player ann(server->webUrl());
    ann.webLogin("ann");
    Intruder waiting("127.0.0.1");

    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    const rlimit before = files;
    files.rlim_cur = std::min<rlim_t>(files.rlim_cur, 4096);
    setrlimit(RLIMIT_NOFILE, &files);
    std::vector<int> fillers;
    for (int filler = 0; (filler = dup(STDERR_FILENO)) >= 0;)
        fillers.push_back(filler);
    waiting.connectTo(server->gamePort());

    const auto cpuSeconds = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    const double cpuBefore = cpuSeconds();
    std::this_thread::sleep_for(1s);
    const double cpuUsed = cpuSeconds() - cpuBefore;

    for (const int filler : fillers)
        close(filler);
    setrlimit(RLIMIT_NOFILE, &before);
    RecordProperty("cpuMillisecondsInASecondWithoutFiles", static_cast<int>(cpuUsed * 1000));
    EXPECT_LT(cpuUsed, 0.5);
    // The connection that waited meanwhile is taken once there are files again.
    EXPECT_EQ(waiting.logIn(ann), 0);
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
            std::vector<std::unique_ptr<Intruder>> slow;
            std::vector<std::size_t> offsets(slowClients);
            for (int each = 0; each < slowClients; ++each)
                slow.push_back(std::make_unique<Intruder>(webPort, from(each)));
            while (dripping) {
                for (int each = 0; each < slowClients; ++each) {
                    if (slow[each]->hasAnswered()) {
                        ++closedByServer;
                        slow[each] = std::make_unique<Intruder>(webPort, from(each));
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
            httplib::Client client(server->webUrl());
            client.set_read_timeout(15s);
            const auto loginStart = Clock::now();
            const auto reply =
                client.Post("/login", "aid=ann&pwd=ann&pid=0&autoregister=1", "application/x-www-form-urlencoded");
            slowestLogin = std::max(slowestLogin, secondsSince(loginStart));
            // Returning here would leave the dripping thread running, which ends the whole program.
            if (!reply || reply->status != 200) {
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

TEST(ServerProgramConnections, IdleOnesUnderALimitOfOpenFilesLeaveOthersTheirLogins) {
    const TemporaryFolder folder;
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    const rlimit before = files;
    files.rlim_cur = std::min<rlim_t>(files.rlim_cur, 128);
    setrlimit(RLIMIT_NOFILE, &files);
    ChildProcess server("kro-server", {"--data-dir", folder.path(), "--port", "0"});
    const std::string firstLine = server.readLine();
    setrlimit(RLIMIT_NOFILE, &before);
    const std::string url = firstLine.substr(firstLine.rfind(' ') + 1);

    Player ann(url);
    const int gamePort = ann.webLogin("ann").number("gameport");
    std::vector<std::unique_ptr<Intruder>> idle;
    for (int each = 0; each < 200; ++each)
        idle.push_back(std::make_unique<Intruder>(gamePort, "127.0.0." + std::to_string(2 + each / 16)));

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
    const auto kept = std::ranges::count_if(idle, [](auto& each) { return !each->closesWithin(10ms); });

    RecordProperty("webLoginMilliseconds", static_cast<int>(webLogin * 1000));
    RecordProperty("bothLoginsMilliseconds", static_cast<int>(bothLogins * 1000));
    RecordProperty("keptOf200", static_cast<int>(kept));
    EXPECT_LT(bothLogins, 10);
    // Half of the open files, with bob's among them.
    EXPECT_LE(kept, 63);
}

}  // namespace
}  // namespace kro::Testing
