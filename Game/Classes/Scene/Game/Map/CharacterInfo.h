#pragma once

#include "Scene/Game/Map/EntityInfo.h"

namespace kro::Game::Map {

/// The record of someone who walks or flies.
class CharacterInfo : public EntityInfo {
public:
    using EntityInfo::EntityInfo;

    Location renderLocation() const override { return _location; }

    /// The world point of the character's shadow, or else of the character.
    engine::Point position() const;
    /// Takes the location from the position, and gives the previous one.
    Location updateLocation();
};

using CharacterInfoPtr = std::shared_ptr<CharacterInfo>;

}  // namespace kro::Game::Map
