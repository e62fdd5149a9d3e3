// What the rankings and the opponent search cost as the store grows: a store of copies of one developed village, with
// trophies spread over every division or with none at all, some players still in the guide and some shielded, asked
// over the game port by one player. The pipelining case times another player's heartbeat while 16 connections ask for
// leagues as fast as the server answers them.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "Engine/Base/Text.h"
#include "LocalServer/LocalServer.h"
#include "LocalServer/Rules/World.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ProtocolClient.h"

namespace {

using namespace kro;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kFlooders = 16;
constexpr int kPipelined = 4;
constexpr auto kFlood = 10s;
constexpr auto kHeartbeatEvery = 200ms;
// Written in parts, so that a transaction does not hold them all at once.
constexpr int kPlayersPerCommit = 5000;
constexpr int kMostTrophies = 2400;
constexpr int kGold = 1'000'000;
constexpr auto kShielded = std::chrono::hours(24);
constexpr int kMadeUpOpponents = 20'000;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// Trophies spread over every division, or everybody with none, as those who have never fought.
enum class Trophies { Spread, None };

/// A store of that many players besides the bots, and its servers.
struct Store {
    Store(int players, Trophies trophies) {
        {
            Server::LocalServer maker(options());
            const std::string model = maker.account("model");
            maker.edit(model, [](Server::PlayerEditor& player) { player.skipGuide().develop(4); });
            modelUid = model;
        }
        Server::Database database(folder.path() / "players.sqlite");
        Server::Surroundings surroundings{Server::Tables::load(Testing::contentFolder()), engine::Random(1), "ACORN"};
        const auto start = Clock::now();
        Server::Stored::Player model;
        for (int first = 0; first < players; first += kPlayersPerCommit) {
            Server::World world(database, surroundings);
            if (first == 0)
                model = world.players.at(modelUid);
            for (int number = first; number < std::min(players, first + kPlayersPerCommit); ++number) {
                // Those without trophies have keys before the asker's, so that his place counts each of them.
                const std::string uid =
                    engine::concat(trophies == Trophies::None ? "0-" : "filled-", (number * 7919) % players);
                Server::Stored::Player& player = world.players.create(uid);
                player = model;
                player.set_uid(uid);
                player.set_name(engine::concat("Chief ", number));
                player.set_trophies(trophies == Trophies::None ? 0 : (number * 37) % kMostTrophies);
                player.set_newbie(number % 10 == 0);
                if (number % 7 == 0)
                    player.set_shield_end(world.now + 24 * 3600);
            }
            world.commit();
        }
        fillSeconds = std::chrono::duration<double>(Clock::now() - start).count();

        server.emplace(options());
        server->edit(server->account("asker"), [&](Server::PlayerEditor& player) {
            player.skipGuide().develop(4).trophies(trophies == Trophies::None ? 0 : 600).gold(kGold);
        });
        // Shielded, so that the asker's searches never find them and keep them from logging in.
        for (const std::string name : {"heart", "newcomer"}) {
            server->edit(server->account(name), [](Server::PlayerEditor& player) {
                player.skipGuide().develop(4).trophies(600).gold(kGold).shield(kShielded);
            });
        }
        for (int number = 0; number < kFlooders; ++number)
            server->edit(server->account(engine::concat("flooder-", number)),
                         [](Server::PlayerEditor& player) { player.skipGuide().trophies(300).shield(kShielded); });
        asker.emplace(server->webUrl());
        asker->logIn("asker");
    }

    Server::Options options() const {
        Server::Options options{.dataFolder = folder.path(), .contentFolder = Testing::contentFolder(), .seed = 1};
        // The flooders' address has 16 connections; the asker, the heartbeat and the newcomer stand for players at
        // other addresses.
        options.limits.connectionsPerAddress = kFlooders + 3;
        return options;
    }

