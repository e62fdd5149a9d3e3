/*
 * Keeps a building's place on the map in step with its entity, its land and its placement boxes.
 * The constructor derives the footprint and the gate from the configuration. A move works on a
 * copy of the footprint, _moved, while _home keeps the last settled one; offset shifts everything
 * together and reports whether the new spot is free, and place settles there or goes back. Check
 * entity() after construction, since the methods that read its properties need one.
 */
#include "Scene/Game/Map/BuildingInfo.h"

#include <algorithm>
#include <array>

#include "Components/ComponentNames.h"
#include "Engine/Base/Log.h"
#include "KroFramework/Core/Entity.h"
#include "KroFramework/Resources/ResourceManager.h"
#include "KroGraphics/Models/Model.h"
#include "KroGraphics/Models/ModelSkin.h"
#include "Model/GameModel.h"
#include "Scene/Game/PlaygroundLayer.h"

namespace kro::Game::Map {

using namespace Components;

namespace {

struct Door {
    std::string_view building;
    Location offset;  // from the render location
};

// The names must equal the entity's name property exactly. A building not listed has its gate at
// the front corner of its plot.
constexpr std::array kDoors{
    Door{"Town Hall", {2, 0}},
    Door{"Barrack", {-1, 3}},
    Door{"Worker Building", {3, 0}},
    Door{"Dark Elixir Barrack", {-1, 3}},
};

constexpr std::string_view kBoxTileFrame = "land/buildings_1547_0";
constexpr int kFarthestLocation = 200;

Cell cellsOf(engine::Size size) {
    return Cell::of({size.width, size.height});
}

Location distanceOf(Cell cells) {
    return Location{cells.x, cells.y} * kLocationsPerCell;
}

void addTile(engine::Node& box, engine::Point position, engine::Color3 color) {
    if (engine::Sprite* tile = box.addChild(engine::Sprite::createWithSpriteFrameName(kBoxTileFrame))) {
        tile->setAnchorPoint({0.5f, 0});
        tile->setPosition(position);
        tile->setColor(color);
    }
}

}  // namespace

// The entity passed in must not be null, as its name is read at once. Without a configuration the
// constructor stops before it attaches anything to the playground.
BuildingInfo::BuildingInfo(PlaygroundLayer& playground, std::shared_ptr<Core::Entity> entity)
    : EntityInfo(playground, std::move(entity)),
      _validBox(engine::make<engine::Node>()),
      _invalidBox(engine::make<engine::Node>()) {
    const std::string name = _entity->property(ENTITY_PROPERTY_NAME);
    const auto config = Model::GameModel::sharedInstance()->buildingConfigOfName(name);
    if (!config) {
        engine::log::warning("ERROR! Can't find building: ", name, " Config,entity is NULL");
        _entity.reset();
        return;
    }
    _entity->setProperty(ENTITY_PROPERTY_BUILDING_CLASS, config->buildingClass());

    _plotSize = cellsOf(config->sizeInMap());
    _home = Footprint::at(_location, _plotSize, cellsOf(config->buildingSize()));
    const auto door = std::ranges::find(kDoors, name, &Door::building);
    _gate = door != kDoors.end() ? _home.renderLocation + door->offset : _location;

    _land = _entity->property(ENTITY_PROPERTY_LAND_SPRITE).get();
    playground.landNode()->addChild(_land);
    playground.colorBlock()->addChild(_validBox);
    playground.colorBlock()->addChild(_invalidBox);
    hideBoxBlock();
    alignGround();
}

engine::Point BuildingInfo::centerPosition() const {
    return _entity->property(ENTITY_PROPERTY_CENTER);
}

bool BuildingInfo::occupies(Location location) const {
    // The plot is a rectangle, listed from its back corner to its front one.
    const std::vector<Location>& plot = usedBlockIndexies();
    return !plot.empty() && location.x >= plot.front().x && location.x <= plot.back().x &&
           location.y >= plot.front().y && location.y <= plot.back().y;
}

int BuildingInfo::objectId() const {
    return _entity->property(ENTITY_PROPERTY_OBJECT_ID);
}

Model::BuildingClass BuildingInfo::buildingClass() const {
    return _entity->property(ENTITY_PROPERTY_BUILDING_CLASS);
}

Model::BuildingStatus BuildingInfo::status() const {
    return _entity->property(ENTITY_PROPERTY_BUILDING_STATUS);
}

BuildingShape BuildingInfo::shape() const {
    return {objectId(), buildingClass(), status(), usedBlockIndexies(), storkeBlockIndexies()};
}

bool BuildingInfo::isValidLocation() const {
    const auto isFree = [this](Cell cell) {
        return CellGrid::isBuildable(cell) && std::ranges::all_of(kBuildingModels, [&](BuildingModel model) {
                   return _playground.buildingInBlockVec(model).at(cell) == 0;
               });
    };
    // Each cell is tested once, through the location that stands for it. A building on the move
    // must be out of its grid by now, or its old cells count as taken.
    return std::ranges::all_of(usedBlockIndexies(),
                               [&](Location location) { return !standsForCell(location) || isFree(cellOf(location)); });
}

bool BuildingInfo::showBoxBlock() {
    if (!_moved)
        return false;
    if (!_entity) {
        engine::log::warning("Error! entity of BuildingInfo is NULL!");
        return false;
    }
    // The tiles are made once, on first need; afterwards alignGround moves them along with their
    // box.
    if (_validBox->getChildren().empty())
        buildBoxes();
    if (_land)
        _land->setVisible(false);

    const bool valid = isValidLocation();
    setBoxColor(!valid);
    return valid;
}

void BuildingInfo::buildBoxes() {
    const MapGeometry& map = _playground.geometry();
    for (int x = 0; x < _plotSize.x; ++x) {
        for (int y = 0; y < _plotSize.y; ++y) {
            // Tiles run back from the front corner, hence the minus. Taking off firstBlockPosition
            // turns a place on the map into an offset within the box. A plot of 3 by 3 cells gets
            // nine tiles of each colour.
            const engine::Point position = map.positionOf(-distanceOf({x, y})) - map.firstBlockPosition;
            addTile(*_validBox, position, engine::kGreen);
            addTile(*_invalidBox, position, engine::kRed);
        }
    }
}

void BuildingInfo::hideBoxBlock() const {
    _validBox->setVisible(false);
    _invalidBox->setVisible(false);
    if (_land)
        _land->setVisible(true);
}

void BuildingInfo::setBoxColor(bool invalid) {
    _validBox->setVisible(!invalid);
    _invalidBox->setVisible(invalid);
}

void BuildingInfo::alignGround() {
    for (engine::Node* node : std::initializer_list<engine::Node*>{_land, _validBox, _invalidBox}) {
        if (node)
            node->setPosition(_entity->getPosition());
    }
}

// When the model is missing the old land stays. Once it is found the old land goes, and a node
// that is no sprite leaves the obstacle without any.
void BuildingInfo::addLandForObstacle(const std::string& modelName, const std::string& skinName) {
    const auto& model = Core::ResourceManager::sharedInstance()->modelNamed(modelName);
    if (!model || !_entity)
        return;
    if (_land)
        _land->removeFromParent();

    const engine::Ref<engine::Node> node = model->createNodeWithProperties(Core::ownedBy(_entity.get()));
    _land = dynamic_cast<engine::Sprite*>(node.get());
    if (!_land)
        return;
    if (const auto& skin = model->skinOfName(skinName))
        skin->active(dynamic_cast<Core::ObjectContrainer*>(node.get()));
    _playground.landNode()->addChild(_land);
    alignGround();
}

// The land and the boxes hang on nodes of the playground, not on the entity, so they are taken off
// separately.
void BuildingInfo::removeFromMap() {
    _validBox->removeFromParent();
    _invalidBox->removeFromParent();
    if (const engine::Ref<engine::Sprite> land = std::exchange(_land, nullptr))
        land->removeFromParent();
    EntityInfo::removeFromMap();
}

void BuildingInfo::beginMove() {
    _moveOffset = {};
    _moved = _home;
}

bool BuildingInfo::canOffset(Cell cells) const {
    // Only the front corner is tested, after it is brought to its cell; 0 and 200 themselves are
    // allowed.
    const Location target = locationOf(cellOf(_location + distanceOf(cells)));
    return _entity && std::min(target.x, target.y) >= 0 && std::max(target.x, target.y) <= kFarthestLocation;
}

bool BuildingInfo::offset(Cell cells) {
    if (!canOffset(cells))
        return false;

    const Location distance = distanceOf(cells);
    _moveOffset += cells;
    _location += distance;
    _gate += distance;
    (_moved ? *_moved : _home).shift(distance);
    // _location must be updated before this, as cell() is derived from it.
    _entity->setPosition(_playground.blockPositon(locationOf(cell())));
    alignGround();
    engine::log::debug("Location is {", cell().x, ",", cell().y, "}");
    // Outside a move this is false even though the building has shifted.
    return showBoxBlock();
}

void BuildingInfo::place(bool revert) {
    if (revert) {
        // Offsets of {1, 0} and {0, 2} add up to {1, 2}, so this shifts by {-1, -2} and brings
        // _moveOffset back to zero.
        offset(-_moveOffset);
    } else {
        // The move goes on from here, with this as the new place to go back to.
        _home = Footprint(footprint());
        _moveOffset = {};
    }
}

// This neither settles nor reverts, so place has to come first. Otherwise the footprint falls back
// to _home while _location, the gate and the entity stay where they were moved. Visible boxes stay
// up until hideBoxBlock.
void BuildingInfo::endMove() {
    _moveOffset = {};
    _moved.reset();
}

std::vector<BuildingShape> shapesOf(const BuildingList& buildings) {
    std::vector<BuildingShape> shapes;
    shapes.reserve(buildings.size());
    for (const BuildingInfoPtr& building : buildings)
        shapes.push_back(building->shape());
    return shapes;
}

}  // namespace kro::Game::Map
