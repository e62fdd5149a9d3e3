/*
 * Runs CMsgManager against a loopback server, with real sockets and threads. `Client` calls
 * OnUpdate until a message is dispatched and hands it to the test as a `Heard`, together with the
 * request it answers. The `Connection` fixture starts each test with an open connection whose
 * Connected report has already been taken. The tests on refused, unanswered and abandoned connects
 * set up their own server and clients instead.
 */
#include <filesystem>
#include <random>

#include <gmock/gmock.h>

#include "Engine/Base/Clock.h"
#include "Model/Net/CMsgManager.h"
#include "Tests/Net/Loopback.h"
#include "Tests/Support/LogCapture.h"

namespace kro::Game::Model::Data {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Fills the head fields that a message must have to be sent or parsed. Without `body` the field
// stays absent, which is not the same as an empty one: `has_body` tells them apart.
KROMessage envelope(int sequence, const std::optional<std::string>& body = std::nullopt) {
    KROMessage message;
    message.mutable_head()->set_version(0);
    message.mutable_head()->set_sequence(sequence);
    message.mutable_head()->set_timestamp(0);
    message.mutable_head()->set_checksum(1);
    if (body)
        message.set_body(*body);
    return message;
}

std::string frame(FrameType type, const KROMessage& message) {
    return Net::encodeFrame(type, message.SerializeAsString());
}

std::string noise(std::size_t size) {
    std::string bytes(size, '\0');
    // The generator is seeded by default, so the bytes are the same in each run. Noise of this
    // kind does not get smaller when compressed.
    std::ranges::generate(bytes, [random = std::mt19937()]() mutable { return static_cast<char>(random()); });
    return bytes;
}

struct Heard {
    FrameType type;
    KROMessage reply;
    FrameType requestType;
    std::optional<KROMessage> request;

    // For a Connected message 1 means success and 0 a refusal. For a Closed one 0 means that the
    // connection ended and -1 that a write failed.
    int result() const { return reply.head().retcode(); }
    // Throws when the body is not a DetailInfo, so it suits the connection's own reports and not
    // the plain text bodies the tests send.
    std::string detail() const { return Net::parse<DetailInfo>(reply.body()).value().msg(); }
};

class Client : public CMsgManager {
public:
    Client() { Init(); }
    // Uninit has to run here, while `_heard` and the override of OnMessage still exist. One test
    // has already called it by then, so a second call must do no harm.
    ~Client() override { Uninit(); }

    bool send(FrameType type, KROMessage message) { return SendMessage(type, message); }

    /// Runs frames until one dispatches something.
    Heard next() {
        // The limit uses the steady clock, which keeps running while a test has the engine's clock
        // frozen.
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (!_heard && std::chrono::steady_clock::now() < deadline) {
            OnUpdate(0);
            std::this_thread::yield();
        }
        // The receive thread is still returning from a connect's report when the report is dispatched.
        while (_heard && _heard->type == FrameType::Connected && isConnecting() &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        // Empties `_heard` for the next call. When the time ran out there is nothing in it, and
        // `value` throws, which fails the test.
        return std::exchange(_heard, std::nullopt).value();
    }

private:
    bool OnMessage(FrameType type, const KROMessage& reply, FrameType requestType, const KROMessage* request) override {
        // `next` stops after the update that set `_heard`, so finding it set here means that one
        // OnUpdate dispatched twice.
        EXPECT_FALSE(_heard) << "two messages in one frame";
        // The request is copied, as the test looks at it long after this call has returned.
        _heard = {type, reply, requestType, request ? std::optional(*request) : std::nullopt};
        return true;
    }

    std::optional<Heard> _heard;
};

struct Connection : testing::Test {
    void SetUp() override {
        server.listen();
        connect();
    }

    // Leaves the Connected report consumed, so the next message a test hears is its own. A Closed
    // report still waiting from an earlier connection would come out here first and fail the check
    // of the type.
    void connect() {
        client.Connect("127.0.0.1", server.port());
        server.accept();
        const Heard heard = client.next();
        ASSERT_EQ(heard.type, FrameType::Connected);
        ASSERT_EQ(heard.result(), 1);
    }

    /// Shows that the connection works, and that nothing else was waiting to be dispatched.
    void expectQuietAndAlive() {
        // Messages come out in order, so one that was already waiting would be heard in place of
        // this one.
        server.write(frame(FrameType::Detail, envelope(0, "alive")));
        EXPECT_EQ(client.next().reply.body(), "alive");
    }

