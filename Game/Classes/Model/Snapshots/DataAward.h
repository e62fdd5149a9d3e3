#pragma once

#include <string>

#include "Model/Config/ServerTypes.h"

namespace kro::Game::Model::Data {

/// One line of a reward. `id` is the server's id of what `type` names.
struct DataAward {
    enum Kind : int { kResource = 1, kTroop = 2, kBuilding = 3, kMagicStone = 4 };

    /// None, or the empty text, for an award of another kind.
    Model::ResourceType GetResourceType() const { return gGetModelResourceType(type == kResource ? id : 0); }
    const std::string& GetBuildingType() const { return gGetBuildingType(type == kBuilding ? id : 0); }

    /// This one does not look at the kind.
    CharacterType GetCharacterType() const { return gGetTroopType(id); }

    bool operator==(const DataAward&) const = default;

    int type = 0;
    int id = 0;
    int level = 0;
    int amount = 0;
};

}  // namespace kro::Game::Model::Data
