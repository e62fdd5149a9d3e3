#pragma once

#include <vector>

#include "Scene/Game/Map/MapBlock.h"
#include "Scene/Game/Map/MapGeometry.h"

namespace kro::Game {

/// The order in which the map's entities are drawn: a block for each location, and one each below and above them all.
class RenderOrder {
public:
    void layOut(const MapGeometry& geometry);

    /// A location off the map gives the nearest block.
    MapBlock& blockAt(Location location);
    const MapBlock& top() const { return _top; }
    const MapBlock& bottom() const { return _bottom; }
    /// The blocks that hold something, back to front.
    const std::vector<MapBlock*>& renderList() const { return _renderList; }

    /// Each of these first takes the record out of any other block.
    void add(const Map::EntityInfoPtr& record) { moveTo(blockAt(record->renderLocation()), record); }
    void addToTop(const Map::EntityInfoPtr& record) { moveTo(_top, record); }
    void addToBottom(const Map::EntityInfoPtr& record) { moveTo(_bottom, record); }
    void remove(Map::EntityInfo& record);
    void clear();

    bool isOnMap(const MapBlock& block) const { return &block != &_top && &block != &_bottom; }

private:
    void moveTo(MapBlock& block, Map::EntityInfoPtr record);

    MapGeometry _geometry;
    std::vector<MapBlock> _blocks;
    std::vector<MapBlock*> _renderList;
    MapBlock _top{{}, {}, {}};
    MapBlock _bottom{{}, {}, {}};
};

}  // namespace kro::Game
