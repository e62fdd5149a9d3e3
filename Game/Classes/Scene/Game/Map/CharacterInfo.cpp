#include "Scene/Game/Map/CharacterInfo.h"

#include <utility>

#include "KroFramework/Core/Entity.h"
#include "Scene/Game/PlaygroundLayer.h"

namespace kro::Game::Map {

engine::Point CharacterInfo::position() const {
    if (const auto* shadow = _entity->getObject<engine::Sprite>("shadow"))
        return shadow->convertToWorldSpace(shadow->getPosition());
    return _playground.convertToWorldSpace(_entity->getPosition());
}

Location CharacterInfo::updateLocation() {
    const Location now = _playground.locationOnMap(position());
    return std::exchange(_location, now.x < 0 || now.y < 0 ? Location{} : now);
}

}  // namespace kro::Game::Map
