/*
 * Plays the same round over and over and fails if the process keeps growing. Each round raids a
 * bot, goes home, watches the replay, goes home again and restarts the game, and only then is
 * memory read, so every reading is taken in the same state.
 */
#include <cstdlib>
#include <fstream>
#include <iostream>

#include <malloc.h>
#include <unistd.h>

#include "Engine/Base/Object.h"
#include "Model/Battle/BattleIds.h"
#include "Scene/Game/UIBridge/UINames.h"
#include "Tests/Support/BattleSteps.h"
#include "Tests/Support/GameDriver.h"

// Measures the resident memory over rounds of a battle, its replay and a reload. KRO_LEAN_ROUNDS sets the rounds;
// without it the test is skipped, as it is a measurement and takes minutes.

namespace kro::Testing {
namespace {

using namespace std::chrono_literals;

// The first two numbers in statm are the total and the resident size in pages, so the first is
// read only to get to the second. With pages of 4096 bytes, 25600 resident pages give 100 MB.
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

TEST_F(Scenario, RoundsOfBattleReplayAndReloadKeepTheMemoryFlat) {
    const char* rounds = std::getenv("KRO_LEAN_ROUNDS");
    if (!rounds)
        GTEST_SKIP() << "KRO_LEAN_ROUNDS is not set";
    game.start([](Server::PlayerEditor& player) { player.develop(4).fillStores().troops("Barbarian", 200); });
    BattleSteps steps(game);
    double second = 0, peak = 0;
    for (int round = 1; round <= std::atoi(rounds); ++round) {
        steps.raid(game.server.bots().front());
        for (int i = 0; i < 10; ++i)
            steps.place("Barbarian", BattleSteps::landingCell());
        game.advance(20s);
        BattleSteps::battle().endBattle();
        game.advance(1s);
        steps.travel(Game::UI::MESSAGE_UI_BATTLE_BACKTOSELF);
        // Each round adds one battle to the log, so round 1 replays the first logged id and round
        // 3 the one two higher.
        steps.travel(Game::UI::MESSAGE_DIALOG_BATTLEDLG_PLAYBACK, Game::Model::kFirstLoggedBattleId + round - 1);
        game.advance(10s);
        BattleSteps::battle().endBattle();
        game.advance(1s);
        steps.travel(Game::UI::MESSAGE_UI_BATTLE_BACKTOSELF);
        game.restart().advance(2s);
        const double now = residentMegabytes();
        peak = std::max(peak, now);
        // Growth is measured from here, so at least two rounds are needed. A base of 200 MB allows
        // less than 204 at the end.
        if (round == 2)
            second = now;
        std::cout << "round " << round << ": " << now << " MB resident, "
                  << (mallinfo2().uordblks + mallinfo2().hblkhd) / 1024 << " KB allocated, "
                  << engine::Object::liveCount() << " objects\n";
    }
    std::cout << "from the second round: +" << 100 * (residentMegabytes() - second) / second << " %, peak " << peak
              << " MB\n";
    EXPECT_LT(peak, 350);
    EXPECT_LT(residentMegabytes(), second * 1.02);
    game.takeWarnings();
}

}  // namespace
}  // namespace kro::Testing
