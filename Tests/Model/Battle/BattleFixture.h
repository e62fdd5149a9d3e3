/*
 * Drives the model through battles as the game's scene would, for tests that have no scene. A test
 * enters through attack() or watch(), acts with place() and hit(), reads the outcome from
 * defender() and accounts(), and leaves with goHome(). Entering and leaving both pass through
 * switchScene(), which waits for the model's callback and then reports the scene as ready.
 */
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "Protocols/battle.pb.h"
#include "Tests/Model/Support/ModelFixture.h"

namespace kro::Testing {

/// A serialised sequence of commands that differ by their times, which count up from `first`.
inline std::string commands(int first, int count) {
    Game::Battle::CommandSequence sequence;
    for (int time = first; time < first + count; ++time) {
        Game::Battle::CommandPacket& packet = *sequence.add_commands();
        packet.set_command(Game::Battle::Command_BeginMove);
        packet.set_time(static_cast<float>(time));
    }
    return sequence.SerializeAsString();
}

/// Does for the model what the scene does around a battle.
class BattleFixture : public ModelFixture {
protected:
    // The scene's owner is the opponent only while a battle's scene is in place, so ask again
    // after a switch instead of keeping the reference.
    static Game::Model::PlayerData& defender() { return *model().currentSceneOwner(); }
    static Game::Model::BattleData& accounts() { return *model().localUser()->battleData(); }

    /// Gives the result of the search. With 0 the battle is ready.
    int attack(int battleId = 0, bool revenge = false, const std::string& opponentId = {}) {
        // Empty until the callback has run, which tells a result of 0 from none at all. A search
        // that does not start throws, as waiting for its result would be in vain.
        std::optional<int> result;
        const auto onResult = [&](int code) { result = code; };
        if (!model().searchBattlePrepare(battleId, onResult, revenge, opponentId))
            throw std::runtime_error("the search does not start");
        runUntil([&] { return result.has_value(); });
        if (*result == 0)
            switchScene([&](const auto& onReady) { model().searchBattle(onReady, battleId); });
        return *result;
    }

    void goHome() {
        switchScene([](const auto& onDone) { model().leaveBattle(onDone); });
    }

    /// Gives the record.
    std::string watch(int battleId) {
        // The record is stored before onReady ends the wait. The callback keeps a copy of onReady,
        // because the function that switchScene() passes in is a temporary, gone once start
        // returns.
        std::string record;
        switchScene([&](const auto& onReady) {
            const auto onData = [&record, onReady](const std::string& data) {
                record = data;
                onReady();
            };
            model().playbackBattle(onData, battleId);
        });
        return record;
    }

    static void place(const std::string& troop, int count) { model().localUser()->removeCharacters(troop, count); }

    /// Hits every building of that type, or all of them.
    static void hit(float fraction, const std::string& type = {}) {
        // Walks over a copy, since a hit that destroys a building takes it out of the defender's
        // list.
        for (const auto& building : std::vector(defender().buildings())) {
            if (type.empty() || building.type() == type)
                model().hitBuilding(building.id(), fraction);
        }
    }

    static int count(const Game::Model::PlayerData::Units& army, const std::string& type) {
        // Units are grouped by type, so the number is that of the ids in the first matching entry;
        // a type that is missing counts as 0.
        const auto found = std::ranges::find(army, type, &Game::Model::Data::CharacterInfo::type);
        return found == army.end() ? 0 : found->ids_size();
    }

    void switchScene(const std::function<void(const std::function<void()>&)>& start) {
        // Set up before start runs, so a callback that comes at once is not missed.
        bool ready = false;
        start([&] { ready = true; });
        runUntil([&] { return ready; });
        model().SetSceneReady(true);
        settle();
    }
};

}  // namespace kro::Testing
