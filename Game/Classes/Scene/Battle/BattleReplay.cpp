/*
 * Plays a recorded battle back by sending its packets, in stored order, as commands to the scene's
 * entities. reloadCommandSequence or beginPlaybackPrepare rewinds to the first packet, and
 * beginPlayback then starts the clock without rewinding. Each frame advances that clock and
 * dispatches what has become due, until the last packet or an End command makes the manager idle.
 * finishPlayback drops the entities and effects but keeps the sequence.
 */
#include <cmath>
#include <limits>

#include "Engine/Base/Log.h"
#include "Scene/Battle/BattleManager.h"
#include "Scene/Battle/ReplayedCommand.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/PlaygroundLayer.h"

namespace kro::Game::Battle {

namespace {

// A backlog of commands is worked off over several frames, so that it cannot freeze the screen.
constexpr std::chrono::milliseconds kDispatchBudget{100};

// A time that is not finite counts as 0 and is due at once. A NaN would compare false against
// every clock value and hold up the replay for good.
float timeOf(const CommandPacket& packet) {
    return std::isfinite(packet.time()) ? packet.time() : 0;
}

}  // namespace

void BattleManager::reloadCommandSequence(std::shared_ptr<CommandSequence> sequence) {
    _sequence = std::move(sequence);
    _replayIndex = 0;
}

void BattleManager::beginPlaybackPrepare() {
    _replayIndex = 0;
    _clock = 0;
    if (const GameScene* scene = GameScene::currentScene())
        scene->playground()->initAllBuildingInBlocks();
    notifyScene(NOTIFY_BATTLE_START_BATTLE);
}

void BattleManager::beginPlayback() {
    notifyScene(NOTIFY_BATTLE_START_PLAYBACK);
    if (packetCount() == 0) {
        notifyScene(NOTIFY_BATTLE_COMMAND_END);
        return;
    }
    _status = BattleStatus::Replay;
    _clock = 0;
    scheduleUpdate();
}

void BattleManager::pausePlayback() {
    // The status stays Replay and the clock stands still, since only the frame update advances it;
    // resuming goes on from the same packet.
    unscheduleUpdate();
    notifyScene(NOTIFY_BATTLE_PAUSE_PLAYBACK);
}

void BattleManager::resumePlayback() {
    scheduleUpdate();
    notifyScene(NOTIFY_BATTLE_RESUME_PLAYBACK);
}

void BattleManager::finishPlayback() {
    unscheduleUpdate();
    notifyScene(NOTIFY_BATTLE_END_PLAYBACK);
    _status = BattleStatus::Idle;
    _targetSeekers.clear();
    clearTables();
    stopActionsAndEffects();
}

void BattleManager::catchUpPlayback() {
    // Later than any packet, whatever order another player's record gives their times in.
    _clock = std::numeric_limits<float>::infinity();
}

float BattleManager::playbackTime() const {
    return packetCount() == 0 ? 0 : timeOf(*_sequence->commands().rbegin());
}

void BattleManager::advanceReplay(float dt) {
    const engine::Clock::Duration start = engine::Clock::monotonic();
    _clock += dt;
    // Only the next packet is looked at, so one stamped 3 behind one stamped 5 waits until 5. The
    // status is tested again on each pass because dispatchNextCommand may end the replay.
    while (isReplay() && _replayIndex < packetCount() && timeOf(_sequence->commands(_replayIndex)) <= _clock) {
        dispatchNextCommand();
        // Tested after the dispatch, so a frame with a due packet gets through at least one.
        if (engine::Clock::monotonic() - start > kDispatchBudget) {
            engine::log::debug("BattleManager::update timeout, next...");
            break;
        }
    }
}

void BattleManager::dispatchNextCommand() {
    if (_replayIndex >= packetCount())
        return;

    // The index moves on before anything is sent. With 3 packets, the third call raises it to 3,
    // which equals the count and marks the last packet.
    const CommandPacket& packet = _sequence->commands(_replayIndex++);
    const bool isLast = _replayIndex == packetCount();
    // It is meant that the last packet only ends the replay, whatever it holds.
    const Core::MessagePtr command = isLast ? nullptr : replayedCommand(packet);
    // An End command before the last packet also stops the replay, but is still sent on below; the
    // packets after it are not played.
    if (isLast || (command && packet.command() == Command_End)) {
        unscheduleUpdate();
        _status = BattleStatus::Idle;
    }

    if (isLast)
        notifyScene(NOTIFY_BATTLE_COMMAND_END);
    else if (GameScene* scene = GameScene::currentScene(); scene && command)
        scene->sendCommandToObj(command->id(), command->parameters());
}

}  // namespace kro::Game::Battle
