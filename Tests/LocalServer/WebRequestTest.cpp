#include <algorithm>
#include <array>
#include <barrier>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <thread>

#include "Tests/LocalServer/ConnectionFixture.h"

namespace kro::Testing {
namespace {

using testing::StartsWith;

constexpr std::size_t kLongestHead = 16 * 1024;
constexpr std::size_t kLongestBody = 64 * 1024;
// Longer than a slow machine takes to answer, and shorter than a client's own wait would be worth.
constexpr auto kPatience = 5s;

/// An answer of the web port as it came, up to the connection's close.
struct WebAnswer {
    int status = 0;
    /// Under names in lower case.
    std::map<std::string, std::string> headers;
    /// All that came after the head.
    std::string body;

    std::string header(const std::string& name) const {
        const auto found = headers.find(name);
        return found == headers.end() ? std::string() : found->second;
    }
};

WebAnswer answerIn(const std::string& bytes) {
    WebAnswer answer;
    const std::size_t headEnd = bytes.find("\r\n\r\n");
    if (!bytes.starts_with("HTTP/1.1 ") || headEnd == std::string::npos)
        return answer;
    answer.status = std::atoi(bytes.c_str() + std::strlen("HTTP/1.1 "));
    for (std::size_t start = bytes.find("\r\n") + 2; start < headEnd;) {
        const std::size_t end = bytes.find("\r\n", start);
        const std::string line = bytes.substr(start, end - start);
        start = end + 2;
        std::string name = line.substr(0, line.find(':'));
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char each) { return std::tolower(each); });
        const std::size_t value = line.find_first_not_of(' ', name.size() + 1);
        answer.headers[name] = value == std::string::npos ? std::string() : line.substr(value);
    }
    answer.body = bytes.substr(headEnd + 4);
    return answer;
}

/// The request's line and headers, without the body.
std::string headOf(const std::string& request) {
    return request.substr(0, request.find("\r\n\r\n") + 4);
}

/// Labels of 63 characters, the longest that a name may have, up to the length of the whole name.
std::string hostNameOf(std::size_t length) {
    std::string name;
    for (char label = 'a'; name.size() < length; ++label)
        name += (name.empty() ? "" : ".") + std::string(63, label);
    return name.substr(name.size() - length);
}

class WebRequests : public ServerConnections {
protected:
    /// Sends the request on a connection of its own and gives all that comes back until the server closes it.
    WebAnswer exchange(const std::string& request) {
        const auto client = intruder(webPort);
        client->sendBytes(request);
        return answerIn(client->untilClosed(kPatience).value_or(""));
    }
};

TEST_F(WebRequests, AreAnsweredWholeAndOnceWhateverRangeTheyAsk) {
    // Thousands of ranges, on a line of less than 8 KiB.
    std::string ranges = "bytes=0-";
    for (int each = 1; each < 2600; ++each)
        ranges += ",0-";
    const std::string manyRanges = "Range: " + ranges + "\r\n";
    // The login's answer repeats the host, which makes each of its copies the longer.
    const std::string longHost = hostNameOf(255);
    const struct {
        const char* what;
        std::string request;
    } requests[]{
        {"a login with thousands of ranges",
         formPost("/login", ProtocolClient::loginForm("ann"), manyRanges, longHost)},
        {"the prices with thousands of ranges", formPost("/uptcfg", "&jver=1&channel=&cfgtime=0", manyRanges)},
        {"a login with one range", formPost("/login", ProtocolClient::loginForm("bob"), "Range: bytes=0-9\r\n")},
    };
    std::vector<WebAnswer> answers;
    for (const auto& [what, request] : requests) {
        SCOPED_TRACE(what);
        ASSERT_LT(headOf(request).size(), kLongestHead);
        const WebAnswer& answer = answers.emplace_back(exchange(request));
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.header("content-length"), std::to_string(answer.body.size()));
        EXPECT_THAT(answer.header("content-type"), StartsWith("application/json"));
        EXPECT_NO_THROW(EXPECT_EQ(WebReply{answer.body}.number("code"), 0));
    }
    EXPECT_NO_THROW(EXPECT_EQ(WebReply{answers.front().body}.text("gamehost"), longHost));
}

