#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Engine/Nodes/Sprite.h"
#include "Scene/Game/Map/EntityInfo.h"
#include "Scene/Game/Map/Footprint.h"

namespace kro::Game::Map {

/// The record of a building, a trap or an obstacle: where it stands, its land and its placement box.
class BuildingInfo : public EntityInfo {
public:
    /// The entity has its name and position. When no configuration has that name, `entity()` is null.
    BuildingInfo(PlaygroundLayer& playground, std::shared_ptr<Core::Entity> entity);

    /// The front corner of the plot, as the model stores it and as a location. Say which of the two is meant.
    Cell cell() const { return cellOf(_location); }
    Location locationInSmallBlock() const { return _location; }
    void location() const = delete;

    Location renderLocation() const override { return footprint().renderLocation; }
    Location gateBlockIndex() const { return _gate; }
    engine::Point centerPosition() const override;

    /// See `Footprint`. During a move they go along with the building.
    const std::vector<Location>& usedBlockIndexies() const { return footprint().used; }
    const std::vector<Location>& spaceBlockIndexies() const { return footprint().space; }
    const std::vector<Location>& boxBlockIndexies() const { return footprint().box; }
    const std::vector<Location>& storkeBlockIndexies() const { return footprint().stroke; }
    bool occupies(Location location) const;

    /// Read from the entity.
    int objectId() const;
    Model::BuildingClass buildingClass() const;
    Model::BuildingStatus status() const;
    BuildingShape shape() const;

    /// Whether all its cells are buildable and empty in every grid. Its own id takes up a cell like any other.
    bool isValidLocation() const;

    /// During a move, shows green or red tiles in place of the land; true for green.
    bool showBoxBlock();
    void hideBoxBlock() const;
    void setBoxColor(bool invalid);

    void addLandForObstacle(const std::string& modelName, const std::string& skinName);
    void removeFromMap() override;

    /// A move is `beginMove`, any number of offsets and placings, and `endMove`.
    void beginMove();
    /// Whether the building would stay on the map.
    bool canOffset(Cell cells) const;
    /// Moves by that many cells, if it can, and answers as `showBoxBlock` does.
    bool offset(Cell cells);
    /// Settles where the building is now, or with `revert` goes back to where it last settled.
    void place(bool revert);
    void endMove();

private:
    const Footprint& footprint() const { return _moved ? *_moved : _home; }
    /// Puts the land and the boxes under the entity.
    void alignGround();
    void buildBoxes();

    Cell _plotSize;
    Location _gate;
    Footprint _home;
    std::optional<Footprint> _moved;
    Cell _moveOffset;
    engine::Ref<engine::Sprite> _land;
    engine::Ref<engine::Node> _validBox;
    engine::Ref<engine::Node> _invalidBox;
};

using BuildingInfoPtr = std::shared_ptr<BuildingInfo>;
using BuildingList = std::vector<BuildingInfoPtr>;

std::vector<BuildingShape> shapesOf(const BuildingList& buildings);

}  // namespace kro::Game::Map
