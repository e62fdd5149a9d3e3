/*
 * Sets up the map layer from its layout, draws it, hands messages on and empties it. The layout
 * bindings fill the geometry and derive the two areas from it; loading then creates the batch
 * nodes, gives the geometry to the render order and registers for the model's notifications.
 * Drawing takes a fixed sequence of batch nodes and render blocks, so an entity that is merely a
 * child, but in no block, is not drawn. Emptying first takes the records off the map and then
 * drops the lists, grids and lookups that refer to them.
 */
#include "Scene/Game/PlaygroundLayer.h"

#include "Components/ComponentNames.h"
#include "Engine/Base/Log.h"
#include "Engine/Graphics/TextureCache.h"
#include "KroFramework/Core/Entity.h"
#include "KroFramework/Core/MemPool.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroGraphics/Effects/CEffectsBatchNode.h"
#include "Model/ModelNames.h"
#include "Scene/Game/Map/AStarSearch.h"
#include "Scene/Game/Touch/MapTouchController.h"

namespace kro::Game {

using Core::Delivery;
using EffectsSystem::CEffectsBatchNode;

namespace {

const Utilities::Creatable<PlaygroundLayer> kCreatable{"PlaygroundLayer"};

/// A rectangle includes its edges, so it is one less than the number of places that it spans.
engine::Rect areaInMiddleOf(engine::Size whole, engine::Size size) {
    // With a whole of 44 and a size of 40, the origin is 22 - 20 = 2 and the extent 39, so the
    // places 2 to 41 are inside, which makes 40.
    return {whole.center() - size.center(), {size.width - 1, size.height - 1}};
}

}  // namespace

// Both are defined here because the header merely declares AStarSearch, and the unique_ptr to it
// needs the complete type wherever the layer is destroyed.
PlaygroundLayer::PlaygroundLayer() = default;
PlaygroundLayer::~PlaygroundLayer() = default;

// The two areas depend on "mapSize", which the layout must name first.
void PlaygroundLayer::describe(Core::LayoutBindings& layout) {
    layout.property("blockSize", _geometry.blockSize);
    layout.property("mapSize", _geometry.mapSize);
    layout.property("firstBlockPosition", _geometry.firstBlockPosition);
    // The lambda reads mapSize() when it runs, not when it is bound.
    layout.property("playgroundAreaSize", [this](const FptNode& size) {
        _playgroundArea = areaInMiddleOf(mapSize(), size.get_value<engine::Size>());
    });
    layout.property("buildingAreaSize",
                    [this](const FptNode& size) { setBuildingAreaSize(size.get_value<engine::Size>()); });
}

// Keeps the area in cells, then scales it to locations to collect the ring around it. The ring is
// appended to what _boxBlocks holds, so a second call would add a second ring.
void PlaygroundLayer::setBuildingAreaSize(engine::Size cells) {
    _buildingArea = areaInMiddleOf(mapSize() / kLocationsPerCell, cells);

    // It is meant that the ring is thicker in front than behind.
    constexpr int kBehind = 2;
    constexpr int kInFront = 4;
    const engine::Rect area{_buildingArea.origin * kLocationsPerCell, _buildingArea.size * kLocationsPerCell};
    const Location origin = Location::of(area.origin);
    const Location size = Location::of({area.size.width, area.size.height});
    // The upper bound is exclusive while the area's far edge counts as inside. With a size.x of
    // 10, x runs from -2 to 13 and 0 to 10 are skipped, which leaves two rows behind and three in
    // front.
    for (int x = -kBehind; x < size.x + kInFront; ++x) {
        for (int y = -kBehind; y < size.y + kInFront; ++y) {
            if (const Location location = origin + Location{x, y}; !area.contains(location.toPoint()))
                _boxBlocks.push_back(location);
        }
    }
}

void PlaygroundLayer::onNodeLoaded() {
    createBatchNodes();
    // The geometry must be complete by now, since the blocks are laid out from it.
    _renderOrder.layOut(_geometry);

    using namespace Model::Data;
    registerMessageHandler(NOTIFY_BUILDING_UPGRADE_START, &PlaygroundLayer::onNOTIFY_BUILDING_CONSTRUCT_UPGRADE_START);
    registerMessageHandler(NOTIFY_BUILDING_UPGRADE_COMPLETED,
                           &PlaygroundLayer::onNOTIFY_BUILDING_CONSTRUCT_UPGRADE_COMPLETED);
    registerMessageHandler(NOTIFY_PRESENT_CHARACTERS, &PlaygroundLayer::onNOTIFY_PRESENT_CHARACTERS);
    registerMessageHandler(NOTIFY_TASK_ARRIVED, &PlaygroundLayer::onNOTIFY_TASK_ARRIVED);
    registerMessageHandler(NOTIFY_TASK_CLAIMED, &PlaygroundLayer::onNOTIFY_TASK_CLAIMED);
    registerMessageHandler(NOTIFY_TASK_ACCEPTED, &PlaygroundLayer::onNOTIFY_TASK_ACCEPTED);
    registerMessageHandler(NOTIFY_TASK_COMPLETED, &PlaygroundLayer::onNOTIFY_TASK_COMPLETED);
}

// Makes one batch node for each depth or blend mode that visit needs. Three share the "land"
// texture but stay apart, because entities are drawn between the ground and the colour blocks.
void PlaygroundLayer::createBatchNodes() {
    const auto addBatch = [this](std::string_view texture) {
        return addChild(engine::make<engine::SpriteBatchNode>(engine::TextureCache::shared().get(texture)));
    };
    _outsideNode = addBatch("land");
    _landNode = addBatch("land");
    _colorBlockNode = addBatch("land");
    _characterNode = addBatch("characters.0");
    _bulletNode = addBatch("bullet");
    _glowingBulletNode = addBatch("bullet");
    // The blend function belongs to the whole batch, so glowing bullets need their own although
    // the texture is the same.
    _glowingBulletNode->setBlendFunc(engine::kGlowBlend);
    addChild(CEffectsBatchNode::sharedInstance());
}

void PlaygroundLayer::onEnter() {
    scheduleUpdate();
    Layer::onEnter();
}

// Replaces the usual walk over the children: a node that is not named here, and is in no render
// block, stays unseen. What comes later covers what came before.
void PlaygroundLayer::visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) {
    if (!isVisible())
        return;
    const engine::Transform toWorld = nodeToParentTransform().then(parentToWorld);
    _outsideNode->visit(renderer, toWorld);
    _landNode->visit(renderer, toWorld);
    // Holds what must lie under everything that stands, such as the ruins that removeBuilding puts
    // there.
    _renderOrder.bottom().draw(renderer, toWorld);
    for (const MapBlock* block : _renderOrder.renderList())
        block->draw(renderer, toWorld);
    _characterNode->visit(renderer, toWorld);
    _colorBlockNode->visit(renderer, toWorld);
    _renderOrder.top().draw(renderer, toWorld);
    _bulletNode->visit(renderer, toWorld);
    _glowingBulletNode->visit(renderer, toWorld);
    CEffectsBatchNode::sharedInstance()->visit(renderer, toWorld);
}

