// What a big battle costs the main thread: troops kept at strength against a village of 300 buildings and walls, with
// the computer on its own thread. A frame is prepared for drawing but not rasterised.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "Scene/Battle/BattleComputer.h"
#include "Tests/Support/BattleSteps.h"

namespace {

using namespace kro;
using namespace std::chrono_literals;
using Game::Cell;
using Testing::BattleSteps;

constexpr int kVillageSize = 300;
constexpr int kTopTownHall = 99;
constexpr int kFramesTimed = 300;
// Each kind is kept for this many times the troops on the field; the army camps at home show them all.
constexpr int kReserves = 2;
constexpr std::array<std::string_view, 4> kTroops{"Barbarian", "Archer", "Giant", "Wizard"};

void keepUp(BattleSteps& steps, int strength, int& next) {
    const Cell landing = BattleSteps::landingCell();
    for (int tries = 0; BattleSteps::troopCount() < strength && tries < strength; ++tries, ++next) {
        const int spread = next % 21 - 10;
        steps.drop(std::string(kTroops[static_cast<std::size_t>(next) % kTroops.size()]),
                   landing + Cell{spread, spread});
    }
}

void battleOf(benchmark::State& state) {
    // Off screen and silent, as in the tests.
    setenv("SDL_VIDEODRIVER", "offscreen", /*overwrite=*/1);
    setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/1);
    const int strength = static_cast<int>(state.range(0));
    Testing::GameDriver game;
    game.start([strength](Server::PlayerEditor& player) {
        player.develop(kTopTownHall).fillStores();
        for (const std::string_view name : kTroops)
            player.troops(name, kReserves * strength);
    });
    const std::string bot = game.server.bots().back();
    game.server.edit(bot, [](Server::PlayerEditor& player) { player.develop(kTopTownHall); });
    for (int count = game.server.userData(bot).buildings_size(); count < kVillageSize; ++count)
        game.server.edit(bot, [](Server::PlayerEditor& player) { player.addBuilding("Wall"); });

    BattleSteps steps(game);
    steps.raid(bot);
    Game::BattleComputer::setLockstep(false);
    int next = 0;
    keepUp(steps, strength, next);
    game.advance(3s);

    std::vector<double> times;
    for ([[maybe_unused]] auto frame : state) {
        keepUp(steps, strength, next);
        const auto start = std::chrono::steady_clock::now();
        game.stage.frameOf(Testing::GameDriver::kFrame.count());
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        times.push_back(took.count());
    }
    std::ranges::sort(times);
    state.counters["p99_ms"] = times[times.size() * 99 / 100] * 1000;
    state.counters["drawCalls"] = game.stage.drawCalls();
    state.counters["troops"] = BattleSteps::troopCount();
    state.counters["placed"] = next;
    Game::Battle::BattleManager::sharedInstance()->endBattle();
    game.advance(1s);
}

BENCHMARK(battleOf)
    ->Name("Battle")
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Iterations(kFramesTimed)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
