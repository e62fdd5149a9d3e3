#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Base/Clock.h"
#include "Engine/Nodes/Layer.h"
#include "Engine/Nodes/SpriteBatchNode.h"
#include "KroFramework/Core/DynamicCreationSupport.h"
#include "KroFramework/Core/MessageSupport.h"
#include "Scene/Game/Map/BuildingInfo.h"
#include "Scene/Game/Map/CellGrid.h"
#include "Scene/Game/Map/CharacterInfo.h"
#include "Scene/Game/Map/RenderOrder.h"

namespace kro::Utilities {
class ProgressIndicator;
}

namespace kro::Game {

namespace Map {
class AStarSearch;
}

namespace Playground {
class BuildingCreationController;
class BuildingMoveController;
class MapTouchController;
}  // namespace Playground

namespace Model::Data {
class BuildingInfo;
class CharacterInfo;
class ObstacleInfo;
}  // namespace Model::Data

/// The map: everything that stands, walks or flies in the village shown. It is built from the layout "map.json" and
/// draws its entities in map order, not as children. The bodies are in `Playground/`, by topic.
///
/// A message goes to its own handlers, to every entity and then to the touch controller.
class PlaygroundLayer : public engine::Layer,
                        public Core::DynamicCreationSupport,
                        public std::enable_shared_from_this<PlaygroundLayer>,
                        public Core::MessageSupport {
public:
    using EntityPtr = std::shared_ptr<Core::Entity>;
    using EntityList = std::vector<Map::EntityInfoPtr>;
    using Path = std::vector<engine::Point>;
    using Progress = std::shared_ptr<Utilities::ProgressIndicator>;
    using EntityTest = std::function<bool(const Map::EntityInfoPtr&)>;
    /// Operations answer whether to go on.
    using EntityOperation = std::function<bool(const Map::EntityInfoPtr&)>;
    using BuildingOperation = std::function<bool(const Map::BuildingInfoPtr&)>;
    using BuildingHandler = std::function<void(const Map::BuildingInfoPtr&)>;

    PlaygroundLayer();

    void onNodeLoaded() override;
    void onEnter() override;
    void update(float dt) override;
    void visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) override;

    /// Empties the map; its geometry stays.
    void clear();

    /// To the layer's own handlers and the touch controller, but to no entity.
    void handleMessage(Name id, Core::Parameters parameters, Core::Delivery delivery = Core::Delivery::Immediate);

    // Geometry.

    const MapGeometry& geometry() const { return _geometry; }
    engine::Size blockSize() const { return _geometry.blockSize; }
    engine::Size mapSize() const { return _geometry.mapSize; }
    engine::Point firstBlockPosition() const { return _geometry.firstBlockPosition; }
    /// In locations.
    const engine::Rect& playgroundArea() const { return _playgroundArea; }
    /// In cells.
    const engine::Rect& buildingArea() const { return _buildingArea; }
    /// A ring around the building area.
    const std::vector<Location>& playgroundBoxBlocks() const { return _boxBlocks; }

    /// See `MapGeometry::locationAt` and `nearestLocation`; these take a world point.
    Location locationOnMap(engine::Point world) const { return _geometry.locationAt(convertToNodeSpace(world)); }
    Location locationOnMapBak(engine::Point world) const {
        return _geometry.nearestLocation(convertToNodeSpace(world));
    }
    /// The layer point of a location, or of the nearest one on the map.
    engine::Point blockPositon(Location location) const { return _geometry.positionOf(_geometry.clamped(location)); }
    static constexpr Location convertBigBlockToSmallBlock(Cell cell) { return locationOf(cell); }
    static constexpr Cell convertSmallBlockToBigBlock(Location location) { return cellOf(location); }
    static constexpr bool positionIsValid(Cell cell) { return CellGrid::isBuildable(cell); }
    bool isValidMapLocation(Location location) const { return _geometry.contains(location); }

    // What is on the map.

    const EntityList& entities() const { return _entities; }
    const EntityList& bullets() const { return _bullets; }
    /// Builders and villagers.
    const EntityList& workers() const { return _workers; }
    /// Without obstacles and traps.
    const Map::BuildingList& buildings() const { return getBuildingsByModel(BuildingModel::Buildings); }
    const Map::BuildingList& getBuildingsByModel(BuildingModel model) const { return groupOf(model).list; }
    Map::BuildingList& getBuildingsByModel(BuildingModel model) { return groupOf(model).list; }
    static BuildingModel getBuildingModel(const EntityPtr& entity);

