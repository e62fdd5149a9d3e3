#pragma once

#include "Scene/Game/Map/EntityInfo.h"

namespace engine {
class Sprite;
}

namespace kro::Game::Map {

/// The record of someone who walks or flies.
class CharacterInfo : public EntityInfo {
public:
    CharacterInfo(PlaygroundLayer& playground, std::shared_ptr<Core::Entity> entity);

    Location renderLocation() const override { return _location; }

    /// The world point of the character's shadow, or else of the character.
    engine::Point position() const;
    /// Takes the location from the position, and gives the previous one.
    Location updateLocation();

private:
    // Named once, when the model is built, and held by the entity for as long as it lives.
    const engine::Sprite* _shadow;
};

using CharacterInfoPtr = std::shared_ptr<CharacterInfo>;

}  // namespace kro::Game::Map
