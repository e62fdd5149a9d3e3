/*
 * Writes the record of a live battle and uploads it in parts. Each addCommand stamps a new packet
 * with the seconds since the start, and a parameter is serialized into the packet just added. The
 * timer callback sends the packets once at least 100 are waiting, and an accepted part empties the
 * record.
 */
#include "Model/GameModel.h"
#include "Scene/Battle/BattleManager.h"

namespace kro::Game::Battle {

namespace {

constexpr int kPacketsPerPart = 100;

}  // namespace

void BattleManager::addCommand(Command command) {
    if (!isLive() || !_sequence)
        return;
    updateTotalTime();
    CommandPacket& packet = *_sequence->add_commands();
    packet.set_command(command);
    packet.set_time(_clock);
}

void BattleManager::addCommand(Command command, const google::protobuf::MessageLite& parameter) {
    if (!isLive() || !_sequence)
        return;
    addCommand(command);
    _sequence->mutable_commands()->rbegin()->set_parameter(parameter.SerializeAsString());
}

void BattleManager::updateTotalTime() {
    _clock = std::chrono::duration<float>(engine::Clock::monotonic() - _startTime).count();
}

void BattleManager::TimerAccountBattle() {
    // Also covers a missing sequence, which counts as 0 packets.
    if (packetCount() < kPacketsPerPart)
        return;
    // A refused part uses up its number, and its packets go with the next one.
    if (Model::GameModel::sharedInstance()->accountBattle(_sequence->SerializeAsString(), _uploadPart++))
        _sequence->Clear();
}

}  // namespace kro::Game::Battle