void PlaygroundLayer::printRenderListToLog() const {
    for (const char* line : {"========== RenderLog ============", " ------ top --------", " ------ entities --------",
                             " ------ bottom --------"})
        engine::log::debug(line);
}

// The property is set before addChild, so code that runs as the entity joins the layer can already
// get from it to its record.
void PlaygroundLayer::addEntity(const Map::EntityInfoPtr& record) {
    record->entity()->setProperty(Components::ENTITY_PROPERTY_ENTITY_INFO, record);
    _entities.push_back(record);
    addChild(record->entity());
}

Map::CharacterInfoPtr PlaygroundLayer::addCharacter(const EntityPtr& entity) {
    auto record = makePooled<Map::CharacterInfo>(*this, entity);
    addEntity(record);
    addEntityToRenderLocation(record);
    return record;
}

void PlaygroundLayer::clear() {
    stopAllActions();

    // Everything leaves the stage before anything dies, as components talk to each other on their way out. Ruins are
    // no longer among the entities.
    for (const BuildingGroup& group : _groups) {
        // Both loops walk copies, since removeFromMap may lead to code that changes the lists. The
        // copy also keeps each record alive until the loop is done.
        for (const Map::BuildingInfoPtr& building : Map::BuildingList(group.list))
            building->removeFromMap();
    }
    for (const Map::EntityInfoPtr& record : EntityList(_entities))
        record->removeFromMap();
    for (engine::SpriteBatchNode* batch : {_landNode.get(), _bulletNode.get(), _glowingBulletNode.get()})
        batch->removeAllChildren();

    _renderOrder.clear();
    // Resets the lists and the cell grids together, so no grid keeps the id of a building that is
    // gone.
    _groups = {};
    for (EntityList* list : {&_entities, &_bullets, &_workers})
        list->clear();
    _selectedBuildings.clear();
    _taskers.clear();
    _buildingRecord.clear();
    _characterRecord.clear();
    // It was built from the buildings just removed; regenerateBitMap makes a new one.
    _searcher.reset();
    _processingInput = false;
}

void PlaygroundLayer::dispatchMessage(const Core::MessagePtr& message, Delivery delivery) {
    dispatchMessages({message}, delivery);
}

// The layer's own handlers get the whole series before an entity sees any of it. For messages A
// and B, the layer handles A and B, then each entity gets both, then the touch controller.
void PlaygroundLayer::dispatchMessages(const std::vector<Core::MessagePtr>& messages, Delivery delivery) {
    for (const Core::MessagePtr& message : messages)
        MessageSupport::dispatchMessage(message, delivery);
    // A copy, since a handler may add or remove entities.
    for (const Map::EntityInfoPtr& record : EntityList(_entities))
        record->entity()->sendMessages(messages, delivery);
    // The local Ref keeps the controller alive if handling a message makes the layer let go of it.
    if (const auto controller = _touchController)
        controller->sendMessages(messages, delivery);
}

// Names the base class's dispatchMessage outright, because the layer's override would pass the
// message to the entities too.
void PlaygroundLayer::handleMessage(Name id, Core::Parameters parameters, Delivery delivery) {
    const Core::MessagePtr message = Core::Message::create(id, std::move(parameters));
    MessageSupport::dispatchMessage(message, delivery);
    if (const auto controller = _touchController)
        controller->sendMessage(message, delivery);
}

}  // namespace kro::Game