    /// Links an entity to its record, lists the record among the entities and makes the entity a child. It is drawn
    /// once the record is in a block.
    void addEntity(const Map::EntityInfoPtr& record);
    /// All that and its block, for an entity that is in position.
    Map::CharacterInfoPtr addCharacter(const EntityPtr& entity);

    void select(const EntityTest& test, EntityList& selected) const;
    void filter(const EntityTest& test, const EntityOperation& operation) const;
    void performOperationOnObjectsInCircal(engine::Point center, float radius, const EntityOperation& operation) const;
    /// Looks one location in front of the world point.
    void enumerateBuildingsAtPosition(engine::Point world, const BuildingOperation& operation) const;
    void enumerateBuildingsAtAtBlock(Location location, const BuildingOperation& operation) const;
    Map::BuildingInfoPtr getBuildingInfoAtBlock(Location location) const;

    // Entities by object id; null when there is none.

    EntityPtr getBuildingByObjectID(int objectId) const;
    void addBuildingInRecord(int objectId, const std::weak_ptr<Core::Entity>& entity);
    void removeBuildingInRecord(int objectId);
    EntityPtr getCharacterByObjectID(int objectId) const;
    void addCharacterInRecord(int objectId, const std::weak_ptr<Core::Entity>& entity);
    void removeCharacterInRecord(int objectId) { _characterRecord.erase(objectId); }
    void removeCharactersInRecord() { _characterRecord.clear(); }

    // The cell grids.

    const CellGrid& buildingInBlockVec(BuildingModel model) const { return groupOf(model).grid; }
    CellGrid& buildingInBlockVec(BuildingModel model) { return groupOf(model).grid; }
    Map::BuildingInfoPtr getBuildingEntityInBlock(Cell cell, BuildingModel model) const;
    /// These refill grids from the lists: one, all, or the one that an entity belongs in.
    void initBuildingInBlocks(BuildingModel model);
    void initAllBuildingInBlocks();
    void updateBuildingVec(const std::weak_ptr<Core::Entity>& entity);
    void clearBuildingBlock(BuildingModel model) { groupOf(model).grid.clear(); }
    void clearAllVec();
    void printBuildingInBlocks(BuildingModel model) const;

    // Drawing. A record knows its block, so none of these needs to be told where it is.

    engine::SpriteBatchNode* landNode() const { return _landNode; }
    engine::SpriteBatchNode* colorBlock() const { return _colorBlockNode; }
    const RenderOrder& renderOrder() const { return _renderOrder; }
    MapBlock& blockAtLocation(Location location) { return _renderOrder.blockAt(location); }
    void addEntityToRenderLocation(const Map::EntityInfoPtr& record) { _renderOrder.add(record); }
    /// Also out of the top or the bottom block.
    void removeEntityFromRenderLocation(const Map::EntityInfoPtr& record) { _renderOrder.remove(*record); }
    void putEntityToBottomRenderLocation(const Map::EntityInfoPtr& record) { _renderOrder.addToBottom(record); }
    void bringEntityToTopRenderLocation(const Map::EntityInfoPtr& record) { _renderOrder.addToTop(record); }
    void restoreEntityRenderLocation(const Map::EntityInfoPtr& record) { _renderOrder.add(record); }
    void printRenderListToLog() const;

    // Paths, as the layer points where they turn. They are empty when there is no way.

    /// Rebuilds the path searcher from the buildings.
    void regenerateBitMap();

    /// The x of a `wallPoint` that asks for a capped search.
    static constexpr int kCappedSearch = 10;

    /// To a free location beside a building, obstacle or trap, or until that is within `range`.
    /// - `neighbours` gets places to stand near the end.
    /// - `index` picks, away from home, among the locations by distance when none is free.
    /// - `wallPoint` may bring `kCappedSearch`, and gets the location of the wall that ends the path away from home.
    /// - `partial` gets whether the path falls short.
    Path makePathFromEntityToBuilding(const EntityPtr& source, const EntityPtr& target, float range,
                                      Path* neighbours = nullptr, int index = 0, Location* wallPoint = nullptr,
                                      bool* partial = nullptr) const;
    /// Empty too when an end lies on a building's plot.
    Path makePathFromBlockToBlock(Location from, Location to) const;

