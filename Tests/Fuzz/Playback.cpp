#include <chrono>
#include <optional>
#include <string>

#include "Engine/Base/Log.h"
#include "Scene/Battle/BattleManager.h"
#include "Scene/Game/UI/Dialogs/Battle/CCBattleResultDlg.h"
#include "Scene/Game/UIBridge/UINames.h"
#include "Tests/Fuzz/ContentFolder.h"
#include "Tests/Fuzz/Targets.h"
#include "Tests/Support/BattleSteps.h"
#include "Tests/Support/GameDriver.h"

namespace kro::Fuzz {
namespace {

using namespace std::chrono_literals;

// A battle lasts three minutes, and its replay's countdown a second more, whatever its record claims; the result
// shows two seconds after that. Beyond it, the replay sticks.
constexpr auto kLongestReplay = 190s;
// Long frames let a replay run in a few hundred of them; what it shows is not judged.
constexpr auto kReplayFrame = 500ms;

/// The whole game, logged in to its local servers and at home in a walled village of town hall level 5, the one that
/// the seeds' raids were fought against. Each record is a raid on it by a bot, which the player replays.
struct ReplayWorld {
    Testing::GameDriver game{contentFolder()};
    Testing::BattleSteps steps{game};
    /// A damaged record is logged; this capture keeps only the errors of the current input.
    std::optional<Testing::LogCapture> errors;

    ReplayWorld() {
        game.start([](Server::PlayerEditor& player) { player.develop(4).fillStores(); });
    }

    static ReplayWorld& get() {
        static ReplayWorld world;
        return world;
    }

    void replay(std::string record) {
        errors.reset();
        errors.emplace(engine::log::Level::Error);
        const int battleId = game.server.letBotAttack(game.uid(), {.recording = std::move(record)});
        steps.travel(Game::UI::MESSAGE_DIALOG_BATTLEDLG_PLAYBACK, battleId);
        // It ends with its last command, or when its time is up and the result shows.
        const auto hasEnded = [this] {
            return !Testing::BattleSteps::battle().isReplay() || game.find<Game::UI::CCBattleResultDlg>();
        };
        game.runUntil(hasEnded, kLongestReplay, kReplayFrame);
        steps.travel(Game::UI::MESSAGE_UI_BATTLE_BACKTOSELF);
    }
};

}  // namespace

void playBackBattle(std::string_view bytes) {
    ReplayWorld::get().replay(std::string(bytes));
}

}  // namespace kro::Fuzz
