/*
 * Files entity records into blocks by location and keeps a sorted list of pointers to the map
 * blocks in use, so that drawing can skip the empty ones. A map block enters the list just before
 * its first record and leaves with its last.
 */
#include "Scene/Game/Map/RenderOrder.h"

#include <algorithm>

#include "Scene/Game/Map/CharacterInfo.h"

namespace kro::Game {

void RenderOrder::layOut(const MapGeometry& geometry) {
    // Must come before the blocks are destroyed, since the render list points into them.
    clear();
    _geometry = geometry;
    _blocks.clear();
    _blocks.reserve(static_cast<std::size_t>(std::max(geometry.rows() * geometry.columns(), 0)));
    for (int x = 0; x < geometry.rows(); ++x) {
        for (int y = 0; y < geometry.columns(); ++y)
            _blocks.emplace_back(Location{x, y}, geometry.positionOf({x, y}), geometry.blockSize);
    }
}

MapBlock& RenderOrder::blockAt(Location location) {
    if (_blocks.empty())
        return _bottom;
    const Location onMap = _geometry.clamped(location);
    // Follows the order in which `layOut` fills the blocks: y runs fastest.
    return _blocks[static_cast<std::size_t>(onMap.x) * static_cast<std::size_t>(_geometry.columns()) +
                   static_cast<std::size_t>(onMap.y)];
}

// The record comes by value, so it stays alive when its old block lets go of it.
void RenderOrder::moveTo(MapBlock& block, Map::EntityInfoPtr record) {
    if (MapBlock::holding(*record) == &block)
        return;
    remove(*record);
    if (block.empty() && isOnMap(block))
        _renderList.insert(std::ranges::lower_bound(_renderList, &block, CCompareRenderMapBlock()), &block);
    block.addEntity(record);
}

void RenderOrder::remove(Map::EntityInfo& record) {
    MapBlock* block = MapBlock::holding(record);
    if (!block)
        return;
    // Must precede the removal: `addEntity` in the next block sorts a character by this point.
    if (isOnMap(*block) && dynamic_cast<Map::CharacterInfo*>(&record))
        record.setPoint(block->position());
    block->removeEntity(record);
    if (block->empty())
        std::erase(_renderList, block);
}

void RenderOrder::clear() {
    for (MapBlock* block : _renderList)
        block->clear();
    _renderList.clear();
    _top.clear();
    _bottom.clear();
}

}  // namespace kro::Game
