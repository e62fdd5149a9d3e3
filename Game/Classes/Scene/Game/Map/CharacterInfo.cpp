/*
 * Tracks the map location of a character from the world position of its shadow, or of its entity
 * when there is no shadow.
 */
#include "Scene/Game/Map/CharacterInfo.h"

#include <utility>

#include "KroFramework/Core/Entity.h"
#include "Scene/Game/PlaygroundLayer.h"

namespace kro::Game::Map {

CharacterInfo::CharacterInfo(PlaygroundLayer& playground, std::shared_ptr<Core::Entity> entity)
    : EntityInfo(playground, std::move(entity)), _shadow(_entity->getObject<engine::Sprite>("shadow")) {}

engine::Point CharacterInfo::position() const {
    if (_shadow)
        return _shadow->convertToWorldSpace(_shadow->getPosition());
    return _playground.convertToWorldSpace(_entity->getPosition());
}

Location CharacterInfo::updateLocation() {
    const Location now = _playground.locationOnMap(position());
    // Gives the previous location, so that a caller can detect a change; off the map a default
    // Location is stored.
    return std::exchange(_location, now.x < 0 || now.y < 0 ? Location{} : now);
}

}  // namespace kro::Game::Map
