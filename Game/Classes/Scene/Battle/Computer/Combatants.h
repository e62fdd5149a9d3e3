#pragma once

#include <optional>
#include <utility>

#include "Components/ComponentNames.h"
#include "Model/Config/AttackDetial.h"
#include "Scene/Game/Map/Footprint.h"

// What the battle computer knows of those who fight: copies, made on the main thread. The weak references only ride
// along for the answers and are never locked, so no entity dies on the computer's thread.
namespace kro::Game::Battle {

/// Object ids are unique within an entity type only.
using EntityKey = std::pair<Model::EntityType, int>;

struct Structure {
    Components::WeakEntity entity;
    Map::BuildingShape shape;
    Location renderLocation;
    engine::Point center;
};

struct Troop {
    Components::WeakEntity entity;
    int id = 0;
    Model::CharacterType type = Model::CharacterType::None;
    engine::Point center;
    Model::AttackDetial attack;
    Model::BuildingClass preferredClass = Model::BuildingClass::None;
    bool flying = false;
    bool jumping = false;
    bool ranged = false;
};

/// What changes in a troop from one pass of searches to the next.
struct TroopState {
    int id = 0;
    Model::CharacterType type = Model::CharacterType::None;
    engine::Point center;
    bool wounded = false;
    bool readyToHeal = false;
};

/// A defence or a trap.
struct Defender {
    Components::WeakEntity entity;
    EntityKey key;
    engine::Point center;
    Model::AttackDetial attack;
    Model::CharacterType preferredType = Model::CharacterType::None;
    int targetType = Model::kTargetsGround;
};

/// Where a path is to lead: a building, or the troop that a healer follows.
struct Destination {
    EntityKey key;
    engine::Point center;
};

}  // namespace kro::Game::Battle
