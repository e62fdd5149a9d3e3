#pragma once

#include <vector>

#include "Scene/Game/Map/EntityInfo.h"

namespace engine {
class Renderer;
}

namespace kro::Game {

/// The records that one location draws, back to front. A record is in one block at most.
class MapBlock {
public:
    MapBlock(Location location, engine::Point position, engine::Size size)
        : _location(location), _position(position), _size(size) {}
    MapBlock(MapBlock&&) = default;  ///< Only while it is empty.
    ~MapBlock() { clear(); }

    /// Null for a record that no block holds.
    static MapBlock* holding(const Map::EntityInfo& record) { return record._block; }

    Location location() const { return _location; }
    /// The bottom vertex of the block's diamond.
    engine::Point position() const { return _position; }
    engine::Point center() const { return _position + engine::Point{0, _size.height / 2}; }
    engine::Size size() const { return _size; }
    engine::Rect rect() const { return {_position - engine::Point{_size.width / 2, 0}, _size}; }

    const std::vector<Map::EntityInfoPtr>& entities() const { return _entities; }
    bool empty() const { return _entities.empty(); }

    /// For a record that no other block holds.
    void addEntity(const Map::EntityInfoPtr& record);
    void removeEntity(Map::EntityInfo& record);
    void clear();

    void draw(engine::Renderer& renderer, const engine::Transform& layerToWorld) const;

private:
    std::vector<Map::EntityInfoPtr> _entities;
    Location _location;
    engine::Point _position;
    engine::Size _size;
};

/// Back to front: from the top of the screen down, and from right to left.
struct CCompareRenderMapBlock {
    bool operator()(const MapBlock* a, const MapBlock* b) const {
        const engine::Point first = a->position();
        const engine::Point second = b->position();
        return first.y != second.y ? first.y > second.y : first.x > second.x;
    }
};

}  // namespace kro::Game
