// What crowds on the web port cost the other players of a real `kro-server`, on loopback addresses only: a flood of
// logins to one account from 8 or 32 addresses with 16 connections each, while another player sends heartbeats and logs
// in on the web; and 64 or 128 addresses each holding 16 silent web connections, opened again as the server closes
// them, under a soft limit of 1,024 open files or the machine's own, while new players log in on the web and in the
// game. The figures are counters; the timing means nothing here.

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include "Engine/Base/Text.h"
#include "Tests/Support/ChildProcess.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/ProtocolClient.h"

namespace {

using namespace kro;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Testing::ChildProcess;
using Testing::ProtocolClient;

// Of the crowd's runs: the machine's own limit of open files, a desktop's soft limit under the machine's hard one, and
// that as the hard limit too, which the server cannot raise.
constexpr std::array<const char*, 3> kCrowdOpenFiles{"", "1024:", "1024:1024"};
constexpr int kConnectionsPerAddress = 16;
constexpr auto kFlood = 10s;
constexpr auto kCrowd = 40s;
constexpr auto kHeartbeatEvery = 100ms;
constexpr auto kWebLoginEvery = 250ms;
constexpr auto kNewPlayerEvery = 500ms;
constexpr auto kAnswerPatience = 5s;
constexpr double kInTimeMilliseconds = 5000;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::ranges::nth_element(values, values.begin() + std::ssize(values) / 2);
    return values[values.size() / 2];
}

/// "127.0.0.2" for the first.
std::string loopback(int index) {
    return engine::concat("127.0.0.", 2 + index);
}

/// A `kro-server` on a fresh store, with a limit of open files ("SOFT:" or "SOFT:HARD") when one is given.
struct Server {
    explicit Server(const std::string& openFiles = {})
        : process("kro-server", {"--data-dir", folder.path(), "--port", "0"}, {},
                  openFiles.empty() ? std::vector<std::string>{}
                                    : std::vector<std::string>{"prlimit", "--nofile=" + openFiles, "--"}) {
        const std::string line = process.readLine();
        url = line.substr(line.rfind(' ') + 1);
        webPort = std::stoi(url.substr(url.rfind(':') + 1));
    }

    Testing::TemporaryFolder folder;
    ChildProcess process;
    std::string url;
    int webPort = 0;
};

std::string loginPost(const std::string& accountId) {
    const std::string form = ProtocolClient::loginForm(accountId);
    return "POST /login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
           "Content-Length: " +
           std::to_string(form.size()) + "\r\n\r\n" + form;
}

/// Milliseconds, or none when it goes unanswered within the patience.
std::optional<double> timedWebLogin(const std::string& url, const std::string& accountId) {
    httplib::Client client(url);
    client.set_connection_timeout(kAnswerPatience);
    client.set_read_timeout(kAnswerPatience);
    const auto start = Clock::now();
    const auto reply = client.Post("/login", ProtocolClient::loginForm(accountId), "application/x-www-form-urlencoded");
    if (!reply || reply->status != 200)
        return std::nullopt;
    return millisecondsSince(start);
}

void loginFlood(benchmark::State& state) {
    Server server;
    ProtocolClient ann(server.url);
    ann.logIn("ann");
    std::vector<double> heartbeats, webLogins;
    std::atomic<int> floodLogins = 0;
    int unanswered = 0;
    double floodRate = 0;
    for ([[maybe_unused]] auto pass : state) {
        std::atomic<bool> flooding = true;
        std::vector<std::jthread> flooders;
        for (int each = 0; each < state.range(0) * kConnectionsPerAddress; ++each) {
            flooders.emplace_back([&, from = loopback(each / kConnectionsPerAddress)] {
                const std::string request = loginPost("flood");
                while (flooding) {
                    try {
                        ProtocolClient client(server.url);
                        client.open(from);
                        client.connectTo(server.webPort);
                        client.sendBytes(request);
                        if (client.untilClosed(kAnswerPatience).value_or("").starts_with("HTTP/1.1 200 "))
                            ++floodLogins;
                    } catch (const std::exception&) {
                        // Refused: the next one tries again.
                    }
                }
            });
        }
        std::this_thread::sleep_for(1s);
        const int floodLoginsBefore = floodLogins;
        const auto start = Clock::now();
        auto nextWebLogin = start;
        while (Clock::now() - start < kFlood) {
            const auto sent = Clock::now();
            ann.ask(FrameType::HeartBeat);
            heartbeats.push_back(millisecondsSince(sent));
            if (Clock::now() >= nextWebLogin) {
                nextWebLogin += kWebLoginEvery;
                const auto took = timedWebLogin(server.url, "bob");
                webLogins.push_back(took.value_or(0));
                unanswered += took ? 0 : 1;
            }
            std::this_thread::sleep_for(kHeartbeatEvery);
        }
        floodRate = (floodLogins - floodLoginsBefore) / std::chrono::duration<double>(Clock::now() - start).count();
        flooding = false;
    }
    state.counters["heartbeat_median_ms"] = median(heartbeats);
    state.counters["heartbeat_longest_ms"] = std::ranges::max(heartbeats);
    state.counters["web_login_median_ms"] = median(webLogins);
    state.counters["web_login_longest_ms"] = std::ranges::max(webLogins);
    state.counters["web_logins_unanswered"] = unanswered;
    state.counters["flood_logins_per_s"] = floodRate;
}