TEST_F(WebRequests, NameAHostOrAnAddressWithAnOptionalPort) {
    const std::string longest = hostNameOf(255);
    // Each is answered with the host that the game is to connect to.
    const std::pair<std::string, std::string> answered[]{
        {"localhost", "localhost"}, {"127.0.0.1", "127.0.0.1"},     {"127.0.0.1:8780", "127.0.0.1"},
        {"[::1]:8780", "::1"},      {"example.com", "example.com"}, {longest, longest},
    };
    for (const auto& [host, named] : answered) {
        SCOPED_TRACE(host);
        const WebAnswer answer = exchange(formPost("/login", ProtocolClient::loginForm("ann"), {}, host));
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(WebReply{answer.body}.text("gamehost"), named);
    }
    const std::string refused[]{
        "a b", "x@y", "127.0.0.1:80x", "[::1", "x." + hostNameOf(254), std::string(7900, 'a'),
    };
    for (const std::string& host : refused) {
        SCOPED_TRACE(host.substr(0, 40));
        EXPECT_EQ(exchange(formPost("/login", ProtocolClient::loginForm("ann"), {}, host)).status, 400);
    }
    // A request of HTTP/1.1 names its host.
    std::string withoutHost = formPost("/login", ProtocolClient::loginForm("ann"));
    withoutHost.erase(withoutHost.find("Host: "), std::strlen("Host: 127.0.0.1\r\n"));
    EXPECT_EQ(exchange(withoutHost).status, 400);

    // A target in absolute form names the host in place of the Host field.
    std::string absolute = formPost("/login", ProtocolClient::loginForm("ann"), {}, "elsewhere.example");
    absolute.replace(absolute.find("/login"), std::strlen("/login"), "http://127.0.0.2:8780/login");
    const WebAnswer answer = exchange(absolute);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(WebReply{answer.body}.text("gamehost"), "127.0.0.2");
}

TEST_F(WebRequests, AClientThatAsksBeforeItSendsItsFormHearsAtOnce) {
    std::string form = ProtocolClient::loginForm("ann") + "&padding=";
    form.resize(2000, 'a');
    const auto client = intruder(webPort);
    client->sendBytes(headOf(formPost("/login", form, "Expect: 100-continue\r\n")));
    // The client sends its form only once it is asked to; a server that waits for the form first waits in vain.
    ASSERT_THAT(client->receiveThrough("\r\n\r\n", kPatience).value_or("nothing"), StartsWith("HTTP/1.1 100 "));
    client->sendBytes(form);
    const WebAnswer answer = answerIn(client->untilClosed(kPatience).value_or(""));
    EXPECT_EQ(answer.status, 200);
    EXPECT_FALSE(WebReply{answer.body}.text("uid").empty());

    // One whose form is too long is refused instead, and is not asked for it.
    const auto tooLong = intruder(webPort);
    tooLong->sendBytes(headOf(formPost("/login", std::string(kLongestBody + 1, 'a'), "Expect: 100-continue\r\n")));
    EXPECT_THAT(tooLong->receiveThrough("\r\n\r\n", kPatience).value_or("nothing"), StartsWith("HTTP/1.1 413 "));
}

TEST_F(WebRequests, LoginsThatArriveAtOnceEachGetASessionOfTheirOwn) {
    constexpr std::size_t kPlayers = 8;
    // Enough rounds for the requests to be read and answered on several threads at once.
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Intruders players;
        for (std::size_t each = 0; each < kPlayers; ++each)
            players.push_back(intruder(webPort));
        std::vector<std::string> replies(kPlayers);
        std::barrier start(kPlayers);
        std::vector<std::thread> logins;
        for (std::size_t each = 0; each < kPlayers; ++each) {
            logins.emplace_back([&, each] {
                const std::string request =
                    formPost("/login", ProtocolClient::loginForm("player" + std::to_string(each)));
                start.arrive_and_wait();
                players[each]->sendBytes(request);
                replies[each] = players[each]->untilClosed(kPatience).value_or("");
            });
        }
        for (std::thread& login : logins)
            login.join();

        std::set<std::string> uids;
        std::set<std::string> sessions;
        for (const std::string& reply : replies) {
            const WebAnswer answer = answerIn(reply);
            EXPECT_EQ(answer.status, 200);
            uids.insert(WebReply{answer.body}.text("uid"));
            sessions.insert(answer.header("set-cookie"));
        }
        uids.erase("");
        sessions.erase("");
        EXPECT_EQ(uids.size(), kPlayers);
        EXPECT_EQ(sessions.size(), kPlayers);
    }
}

