#include "Scene/Game/Map/MapBlock.h"

#include <algorithm>
#include <utility>

#include "KroFramework/Core/Entity.h"

namespace kro::Game {

namespace {

/// Higher up the screen, or further right, is further back.
std::pair<float, float> depthOf(engine::Point point) {
    return {point.y, point.x};
}

}  // namespace

void MapBlock::addEntity(const Map::EntityInfoPtr& record) {
    if (record->_block == this)
        return;
    record->_block = this;
    record->touchTimestamp();

    // A character's point is the block it came from. Among equals, the latest to come from the front is drawn last.
    const bool fromFront = depthOf(record->point()) < depthOf(_position);
    const auto staysBehind = [&](const Map::EntityInfoPtr& other) {
        if (other->point() != record->point())
            return depthOf(other->point()) > depthOf(record->point());
        return fromFront == (other->timestamp() <= record->timestamp());
    };
    _entities.insert(std::ranges::find_if_not(_entities, staysBehind), record);
}

void MapBlock::removeEntity(Map::EntityInfo& record) {
    if (record._block != this)
        return;
    record._block = nullptr;
    _entities.erase(std::ranges::find_if(_entities, [&](const auto& held) { return held.get() == &record; }));
}

void MapBlock::clear() {
    for (const Map::EntityInfoPtr& record : _entities)
        record->_block = nullptr;
    _entities.clear();
}

void MapBlock::draw(engine::Renderer& renderer, const engine::Transform& layerToWorld) const {
    for (const Map::EntityInfoPtr& record : _entities) {
        if (const auto& entity = record->entity(); entity && entity->turnVisit())
            entity->visit(renderer, layerToWorld);
    }
}

}  // namespace kro::Game
