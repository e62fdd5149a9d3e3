#pragma once

#include <memory>

#include "Engine/Base/Clock.h"
#include "KroFramework/Core/MessageSupport.h"
#include "Scene/Game/Map/Coordinates.h"

namespace kro::Core {
class Entity;
}

namespace kro::Game {
class MapBlock;
class PlaygroundLayer;
}  // namespace kro::Game

namespace kro::Game::Map {

/// The map's record of an entity. It owns the entity, which points back weakly with `ENTITY_PROPERTY_ENTITY_INFO`.
/// Make one, once the entity is in position, with `makePooled<EntityInfo>(playground, entity)`.
class EntityInfo : public Core::MessageSupport {
public:
    EntityInfo(PlaygroundLayer& playground, std::shared_ptr<Core::Entity> entity);

    /// The record of an entity; null when it has none, or none of that kind.
    static std::shared_ptr<EntityInfo> of(const Core::Entity& entity);
    template <class Record>
    static std::shared_ptr<Record> of(const Core::Entity& entity) {
        return std::dynamic_pointer_cast<Record>(of(entity));
    }

    const std::shared_ptr<Core::Entity>& entity() const { return _entity; }
    Location location() const { return _location; }
    /// The location of the block that is to draw the entity.
    virtual Location renderLocation() const { return {}; }
    /// As a layer point.
    virtual engine::Point centerPosition() const;

    /// Takes the entity's nodes off the map.
    virtual void removeFromMap();

    /// These two order the records within one block.
    engine::Point point() const { return _point; }
    void setPoint(engine::Point point) { _point = point; }
    engine::Clock::Duration timestamp() const { return _timestamp; }
    void touchTimestamp() { _timestamp = engine::Clock::monotonic(); }

    /// Marks a unit from its placing in a battle until it has chosen its first target.
    bool isNewlyPlaced() const { return _newlyPlaced; }
    void markNewlyPlaced() { _newlyPlaced = true; }
    void clearNewlyPlaced() { _newlyPlaced = false; }

protected:
    PlaygroundLayer& _playground;
    std::shared_ptr<Core::Entity> _entity;
    Location _location;

private:
    friend class Game::MapBlock;

    engine::Point _point{-1, -1};
    engine::Clock::Duration _timestamp{};
    bool _newlyPlaced = false;
    MapBlock* _block = nullptr;  ///< The one that holds the record.
};

using EntityInfoPtr = std::shared_ptr<EntityInfo>;

}  // namespace kro::Game::Map
