#pragma once

#include <memory>
#include <string>

#include "Scene/Game/Map/BuildingInfo.h"
#include "Scene/Game/Touch/MapTouchController.h"

namespace kro::Game::Playground {

class BuildingController;
class BuildingCreationController;

enum class SelfTouchState {
    Idle,
    Selected,  ///< The selected buildings stand on their places.
    Dragging,  ///< The current touch has moved them.
    Hung,      ///< They are off the ground: dropped on a taken place, rotated, or new from the shop.
};

/// One finger in the player's own village, or in a visited one: it selects, collects, drags and places buildings, and
/// works the wall tools.
class SelfMapTouchController final : public MapTouchController {
public:
    explicit SelfMapTouchController(PlaygroundLayer& playground);

    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchMoved(const engine::Touch& touch) override;
    void ccTouchEnded(const engine::Touch& touch) override;
    void ccTouchCancelled(const engine::Touch& touch) override;

private:
    Cell cellAt(engine::Point world) const;
    bool isSelected(const Map::BuildingInfoPtr& building) const;
    Map::BuildingInfoPtr buildingAt(Cell cell) const;
    Map::BuildingInfoPtr getBuildingOfTouchPos(engine::Point world) const;
    void grabSelection(const Map::BuildingInfo& touched);
    void tapWhileSelected();
    void tapWhileHung();
    /// Selects the buildings, unless one is a producer with enough to collect.
    void reallySelectBuilding(const Map::BuildingList& buildings);

    // SelfMapCreation.cpp
    std::shared_ptr<BuildingCreationController> creation() const;
    void onBeginBuildingCreation(const Core::Message& message);
    void onFinishBuildingCreation(const Core::Message& message);
    void createBuilding(const std::string& name, Location location);
    void confirmCreation(BuildingCreationController& creation);
    void abandonCreation(BuildingCreationController& creation);
    void offerNextWall(const Map::BuildingInfo& wall);

    // SelfMapWalls.cpp
    void onSelectWall();
    void onRotateWall();
    bool checkWallAtPos(Cell cell) const;
    /// How many walls follow a cell without a gap, going by `step`.
    int wallsBeyond(Cell cell, Cell step) const;
    /// The longer of the two lines of walls through a cell; on a tie, the one along y.
    Map::BuildingList extendLineBuildings(Cell cell);
    void adjuestLineShow(const Map::BuildingList& line);

    SelfTouchState _state = SelfTouchState::Idle;
    std::shared_ptr<BuildingController> _controller;

    bool _touchDown = false;
    bool _touchMoved = false;  ///< The touch pans the map.
    /// The guide lets the building that it placed be dragged, because its spot was taken.
    bool _guideLetsDrag = false;
    engine::Point _touchStart;
    Cell _touchCell;  ///< Under the finger that drags.
    Map::BuildingInfoPtr _touchedBuilding;

    Location _lastCreatePos;
    bool _finishingCreation = false;
    bool _lineAlongX = true;
};

}  // namespace kro::Game::Playground
