#pragma once

#include <map>
#include <memory>
#include <string>

#include "Model/Village/CDataEntity.h"
#include "Protocols/gameModel.pb.h"
#include "Protocols/kro.pb.h"

namespace kro {
class FptNode;
}

namespace kro::Game::Model::Data {

/// The single-player missions: what the configuration says of each, the stars won in it and the loot left in it.
class NpcsMissionManager : public CDataEntity {
public:
    static constexpr int kStarsPerMission = 3;

    /// Reads "npcs.json".
    void initialize(const FptNode& npcs);

    /// By the entry's key or by id; empty when there is none.
    const std::shared_ptr<Npcs>& GetNpcMission(const std::string& name) const;
    const std::shared_ptr<Npcs>& GetNpcMission(int missionId) const;

    /// The stars won in all missions, of `maxStars`.
    int Stars(int& maxStars) const;

    /// Takes the server's state of a mission. False for an unknown one, and at loot other than gold or elixir.
    bool onNpcMission(const kro::NpcMission& state);

    /// Takes a battle's loot out of its mission, and keeps the better result. `starGain` is negative for a worse one.
    bool onNpcSubmit(const kro::ReqNpcSubmit& battle, int& starGain);

private:
    std::map<std::string, std::shared_ptr<Npcs>> _byName;
    std::map<int, std::shared_ptr<Npcs>> _byId;
};

}  // namespace kro::Game::Model::Data
