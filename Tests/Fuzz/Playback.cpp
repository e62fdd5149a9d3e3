#include <chrono>
#include <optional>
#include <string>

#include "Engine/Base/Log.h"
#include "KroFramework/Core/MemPool.h"
#include "Protocols/battle.pb.h"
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
// On a village that stays on the map, a replay runs in a few dozen.
constexpr auto kQuickReplayFrame = 4s;
// What the records do to the village that stays (ruins, units) is cleared away this often, by fetching it afresh.
constexpr int kRecordsPerVisit = 100;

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

    /// Replays the record on the village of the last replay, as the scene would once it had fetched the record.
    void replayInPlace(const std::string& record) {
        if (recordsInPlace++ % kRecordsPerVisit == 0) {
            if (recordsInPlace > 1)
                steps.travel(Game::UI::MESSAGE_UI_BATTLE_BACKTOSELF);
            steps.travel(Game::UI::MESSAGE_DIALOG_BATTLEDLG_PLAYBACK, game.server.letBotAttack(game.uid()));
        }
        errors.reset();
        errors.emplace(engine::log::Level::Error);
        Game::Battle::BattleManager& battle = Testing::BattleSteps::battle();
        battle.finishPlayback();
        const auto commands = makePooled<Game::Battle::CommandSequence>();
        game.model().ParseBattleSerials(record, commands);
        battle.reloadCommandSequence(commands);
        battle.beginPlaybackPrepare();
        battle.beginPlayback();
        // It ends with its last command; one that claims a later time is cut off where a battle would have ended.
        for (auto played = 0s; battle.isReplay() && played < kLongestReplay; played += kQuickReplayFrame)
            game.advance(kQuickReplayFrame, kQuickReplayFrame);
    }

    int recordsInPlace = 0;
};

}  // namespace

void playBackBattle(std::string_view bytes) {
    ReplayWorld::get().replay(std::string(bytes));
}

void replayBattle(std::string_view bytes) {
    ReplayWorld::get().replayInPlace(std::string(bytes));
}

}  // namespace kro::Fuzz