TEST_F(WebRequests, AreBoundedInTheirHeadWhereverItsEndArrives) {
    // A head of the given length, sent whole or with its last bytes a moment later, so that its end arrives after
    // the bound has been passed or within it.
    const auto headOfLength = [](std::size_t length) {
        const std::string form = ProtocolClient::loginForm("ann");
        // Lines of less than a kilobyte each, as long as any that a client sends.
        constexpr std::size_t kLongestLine = 1000;
        const std::size_t padding = length - headOf(formPost("/login", form)).size();
        const std::size_t lines = (padding + kLongestLine - 1) / kLongestLine;
        std::string headers;
        for (std::size_t line = 0; line < lines; ++line) {
            const std::string name = "X-Padding-" + std::to_string(line) + ": ";
            const std::size_t size = line + 1 < lines ? padding / lines : padding - headers.size();
            headers += name + std::string(size - name.size() - 2, 'a') + "\r\n";
        }
        return formPost("/login", form, headers);
    };
    constexpr std::size_t kLastPiece = 8;
    enum class Sent { Whole, InTwoPieces, WithoutItsEnd };
    const struct {
        std::size_t length;
        Sent sent;
        int status;
    } heads[]{
        {kLongestHead, Sent::Whole, 200},
        {kLongestHead + 1, Sent::Whole, 431},
        {kLongestHead, Sent::InTwoPieces, 200},
        {kLongestHead + 1, Sent::InTwoPieces, 431},
        // One that has reached its bound a line short of its end is refused at once, not at its deadline.
        {kLongestHead + 2, Sent::WithoutItsEnd, 431},
    };
    for (const auto& [length, sent, status] : heads) {
        constexpr std::array kHow{" whole", " in two pieces", " without its end"};
        SCOPED_TRACE(std::to_string(length) + " bytes" + kHow[static_cast<std::size_t>(sent)]);
        const std::string request = headOfLength(length);
        ASSERT_EQ(headOf(request).size(), length);
        const auto client = intruder(webPort);
        const std::string_view bytes =
            std::string_view(request).substr(0, sent == Sent::WithoutItsEnd ? length - 2 : request.size());
        const std::size_t firstPiece = sent == Sent::InTwoPieces ? length - kLastPiece : bytes.size();
        client->sendBytes(bytes.substr(0, firstPiece));
        if (sent == Sent::InTwoPieces) {
            std::this_thread::sleep_for(200ms);
            client->sendBytes(bytes.substr(firstPiece));
        }
        EXPECT_EQ(answerIn(client->untilClosed(kPatience).value_or("")).status, status);
    }
}

TEST_F(WebRequests, ARefusalReachesAClientThatIsStillSending) {
    const std::string request = formPost("/login", std::string(200'000, 'a'));
    const auto client = intruder(webPort);
    // The client writes its form a piece at a time, as one that sends it from a file does, and reads once it is all
    // out; like most clients, it gives up when it finds its connection reset meanwhile.
    constexpr std::size_t kPiece = 8 * 1024;
    std::size_t sent = 0;
    for (; sent < request.size(); sent += kPiece) {
        if (!client->sendBytes(std::string_view(request).substr(sent, kPiece)))
            break;
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_GE(sent, request.size()) << "reset after " << sent << " bytes";
    EXPECT_THAT(client->untilClosed(kPatience).value_or("still open"), StartsWith("HTTP/1.1 413 "));

    // One that goes on sending after its refusal is not read for ever.
    const auto stubborn = intruder(webPort);
    stubborn->sendBytes(headOf(request));
    ASSERT_THAT(stubborn->receiveThrough("\r\n\r\n", kPatience).value_or("nothing"), StartsWith("HTTP/1.1 413 "));
    const std::string piece(kPiece, 'a');
    const auto refused = Clock::now();
    while (stubborn->sendBytes(piece) && secondsSince(refused) < 20)
        std::this_thread::sleep_for(10ms);
    RecordProperty("refusedClientReadForMilliseconds", static_cast<int>(secondsSince(refused) * 1000));
    EXPECT_LT(secondsSince(refused), 15);
}

TEST_F(WebRequests, ARefusedClientThatTricklesIsClosedByTheLingersCap) {
    constexpr double kLingerLongest = 2;
    const auto client = intruder(webPort);
    client->sendBytes("POST /login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 10000000000\r\n\r\n");
    ASSERT_THAT(client->receiveThrough("\r\n\r\n", kPatience).value_or("nothing"), StartsWith("HTTP/1.1 413 "));
    // A byte every 100 ms is never quiet long enough to end the linger, and takes years to reach its bytes.
    const auto refused = Clock::now();
    while (client->sendBytes("a") && secondsSince(refused) < 5 * kLingerLongest)
        std::this_thread::sleep_for(100ms);
    const double lasted = secondsSince(refused);
    RecordProperty("tricklingClientReadForMilliseconds", static_cast<int>(lasted * 1000));
    EXPECT_LT(lasted, 2 * kLingerLongest);
}

}  // namespace
}  // namespace kro::Testing
