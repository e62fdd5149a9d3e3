#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Protocols/gameModel.pb.h"

namespace kro::Game::Model::Data {

/// The state of a building beyond its record, which the server sends as JSON. Times are on the server's clock.
struct BuildingExtra {
    struct QueuedUnits {
        int typeId = 0;
        int count = 0;
    };

    struct Union {
        std::string id;
        std::string name;
        int flag = 0;
        int memberType = 0;
    };

    /// Nothing for a text without members. Invalid JSON is logged and counts as that too.
    static std::optional<BuildingExtra> parse(const std::string& json);

    /// In percent.
    std::optional<int> hp;
    std::optional<int> ammo;
    std::optional<int> upgradeCompleteTime;
    std::optional<int> boostExpire;
    std::optional<int> lastCollect;
    std::optional<int> storage;
    std::optional<int> researchWeaponId;
    std::optional<int> researchCompleteTime;
    std::vector<QueuedUnits> buildQueue;
    /// When the first unit of the queue started.
    std::optional<int> armyRefresh;
    /// Each has the amount 1.
    std::vector<AddonItem> addon;
    std::optional<Union> unionInfo;
};

/// One piece of an add-on item.
AddonItem makeAddonItem(int type, int id, int level);

}  // namespace kro::Game::Model::Data