    // Bullets and workers.

    /// The shooter's projectile, at its muzzle; null when there is none.
    EntityPtr createBulletForEntity(const EntityPtr& shooter);
    /// A villager, or a builder on the way to `target`. Without a `home` she comes from the town hall, and he from the
    /// first worker building.
    Map::EntityInfoPtr createNewWorker(bool girl, Map::BuildingInfoPtr home, const Map::BuildingInfoPtr& target);
    /// Employs a worker and sends him there; false when none is free.
    bool placeWorkerToBuilding(const Map::BuildingInfoPtr& building);

    // Loading.

    /// Empties the map, queues the loading of the scene owner's village and installs its touch controller.
    void reloadContents(const Progress& progress);
    void removeTouchDelegate();
    /// A new entity with the components for the village shown: the set "self" or "battle".
    EntityPtr loadEntity(const std::string& modelName);

    // Input.

    /// While set, the camera leaves touches alone.
    bool isProcessingInput() const { return _processingInput; }
    void setIsProcessingInput(bool processing) { _processingInput = processing; }
    /// Set when the current touch has placed units, so that its release does not fling the map.
    bool touchTaken() const { return _touchTaken; }
    void setTouchTaken(bool taken) { _touchTaken = taken; }

    // Characters.

    /// A unit of the local user's army, at a layer point or at a world point; null when the army has none such.
    Map::CharacterInfoPtr createNewCharacter(const std::string& name, engine::Point position, int ownerId,
                                             bool visible);
    Map::CharacterInfoPtr placeCharacter(engine::Point world, const std::string& name, bool visible);
    bool canPlaceCharacterOnPosition(engine::Point world) const;
    EntityPtr createDeathGhost(const EntityPtr& dead, const std::string& modelName);
    EntityList getCharacters(Model::CharacterType type) const;
    void updateCharacterDisplay(Model::CharacterType type, int level);

    // The villagers who hand out tasks.

    void pushDecreeToTasker(int taskId, bool completed);
    void pushCompleteToTasker(int taskId);
    void hideShowOfTasker(int taskId);

    // The overlay that shows the ground taken by buildings.

    /// In ticks a second.
    static constexpr float kSlowPulse = 15;
    static constexpr float kFastPulse = 30;

    void resetOutsideBox(bool red);
    /// Rebuilds it and lets it pulse at `rate` ticks a second.
    void showFadeOfOutside(bool red, float rate);
    void hideOutside(bool red);
    /// The building whose box covers a cell.
    const std::map<Cell, Map::BuildingInfoPtr>& outsideBoxMap() const { return _outsideBoxMap; }

    // Selecting, placing and moving buildings.

    const Map::BuildingList& selectedBuildings() const { return _selectedBuildings; }
    Map::BuildingList& selectedBuildings() { return _selectedBuildings; }
    void selectBuilding(const Map::BuildingInfoPtr& building);
    void deselectBuildings();
    void hideElement(const Map::BuildingInfoPtr& building, const std::string& name);
    void showElement(const Map::BuildingInfoPtr& building, const std::string& name);
    /// Takes the selected buildings out of the grids, unless they are `hung` and so already out.
    void clearSelectBuildingInBlock(bool hung);
    std::shared_ptr<Playground::BuildingCreationController> createNewBuilding(const std::string& name,
                                                                              Location location,
                                                                              BuildingHandler finished,
                                                                              BuildingHandler canceled);
    std::shared_ptr<Playground::BuildingCreationController> createNewBuilding(const std::string& name,
                                                                              Location location,
                                                                              const BuildingHandler& created,
                                                                              BuildingHandler finished,
                                                                              BuildingHandler canceled);
    std::shared_ptr<Playground::BuildingMoveController> createMoveController(const Map::BuildingList& buildings);

protected:
    ~PlaygroundLayer() override;

    void describe(Core::LayoutBindings& layout) override;
    void dispatchMessage(const Core::MessagePtr& message, Core::Delivery delivery) override;
    void dispatchMessages(const std::vector<Core::MessagePtr>& messages, Core::Delivery delivery) override;

private:
    struct BuildingGroup {
        Map::BuildingList list;
        CellGrid grid;
    };

