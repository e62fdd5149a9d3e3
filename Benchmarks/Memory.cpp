// What rounds of a battle, its replay and a reload leave behind: the resident memory of the process, which also hosts
// the local servers, after each round. The figures are counters; the timing means nothing here.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "Model/Battle/BattleIds.h"
#include "Scene/Game/UIBridge/UINames.h"
#include "Tests/Support/BattleSteps.h"
#include "Tests/Support/LogCapture.h"

namespace {

using namespace kro;
using namespace std::chrono_literals;
using Testing::BattleSteps;

constexpr int kRounds = 20;
constexpr int kTroopsPlaced = 10;
// A round's worth more than are placed, so that every round is alike: an empty army greys the troop button, whose
// shader is then built once.
constexpr int kTroops = (kRounds + 1) * kTroopsPlaced;

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void roundsOfBattleReplayAndReload(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", /*overwrite=*/1);
    setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/1);
    // As in `kro`: the servers keep no list of requests, and only warnings are logged (the driver's capture of the
    // log would keep every line).
    Testing::GameDriver game(Testing::contentFolder(), /*keepRequests=*/false);
    const Testing::LogCapture warningsOnly(engine::log::Level::Warning);
    game.start([](Server::PlayerEditor& player) { player.develop(4).fillStores().troops("Barbarian", kTroops); });
    BattleSteps steps(game);
    double second = 0, peak = 0;
    for ([[maybe_unused]] auto pass : state) {
        for (int round = 1; round <= kRounds; ++round) {
            steps.raid(game.server.bots().front());
            for (int i = 0; i < kTroopsPlaced; ++i)
                steps.place("Barbarian", BattleSteps::landingCell());
            game.advance(20s);
            BattleSteps::battle().endBattle();
            game.advance(1s);
            steps.travel(Game::UI::MESSAGE_UI_BATTLE_BACKTOSELF);
            steps.travel(Game::UI::MESSAGE_DIALOG_BATTLEDLG_PLAYBACK, Game::Model::kFirstLoggedBattleId + round - 1);
            game.advance(10s);
            BattleSteps::battle().endBattle();
            game.advance(1s);
            steps.travel(Game::UI::MESSAGE_UI_BATTLE_BACKTOSELF);
            game.restart().advance(2s);
            peak = std::max(peak, residentMegabytes());
            if (round == 2)
                second = residentMegabytes();
        }
    }
    state.counters["second_round_MB"] = second;
    state.counters["last_round_MB"] = residentMegabytes();
    state.counters["peak_MB"] = peak;
    state.counters["growth_pct"] = 100 * (residentMegabytes() - second) / second;
    game.takeWarnings();
}

BENCHMARK(roundsOfBattleReplayAndReload)->Name("Memory/BattleReplayReload")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