    Testing::TemporaryFolder folder;
    std::string modelUid;
    double fillSeconds = 0;
    std::optional<Server::LocalServer> server;
    std::optional<Testing::ProtocolClient> asker;
};

Store& storeOf(int players, Trophies trophies = Trophies::Spread) {
    static const Testing::LogCapture warningsOnly(engine::log::Level::Warning);
    static std::map<std::pair<int, Trophies>, std::unique_ptr<Store>> stores;
    auto& store = stores[{players, trophies}];
    if (!store)
        store = std::make_unique<Store>(players, trophies);
    return *store;
}

void check(const Testing::ServerFrame& reply) {
    if (reply.code() != 0)
        throw std::runtime_error(engine::concat("the request was refused with ", reply.code()));
}

template <class Request>
void timeRequest(benchmark::State& state, FrameType type, Trophies trophies = Trophies::Spread) {
    Store& store = storeOf(static_cast<int>(state.range(0)), trophies);
    Testing::ProtocolClient& asker = *store.asker;
    for ([[maybe_unused]] auto pass : state)
        check(asker.ask(type, asker.request<Request>()));
    state.counters["fill_s"] = store.fillSeconds;
}

void league(benchmark::State& state) {
    timeRequest<ReqUserLeague>(state, FrameType::UserLeague);
}

void globalRank(benchmark::State& state) {
    timeRequest<ReqUserGlobalRank>(state, FrameType::UserGlobalRank);
}

void leagueAmongTies(benchmark::State& state) {
    timeRequest<ReqUserLeague>(state, FrameType::UserLeague, Trophies::None);
}

void globalRankAmongTies(benchmark::State& state) {
    timeRequest<ReqUserGlobalRank>(state, FrameType::UserGlobalRank, Trophies::None);
}

void opponentSearch(benchmark::State& state) {
    Store& store = storeOf(static_cast<int>(state.range(0)));
    Testing::ProtocolClient& asker = *store.asker;
    std::vector<std::string> met;
    for ([[maybe_unused]] auto pass : state) {
        auto request = asker.request<ReqSearchOpponent>();
        for (const std::string& uid : met)
            request.add_prev_opid(uid);
        const auto found = asker.ask(FrameType::SearchOpponent, request).as<ResSearchOpponent>();
        // As the client does, the last few opponents are not to be found again.
        met.push_back(found.opponent_info().user_id());
        if (met.size() > 5)
            met.erase(met.begin());
    }
    store.server->edit(asker.uid(), [](Server::PlayerEditor& player) { player.gold(kGold); });
}

/// A changed client can name as many opponents met lately as a frame holds; these are nobody's.
void opponentSearchPastMadeUpOnes(benchmark::State& state) {
    Store& store = storeOf(static_cast<int>(state.range(0)));
    Testing::ProtocolClient& asker = *store.asker;
    auto request = asker.request<ReqSearchOpponent>();
    for (int number = 0; number < kMadeUpOpponents; ++number)
        request.add_prev_opid(engine::concat("made-up-", number));
    const std::string body = request.SerializeAsString();
    for ([[maybe_unused]] auto pass : state)
        check(asker.ask(FrameType::SearchOpponent, body));
    store.server->edit(asker.uid(), [](Server::PlayerEditor& player) { player.gold(kGold); });
}

void pipelinedLeagues(benchmark::State& state) {
    Store& store = storeOf(static_cast<int>(state.range(0)));
    std::vector<double> heartbeats;
    double loginMs = 0;
    std::atomic<long> leagues = 0;
    std::atomic<int> dropped = 0;
    for ([[maybe_unused]] auto pass : state) {
        std::atomic<bool> stop = false;
        std::vector<std::thread> flooders;
        for (int number = 0; number < kFlooders; ++number) {
            flooders.emplace_back([&, number] {
                try {
                    Testing::ProtocolClient flooder(store.server->webUrl());
                    flooder.logIn(engine::concat("flooder-", number));
                    const std::string body = flooder.request<ReqUserLeague>().SerializeAsString();
                    while (!stop) {
                        for (int sent = 0; sent < kPipelined; ++sent)
                            flooder.send(FrameType::UserLeague, body);
                        flooder.ask(FrameType::UserLeague, body);
                        leagues += kPipelined + 1;
                    }
                } catch (const std::runtime_error&) {
                    // A flooder whose login is put off too long is dropped, as a player would be.
                    ++dropped;
                }
            });
        }
        Testing::ProtocolClient heart(store.server->webUrl());
        heart.logIn("heart");
        const auto begin = Clock::now();
        bool newcomerIn = false;
        while (Clock::now() - begin < kFlood) {
            const auto start = Clock::now();
            heart.ask(FrameType::HeartBeat);
            heartbeats.push_back(millisecondsSince(start));
            if (!newcomerIn && Clock::now() - begin > kFlood / 2) {
                const auto loginStart = Clock::now();
                Testing::ProtocolClient newcomer(store.server->webUrl());
                newcomer.logIn("newcomer");
                loginMs = millisecondsSince(loginStart);
                newcomerIn = true;
            }
            std::this_thread::sleep_for(kHeartbeatEvery);
        }
        stop = true;
        for (std::thread& flooder : flooders)
            flooder.join();
    }
    std::ranges::sort(heartbeats);
    state.counters["heartbeat_p50_ms"] = heartbeats[heartbeats.size() / 2];
    state.counters["heartbeat_max_ms"] = heartbeats.back();
    state.counters["login_ms"] = loginMs;
    state.counters["flooders_dropped"] = dropped.load();
    state.counters["leagues_per_s"] =
        double(leagues) / std::chrono::duration<double>(kFlood).count() / double(state.iterations());
}

/// Each request is timed on a store of 4,000 players and on one of 100,000.
benchmark::internal::Benchmark* atBothSizes(const char* name, void (*run)(benchmark::State&)) {
    return benchmark::RegisterBenchmark(name, run)->Arg(4000)->Arg(100'000)->Unit(benchmark::kMillisecond);
}

[[maybe_unused]] const bool registered = [] {
    atBothSizes("Ranks/League", league);
    atBothSizes("Ranks/GlobalRank", globalRank);
    atBothSizes("Ranks/LeagueAmongTies", leagueAmongTies);
    atBothSizes("Ranks/GlobalRankAmongTies", globalRankAmongTies);
    atBothSizes("Ranks/OpponentSearch", opponentSearch);
    atBothSizes("Ranks/OpponentSearchPastMadeUpOnes", opponentSearchPastMadeUpOnes);
    atBothSizes("Ranks/PipelinedLeagues", pipelinedLeagues)->Iterations(1);
    return true;
}();

}  // namespace