    BuildingGroup& groupOf(BuildingModel model) { return _groups[static_cast<std::size_t>(model)]; }
    const BuildingGroup& groupOf(BuildingModel model) const { return _groups[static_cast<std::size_t>(model)]; }

    // PlaygroundLayer.cpp
    void setBuildingAreaSize(engine::Size cells);
    void createBatchNodes();
    void fillGrid(BuildingModel model, const Map::BuildingList& buildings);

    // Update.cpp
    void spawnVillager();
    void removeEntity(const Map::EntityInfoPtr& record);
    void removeBuilding(const Map::BuildingInfoPtr& building, BuildingModel model);
    void updateCharacter(const Map::CharacterInfoPtr& character, float dt);

    // Loading.cpp and Characters.cpp
    engine::Ref<engine::Action> makeLoadChain(const Progress& progress);
    /// These two give null when the configuration or the model is missing.
    EntityPtr loadBuildingEntity(const std::string& name, Cell cell);
    Map::BuildingInfoPtr listBuilding(const EntityPtr& entity);
    void loadBuildingStep(const Model::Data::BuildingInfo& info);
    void placeWorkersStep();
    void loadObstacleStep(const Model::Data::ObstacleInfo& info);
    void loadCharacterStep(const Model::Data::CharacterInfo& units);
    void finishReloadContents();

    // OutsideBox.cpp
    void removeOutsideBox();
    void makeEffectOutside();

    // Placement.cpp
    void onBuildingCreated(const Map::BuildingInfoPtr& building);
    void onBuildingCreationFinished(const Map::BuildingInfoPtr& building);
    void onBuildingCreationCanceled(const Map::BuildingInfoPtr& building);
    void onBuildingsMoveBegan(const Map::BuildingList& buildings, bool hung);
    void onBuildingsMoveFinished(bool placed, bool moved, const Map::BuildingList& buildings);
    void onBuildingsMoveCanceled(const Map::BuildingList& buildings);
    void putDown(const Map::BuildingInfoPtr& building);

    // The model's notifications, which `onNodeLoaded` registers.
    void onNOTIFY_BUILDING_CONSTRUCT_UPGRADE_START(const Core::Message& message);
    void onNOTIFY_BUILDING_CONSTRUCT_UPGRADE_COMPLETED(const Core::Message& message);
    void onNOTIFY_PRESENT_CHARACTERS(const Core::Message& message);
    void onNOTIFY_TASK_ARRIVED(const Core::Message& message);
    void onNOTIFY_TASK_CLAIMED(const Core::Message& message);
    void onNOTIFY_TASK_ACCEPTED(const Core::Message& message);
    void onNOTIFY_TASK_COMPLETED(const Core::Message& message);

    MapGeometry _geometry;
    engine::Rect _playgroundArea;
    engine::Rect _buildingArea;
    std::vector<Location> _boxBlocks;

    engine::Ref<engine::SpriteBatchNode> _outsideNode;
    engine::Ref<engine::SpriteBatchNode> _landNode;
    engine::Ref<engine::SpriteBatchNode> _characterNode;
    engine::Ref<engine::SpriteBatchNode> _colorBlockNode;
    engine::Ref<engine::SpriteBatchNode> _bulletNode;
    engine::Ref<engine::SpriteBatchNode> _glowingBulletNode;
    RenderOrder _renderOrder;

    std::array<BuildingGroup, kBuildingModels.size()> _groups;
    EntityList _entities;
    EntityList _bullets;
    EntityList _workers;
    Map::BuildingList _selectedBuildings;
    std::map<int, std::weak_ptr<Core::Entity>> _buildingRecord;
    std::map<int, std::weak_ptr<Core::Entity>> _characterRecord;
    std::map<int, Map::EntityInfoPtr> _taskers;  ///< By task id.
    std::map<Cell, Map::BuildingInfoPtr> _outsideBoxMap;
    int _outsidePulse = 0;
    bool _outsideRising = true;
    engine::Ref<engine::Action> _loadChain;

    std::unique_ptr<Map::AStarSearch> _searcher;
    std::optional<engine::Clock::Duration> _lastVillagerTime;

    engine::Ref<Playground::MapTouchController> _touchController;
    bool _processingInput = false;
    bool _touchTaken = false;
};

}  // namespace kro::Game