void idleWebCrowd(benchmark::State& state) {
    Server server(kCrowdOpenFiles.at(static_cast<std::size_t>(state.range(1))));
    std::vector<double> webLogins, gameLogins;
    int slowOrUnanswered = 0;
    std::atomic<int> reopened = 0;
    for ([[maybe_unused]] auto pass : state) {
        std::atomic<bool> holding = true;
        std::atomic<bool> allOpen = false;
        std::jthread hold([&] {
            std::vector<std::unique_ptr<ProtocolClient>> silent;
            // One that cannot connect counts as closed, and is tried again on the next round.
            const auto open = [&](int each) {
                auto client = std::make_unique<ProtocolClient>(server.url);
                client->open(loopback(each / kConnectionsPerAddress));
                try {
                    client->connectTo(server.webPort);
                } catch (const std::exception&) {
                }
                return client;
            };
            for (int each = 0; each < state.range(0) * kConnectionsPerAddress; ++each)
                silent.push_back(open(each));
            allOpen = true;
            while (holding) {
                for (std::size_t each = 0; each < silent.size(); ++each) {
                    if (silent[each]->hasAnswered()) {
                        ++reopened;
                        silent[each] = open(static_cast<int>(each));
                    }
                }
                std::this_thread::sleep_for(20ms);
            }
        });
        while (!allOpen)
            std::this_thread::sleep_for(10ms);

        const auto start = Clock::now();
        for (int player = 0; Clock::now() - start < kCrowd; ++player) {
            const std::string name = engine::concat("player", player);
            bool inTime = false;
            try {
                ProtocolClient newcomer(server.url);
                const auto webStart = Clock::now();
                newcomer.webLogin(name);
                webLogins.push_back(millisecondsSince(webStart));
                newcomer.connect();
                const auto gameStart = Clock::now();
                const bool admitted = newcomer.gameLogin().code() == 0;
                gameLogins.push_back(millisecondsSince(gameStart));
                inTime = admitted && std::max(webLogins.back(), gameLogins.back()) < kInTimeMilliseconds;
            } catch (const std::exception&) {
            }
            slowOrUnanswered += inTime ? 0 : 1;
            std::this_thread::sleep_for(kNewPlayerEvery);
        }
        holding = false;
    }
    state.counters["web_login_median_ms"] = median(webLogins);
    state.counters["web_login_longest_ms"] = webLogins.empty() ? 0 : std::ranges::max(webLogins);
    state.counters["game_login_median_ms"] = median(gameLogins);
    state.counters["game_login_longest_ms"] = gameLogins.empty() ? 0 : std::ranges::max(gameLogins);
    state.counters["players"] = static_cast<double>(webLogins.size());
    state.counters["slow_or_unanswered"] = slowOrUnanswered;
    state.counters["silent_reopened"] = reopened.load();
}

BENCHMARK(loginFlood)->Name("ServerLoad/LoginFlood")->Arg(8)->Arg(32)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(idleWebCrowd)
    ->Name("ServerLoad/IdleWebCrowd")
    ->ArgNames({"addresses", "files"})
    ->Args({64, 1})
    ->Args({64, 2})
    ->Args({128, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