    // Members are destroyed in reverse order: the client goes first and shuts down while the
    // server and the log still exist.
    Testing::LogCapture log;
    Testing::Loopback server;
    Client client;
};

TEST_F(Connection, CompressesLongBodiesExceptTheLogin) {
    // A body of 512 bytes is still sent as it is, and one of 513 is compressed and marked with
    // 0x10000 on top of the 1 that `envelope` sets. The login stays plain at 5000 bytes. The noise
    // stays plain too, though it is far above the threshold.
    const struct {
        FrameType type;
        std::string body;
        int flags;
    } cases[] = {
        {FrameType::Chat, std::string(512, 'a'), 1},
        {FrameType::Chat, std::string(513, 'a'), 0x10001},
        {FrameType::UserLogin, std::string(5000, 'a'), 1},
        {FrameType::SubmitBattle, noise(600'000), 1},
    };
    for (const auto& [type, body, flags] : cases) {
        SCOPED_TRACE(body.size());
        ASSERT_TRUE(client.send(type, envelope(1, body)));
        auto request = server.read();
        EXPECT_EQ(request.type, type);
        EXPECT_EQ(request.envelope.head().checksum(), flags);
        // Has to succeed for the unmarked bodies as well, and leave them unchanged.
        EXPECT_TRUE(Net::BodyCodec().inflate(request.envelope));
        EXPECT_TRUE(request.envelope.body() == body);
    }
}

TEST_F(Connection, GivesEveryRequestButTheLoginABodyAndRefusesAnIncompleteOne) {
    // A default message lacks its head, so it is refused before anything is written; the first
    // request the server reads is the heartbeat.
    EXPECT_FALSE(client.send(FrameType::Chat, KROMessage()));
    client.send(FrameType::HeartBeat, envelope(1));
    client.send(FrameType::UserLogin, envelope(2));
    EXPECT_TRUE(server.read().envelope.has_body());
    EXPECT_FALSE(server.read().envelope.has_body());
}

// Two requests share the sequence 1, and the replies come as 2, 1, 1, 1. The first finds the Chat
// request out of turn, the next two find Upgrade and then Move, and the last finds nothing left.
TEST_F(Connection, PairsRepliesBySequenceOldestFirst) {
    client.send(FrameType::Upgrade, envelope(1, "older"));
    client.send(FrameType::Move, envelope(1, "newer"));
    client.send(FrameType::Chat, envelope(2, std::string(600, 'a')));
    server.read();
    server.read();
    // Read without inflating it, since the client is expected to hand back the request in the form
    // in which it was sent.
    const std::string compressed = server.read().envelope.body();

    std::string replies;
    for (const int sequence : {2, 1, 1, 1})
        replies += frame(FrameType::Detail, envelope(sequence));
    server.write(replies);

    EXPECT_EQ(client.next().request.value().body(), compressed);
    EXPECT_EQ(client.next().requestType, FrameType::Upgrade);
    EXPECT_EQ(client.next().request.value().body(), "newer");
    const Heard unasked = client.next();
    EXPECT_EQ(unasked.requestType, FrameType::None);
    EXPECT_FALSE(unasked.request);
    EXPECT_FALSE(client.hasTrafficInFlight());
}

TEST_F(Connection, ARequestWhoseConnectionEndsIsNoLongerInFlight) {
    client.send(FrameType::Upgrade, envelope(1));
    // Makes sure that the request has gone out before the server hangs up; otherwise its write
    // might fail instead.
    server.read();
    EXPECT_TRUE(client.hasTrafficInFlight());
    server.hangUp();
    EXPECT_EQ(client.next().type, FrameType::Closed);
    EXPECT_FALSE(client.hasTrafficInFlight());
}

TEST_F(Connection, AReplyThatOvertakesTheEndOfItsRequestStillFindsIt) {
    // Far more than the kernel buffers, so the write cannot end while the server reads nothing.
    client.send(FrameType::UserLogin, envelope(7, std::string(32 << 20, 'a')));
    // The log is watched because the server cannot help: to learn that the write has begun it
    // would have to read, and that would let the write go on.
    const auto writing = [&] { return log.text().find("SendMsg:17") != std::string::npos; };
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!writing() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_TRUE(writing()) << "the write never began";

    // The reply is written byte by byte, so the client may have to piece it together while its own
    // write is stalled.
    for (const char byte : frame(replyTo(FrameType::UserLogin), envelope(7)))
        server.write({&byte, 1});
    EXPECT_EQ(client.next().requestType, FrameType::UserLogin);

    // Nor does that write hold up the end.
    EXPECT_TRUE(client.Uninit());
}

TEST_F(Connection, InflatesMarkedRepliesAndDropsWhatItCannotRead) {
    const auto compressed = [](std::size_t size) {
        KROMessage message = envelope(0, std::string(size, 'a'));
        Net::BodyCodec().compress(message);
        return message;
    };
    KROMessage corrupt = compressed(600);
    // The mark from `compress` stays on the message, so the client tries to inflate a body that is
    // not compressed data.
    corrupt.set_body("not zlib");
    KROMessage headless = envelope(0);
    headless.mutable_head()->clear_timestamp();
    KROMessage otherBits = envelope(0, "plain");
    // Sets all the bits but the one that marks compression, so a client that tests for any nonzero
    // value would try to inflate plain text.
    otherBits.mutable_head()->set_checksum(~Net::kCompressedFlag);

    // Four unreadable frames and two good ones go out in one write. The good ones arrive only if
    // the client drops a bad frame and keeps the connection. A body may inflate to 524'288 bytes,
    // and one byte more is refused.
    server.write(Net::encodeFrame(FrameType::Detail, "\xFF\xFF") + frame(FrameType::SystemBroadcast, corrupt) +
                 Net::encodeFrame(FrameType::UpdateNotify, headless.SerializePartialAsString()) +
                 frame(FrameType::UnionWarNotify, compressed(524'289)) + frame(FrameType::Detail, compressed(524'288)) +
                 frame(FrameType::Detail, otherBits));
    EXPECT_EQ(client.next().reply.body().size(), 524'288u);
    EXPECT_EQ(client.next().reply.body(), "plain");
    // Each that is dropped is logged, with its frame type.
    EXPECT_THAT(
        log.takeWarnings(),
        ElementsAre(HasSubstr("frame type 512 does not parse"), HasSubstr("frame type 1000 does not inflate"),
                    HasSubstr("frame type 1001 does not parse"), HasSubstr("frame type 1002 does not inflate")));
}

TEST_F(Connection, APeerCannotFakeTheConnectionsOwnEvents) {
    // Closed and Connected are types that the client reports to itself. From the server they are
    // dropped with a warning each, and the message after them is the first one heard.
    server.write(frame(FrameType::Closed, envelope(0, "closed")) + frame(FrameType::Connected, envelope(0, "open")) +
                 frame(FrameType::Detail, envelope(0, "after")));
    const Heard heard = client.next();
    EXPECT_EQ(heard.type, FrameType::Detail);
    EXPECT_EQ(heard.reply.body(), "after");
    EXPECT_EQ(log.takeWarnings().size(), 2u);
}

TEST_F(Connection, AnOversizedHeaderEndsTheConnectionAsALostOne) {
    // A frame that the header's payload seems to hold is as likely a player's text as the server's.
    server.write(std::string(Net::kFrameHeaderSize, '\xFF') + frame(FrameType::Detail, envelope(0, "forged")));
    const Heard closed = client.next();
    // The report is the same as when the server hangs up, so the game needs no separate case for a
    // broken stream.
    EXPECT_EQ(closed.type, FrameType::Closed);
    EXPECT_EQ(closed.result(), 0);
    EXPECT_EQ(closed.detail(), "OnClose");
    EXPECT_THAT(log.takeWarnings(), ElementsAre(HasSubstr("announces 4294967295 bytes")));

    connect();
    expectQuietAndAlive();
}

TEST_F(Connection, APeerThatVanishesMidFrameIsReportedOnceAndLeavesNothingBehind) {
    // Twelve bytes are the whole header and 4 bytes of the payload. If they outlived the
    // connection, the first frame of the next one would be taken for the rest of this payload.
    server.write(frame(FrameType::Detail, envelope(0, "cut short")).substr(0, 12));
    server.hangUp();
    const Heard closed = client.next();
    EXPECT_EQ(closed.type, FrameType::Closed);
    EXPECT_EQ(closed.result(), 0);
    EXPECT_EQ(closed.detail(), "OnClose");

    connect();
    expectQuietAndAlive();
}

TEST_F(Connection, ClosingOrReplacingItFromThisSideIsNotReported) {
    // The first call replaces an open connection and the second follows a Close. In both,
    // `connect` expects Connected as the very next message, so a Closed report for the old
    // connection would fail it.
    connect();
    client.Close();
    connect();
    expectQuietAndAlive();
}

TEST_F(Connection, AFailedWriteIsReportedAndAwaitsNoReply) {
    client.Close();
    // Nothing is connected, so the write fails. The failure comes as a Closed message with -1 and
    // names the request by its frame type, 6.
    client.send(FrameType::Upgrade, envelope(3));
    const Heard failed = client.next();
    EXPECT_EQ(failed.type, FrameType::Closed);
    EXPECT_EQ(failed.result(), -1);
    EXPECT_EQ(failed.detail(), "msg:6 send error");

    // The send thread takes requests in turn, so it is done with the failed one when this arrives.
    connect();
    client.send(FrameType::Move, envelope(4));
    server.read();
    // Answers the failed request. If that were still waiting for a reply, this message would be
    // paired with it.
    server.write(frame(FrameType::Detail, envelope(3)));
    EXPECT_FALSE(client.next().request);
}

TEST_F(Connection, AnOverdueRequestIsLoggedAndCanStillBeAnswered) {
    // Frozen before the request is sent, so that its age is exactly what `advance` adds: at 180
    // seconds it is not yet overdue, at 181 it is.
    engine::Clock::freeze();
    client.send(FrameType::Upgrade, envelope(1));
    server.read();

    engine::Clock::advance(180s);
    client.OnSeconds();
    EXPECT_THAT(log.text(), Not(HasSubstr("timeout")));
    engine::Clock::advance(1s);
    client.OnSeconds();
    EXPECT_THAT(log.text(), HasSubstr("Check send data timeout:6"));

    server.write(frame(replyTo(FrameType::Upgrade), envelope(1)));
    EXPECT_TRUE(client.next().request);
    // The engine's clock is shared, so it has to run again for the tests that follow in the same
    // process.
    engine::Clock::unfreeze();
}

TEST(MsgManager, ARefusedConnectIsReportedAndCanBeTriedAgainAtOnce) {
    Testing::Loopback server;
    Client client;
    // The server has a port but does not listen yet, so each attempt is refused. Twenty in a row
    // give a thread left over from one attempt the chance to get in the way of the next.
    for (int attempt = 0; attempt < 20; ++attempt) {
        client.Connect("127.0.0.1", server.port());
        const Heard heard = client.next();
        ASSERT_EQ(heard.type, FrameType::Connected);
        ASSERT_EQ(heard.result(), 0);
    }
    server.listen();
    client.Connect("127.0.0.1", server.port());
    EXPECT_EQ(client.next().result(), 1);
}

TEST(MsgManager, AConnectCountsAsTrafficUntilItsOutcomeIsQueued) {
    // A listener whose queue is full ignores further attempts until it accepts.
    Testing::Loopback server;
    server.listen(/*backlog=*/0);
    Client first;
    first.Connect("127.0.0.1", server.port());
    // The system completes this connection by itself and keeps it in the queue, as nobody has
    // accepted it. That fills the queue for the second client.
    EXPECT_EQ(first.next().result(), 1);
    EXPECT_FALSE(first.hasTrafficInFlight());

    Client second;
    second.Connect("127.0.0.1", server.port());
    EXPECT_TRUE(second.hasTrafficInFlight());
    second.Close();
    EXPECT_FALSE(second.hasTrafficInFlight());

    second.Connect("127.0.0.1", server.port());
    EXPECT_TRUE(second.hasTrafficInFlight());
    // Takes the first client's connection and so makes room; the second gets in when the system
    // repeats its attempt.
    server.accept();
    EXPECT_EQ(second.next().result(), 1);
    EXPECT_FALSE(second.hasTrafficInFlight());
}

TEST(MsgManager, CanBeDestroyedAtAnyMomentAndLeaksNoDescriptor) {
    // Listing the directory opens a descriptor of its own, but it does so in both counts and
    // cancels out.
    const auto openDescriptors = [] {
        return std::ranges::distance(std::filesystem::directory_iterator("/proc/self/fd"));
    };
    const auto before = openDescriptors();
    for (int round = 0; round < 300; ++round) {
        Testing::Loopback server;
        server.listen();
        Client client;
        const std::function<void()> steps[] = {
            [&] { client.Connect("127.0.0.1", server.port()); },
            [&] { client.send(FrameType::Chat, envelope(1, noise(2000))); },
            [&] { server.accept(); },
            [&] { server.write(frame(FrameType::Detail, envelope(1))); },
            [&] { client.send(FrameType::Chat, envelope(2)); },
            [&] { server.hangUp(); },
            [&] { client.send(FrameType::Chat, envelope(3)); },
            [&] { client.Connect("127.0.0.1", server.port()); },
        };
        // Round 0 runs one step, round 7 all eight, and round 8 starts again with one. The client
        // is then destroyed at once, whatever its threads are doing, and before the server, which
        // was declared first.
        for (const auto& step : std::span(steps).first(1 + round % std::size(steps)))
            step();
    }
    EXPECT_EQ(openDescriptors(), before);
}

TEST(MsgManager, ClosingEndsAConnectThatGetsNoAnswer) {
    // A listener whose queue is full ignores further attempts.
    Testing::Loopback server;
    server.listen(/*backlog=*/0);
    std::array<Client, 4> clients;
    for (Client& client : clients)
        client.Connect("127.0.0.1", server.port());
    for (Client& client : clients) {
        client.Close();
        // The descriptor must be gone as soon as Close returns, even for the clients whose connect
        // is still waiting for an answer.
        EXPECT_EQ(static_cast<int>(client), CCSocketX::kNoDescriptor);
    }
}

}  // namespace
}  // namespace kro::Game::Model::Data
