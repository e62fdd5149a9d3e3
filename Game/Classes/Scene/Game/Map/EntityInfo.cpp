/*
 * Ties an entity to its map record. The constructor works out the location from the entity's
 * position at that moment, and `of` goes back from entity to record through a weak property, so an
 * expired record reads as null.
 */
#include "Scene/Game/Map/EntityInfo.h"

#include "Components/ComponentNames.h"
#include "KroFramework/Core/Entity.h"
#include "Scene/Game/PlaygroundLayer.h"

namespace kro::Game::Map {

EntityInfo::EntityInfo(PlaygroundLayer& playground, std::shared_ptr<Core::Entity> entity)
    : _playground(playground),
      _entity(std::move(entity)),
      _location(playground.geometry().locationAt(_entity->getPosition())) {}

EntityInfoPtr EntityInfo::of(const Core::Entity& entity) {
    return entity.property(Components::ENTITY_PROPERTY_ENTITY_INFO).lock();
}

engine::Point EntityInfo::centerPosition() const {
    return _entity->getPosition();
}

void EntityInfo::removeFromMap() {
    if (_entity)
        _entity->removeFromParent();
}

}  // namespace kro::Game::Map
