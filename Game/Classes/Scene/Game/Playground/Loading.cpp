/*
 * Rebuilds the playground from the model's records of the current scene owner. reloadContents
 * drops what an earlier load left and starts a chain of small steps: buildings, the path-finding
 * map, workers, obstacles, the local user's army and a closing pass. Building and obstacle steps
 * go the same way: load an entity, wrap and list it through listBuilding, set its properties, add
 * it to the layer. Later steps use lists filled by earlier ones, so the order in makeLoadChain
 * matters. The helpers at the top turn a record's health, status, ammunition and addon into entity
 * properties and messages.
 */
#include "Components/ComponentNames.h"
#include "Engine/Actions/Actions.h"
#include "Engine/Application/Director.h"
#include "Engine/Base/Log.h"
#include "Engine/Nodes/Scene.h"
#include "KroFramework/Core/Entity.h"
#include "KroFramework/Core/MemPool.h"
#include "KroFramework/Resources/ResourceManager.h"
#include "KroFramework/Utilities/ProgressIndicator.h"
#include "KroGraphics/Effects/PlayEffect.h"
#include "Model/GameModel.h"
#include "Scene/Battle/BattleComputer.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/SceneOwner.h"
#include "Scene/Game/Touch/BattleMapTouchController.h"
#include "Scene/Game/Touch/SelfMapTouchController.h"

namespace kro::Game {

using namespace Components;
using Model::BuildingClass;
using Model::BuildingStatus;

namespace {

// Health is a percentage and counts as whole from here up, so 99.7 is undamaged while 99 is not.
constexpr float kWholePercent = 99.5F;
constexpr float kRuinedForVisitorsBelowPercent = 20;
constexpr float kHutDamagedBelowPercent = 99;

Model::GameModel& model() {
    return *Model::GameModel::sharedInstance();
}

Cell cellOfRecord(const Model::Data::Point& position) {
    return Cell::of({static_cast<float>(position.x()), static_cast<float>(position.y())});
}

bool isBeingBuilt(BuildingStatus status) {
    return status == BuildingStatus::Constructing || status == BuildingStatus::Upgrading;
}

/// At home the model announces the stones itself.
void showMagicStone(Core::Entity& entity, const Model::Data::BuildingInfo& info) {
    const bool atHome = isOwnerLocal() && !isVisiting();
    if (atHome || info.addon().empty() || !entity.hasProperty(ENTITY_PROPERTY_MAGIC_STONE_VALUE))
        return;
    // Type and level are set before the messages go out, so that a handler finds them in place. Of
    // the record's addons just the first is shown.
    entity.setProperty(ENTITY_PROPERTY_MAGIC_STONE_TYPE, Model::MagicStoneTypeToString(info.addon(0).id()));
    entity.setProperty(ENTITY_PROPERTY_MAGIC_STONE_LEVEL, info.addon(0).level());
    entity.sendMessage(NOTIRICATION_MAGIC_STONE_TO_ATTACKER);
    entity.sendMessage(NOTIRICATION_UPDATE_MAGIC_STONE_EFFECT);
}

// Sorts the record into whole, ruined for a visitor, or damaged. At 100 percent the recorded
// status stays. At 15 percent a visitor sees the building as Destroyed, while outside a visit it
// is recovering. A trap has no recovering state here, so at 50 percent it is set to Destroyed.
// Exactly 20 percent is not ruined yet.
void showCondition(const Map::BuildingInfo& building, const Model::Data::BuildingInfo& info) {
    Core::Entity& entity = *building.entity();
    const BuildingStatus status = Model::Data::gBuildingStatus(info.status());
    // The recorded status goes in first; the branches below replace it only where the health calls
    // for another one.
    entity.setProperty(ENTITY_PROPERTY_BUILDING_STATUS, status);

    if (info.hppercent() >= kWholePercent) {
        if (isBeingBuilt(status))
            entity.sendMessage(NOTIFICATION_ENTITY_MAKESURE_UISHOW);
    } else if (info.hppercent() < kRuinedForVisitorsBelowPercent && isVisiting()) {
        entity.setProperty(ENTITY_PROPERTY_BUILDING_STATUS, BuildingStatus::Destroyed);
    } else {
        if (building.buildingClass() == BuildingClass::Trap)
            entity.setProperty(ENTITY_PROPERTY_BUILDING_STATUS, BuildingStatus::Destroyed);
        else
            entity.setProperty(ENTITY_PROPERTY_BUILDING_IS_RECOVERING, true);
        entity.sendMessage(NOTIFICATION_ENTITY_MAKESURE_UISHOW);
    }
}

// Runs after showCondition and draws its line at 99 percent, not 99.5: a hut at exactly 99 is
// recovering there but gets no damaged animation here, unless its status is Destroyed.
void showWorkerBuilding(Core::Entity& entity, const Model::Data::BuildingInfo& info) {
    entity.sendMessage(NOTIFICATION_ENTITY_MAKESURE_UISHOW);
    entity.changeSkin("worker_building");
    if (info.status() == Model::Data::BuildingStatus_Destroyed || info.hppercent() < kHutDamagedBelowPercent)
        entity.runAnimation("wood_destructed_state1");
    if (isOwnerLocalUser())
        entity.runAnimation("startZ");
}

bool showsArmyState(const std::string& type) {
    return type == "Barrack" || type == "Laboratory" || type == "Spell Forge" || type == "Troop Housing";
}

// Overwrites the status that showCondition has set, so it has to run after it. With 0 rounds left
// a building becomes UnableAttack, with 5 it becomes Normal. A building that is damaged or being
// built is left alone, or that state would be lost.
void loadAmmunition(Core::Entity& entity, const Model::Data::BuildingInfo& info) {
    const bool ready = info.hppercent() >= kWholePercent && !isBeingBuilt(Model::Data::gBuildingStatus(info.status()));
    if (!ready || !entity.hasProperty(ENTITY_PROPERTY_BOW_BULLET))
        return;
    entity.setProperty(ENTITY_PROPERTY_BOW_BULLET, info.ammocur());
    entity.setProperty(ENTITY_PROPERTY_BUILDING_STATUS,
                       info.ammocur() == 0 ? BuildingStatus::UnableAttack : BuildingStatus::Normal);
}

}  // namespace

// May be called while an earlier load is still under way. The old chain has to be stopped first,
// or its remaining steps would add entities to the layer that is being filled anew. The progress
// may be null.
void PlaygroundLayer::reloadContents(const Progress& progress) {
    if (_loadChain)
        _loadChain->stop();
    EffectsSystem::RemoveAllEffect();
    // Listening must stop while the controller still exists; after the reset removeTouchDelegate
    // would find nothing to stop.
    removeTouchDelegate();
    _touchController.reset();
    clear();

    // Kept in the member so that the next reload can stop it. It starts only if there is a running
    // scene to carry it.
    _loadChain = makeLoadChain(progress);
    if (engine::Scene* scene = engine::Director::shared().getRunningScene())
        scene->runAction(_loadChain);

    if (isOwnerLocalUser())
        _touchController = engine::make<Playground::SelfMapTouchController>(*this);
    else
        _touchController = engine::make<Playground::BattleMapTouchController>(*this);
    _touchController->startListening();
}

void PlaygroundLayer::removeTouchDelegate() {
    if (_touchController)
        _touchController->stopListening();
}

// Builds the chain without running any of it. Each record gets a step that holds its own copy, so
// the step does not depend on the owner's lists staying unchanged until its turn comes.
engine::Ref<engine::Action> PlaygroundLayer::makeLoadChain(const Progress& progress) {
    const Model::PlayerData& owner = *model().currentSceneOwner();
    // For another owner the army stays empty, which keeps it out of both the count and the steps.
    const Model::PlayerData::Units army = isOwnerLocalUser() ? owner.characters() : Model::PlayerData::Units{};
    const std::size_t count = owner.buildings().size() + owner.obstacles().size() + army.size();

    // The chain runs on the running scene, which can outlive this layer.
    engine::ActionList chain;
    const auto then = [&](std::function<void()> step) {
        // The step runs only if the weak reference can still be locked, and the strong one is held
        // until the step returns. This is what lets the steps use a plain this.
        chain.push_back(engine::call([self = engine::WeakRef<PlaygroundLayer>(this), step = std::move(step)] {
            if (const auto held = self.lock())
                step();
        }));
    };
    const auto thenEach = [&](const auto& records, auto load) {
        for (const auto& record : records) {
            then([this, progress, count, record, load] {
                // Progress advances before the load, and also for a record whose load gives up
                // early, so the shares add up to 1. With 30 buildings, 10 obstacles and no army
                // the count is 40 and each step adds 0.025.
                if (progress)
                    progress->step(1 / static_cast<float>(count));
                (this->*load)(record);
            });
        }
    };

    // Without records there is no step that would report progress, so this one reports all of it.
    if (count == 0 && progress)
        then([progress] { progress->step(1); });
    thenEach(owner.buildings(), &PlaygroundLayer::loadBuildingStep);
    // The searcher takes its shapes from buildings(), so this has to follow the building steps.
    // Until it exists the path methods return empty paths, so it comes before the workers and the
    // army.
    then([this] { regenerateBitMap(); });
    if (isOwnerLocal())
        then([this] { placeWorkersStep(); });
    thenEach(owner.obstacles(), &PlaygroundLayer::loadObstacleStep);
    thenEach(army, &PlaygroundLayer::loadCharacterStep);
    then([this] { finishReloadContents(); });
    then([] { GameScene::currentScene()->computer().initPlaygroundData(); });
    return engine::sequence(std::move(chain));
}

PlaygroundLayer::EntityPtr PlaygroundLayer::loadEntity(const std::string& modelName) {
    return Core::ResourceManager::sharedInstance()->loadEntityWithModelName(
        modelName, Core::ownedBy(this, {isOwnerLocalUser() ? "self" : "battle"}));
}

// Returns null when the name has no building configuration or no entity could be loaded, so
// callers have to check the result.
PlaygroundLayer::EntityPtr PlaygroundLayer::loadBuildingEntity(const std::string& name, Cell cell) {
    const auto config = model().buildingConfigOfName(name);
    EntityPtr entity = config ? loadEntity(config->model()) : nullptr;
    if (entity)
        entity->setPosition(blockPositon(locationOf(cell)));
    return entity;
}

// Takes a null entity and answers with null, so a result of loadBuildingEntity can be passed
// straight in. It files the building under its model but does not add it to the layer; the caller
// still has to call addEntity.
Map::BuildingInfoPtr PlaygroundLayer::listBuilding(const EntityPtr& entity) {
    auto building = entity ? makePooled<Map::BuildingInfo>(*this, entity) : nullptr;
    if (!building || !building->entity())
        return nullptr;
    entity->setProperty(ENTITY_PROPERTY_ENTITY_INFO, building);
    getBuildingsByModel(getBuildingModel(entity)).push_back(building);
    return building;
}

// The record holds weak pointers: it keeps no entity alive, and a reader has to lock what it
// finds. A second entity with the same id replaces the first.
void PlaygroundLayer::addBuildingInRecord(int objectId, const std::weak_ptr<Core::Entity>& entity) {
    if (const EntityPtr building = entity.lock())
        engine::log::debug("Add building ", building->property(ENTITY_PROPERTY_NAME), " id: ", objectId);
    _buildingRecord[objectId] = entity;
}

// A record whose entity or building info cannot be made is skipped, and the chain goes on with the
// next one. The id and the condition are set before the building joins the layer.
void PlaygroundLayer::loadBuildingStep(const Model::Data::BuildingInfo& info) {
    const EntityPtr entity = loadBuildingEntity(info.type(), cellOfRecord(info.position()));
    if (!entity)
        return;
    showMagicStone(*entity, info);
    const Map::BuildingInfoPtr building = listBuilding(entity);
    if (!building)
        return;

    entity->setProperty(ENTITY_PROPERTY_OBJECT_ID, info.id());
    entity->setProperty(ENTITY_PROPERTY_LEVEL, info.level());
    showCondition(*building, info);
    addEntity(building);
    addBuildingInRecord(info.id(), entity);
    restoreEntityRenderLocation(building);

    if (info.type() == "Worker Building")
        showWorkerBuilding(*entity, info);
    if (isOwnerLocalUser() && showsArmyState(info.type()))
        entity->sendMessage(NOTIFICATION_ENTITY_MAKESURE_UISHOW);
    if (!isOwnerLocalUser() || isVisiting())
        entity->sendMessage(NOTIFICATION_TRAPS_HIDE);
    loadAmmunition(*entity, info);
    // The extra status is a set of bit flags, so the boost is tested with a mask and other flags
    // may be set beside it.
    if (info.extrastatus() & Model::Data::BuildingExtraStatus_Boost)
        entity->sendMessage(Model::Data::NOTIFY_BOOST_START);
}

// A trap gets a worker only while it is upgrading, a building also while it is under construction.
void PlaygroundLayer::placeWorkersStep() {
    for (const auto& building : buildings()) {
        if (isBeingBuilt(building->status()))
            placeWorkerToBuilding(building);
    }
    for (const auto& trap : getBuildingsByModel(BuildingModel::Traps)) {
        if (trap->status() == BuildingStatus::Upgrading)
            placeWorkerToBuilding(trap);
    }
}

void PlaygroundLayer::loadObstacleStep(const Model::Data::ObstacleInfo& info) {
    // An obstacle needs an entry under its type in the obstacle configuration and in the building
    // configuration too, because loadBuildingEntity looks up the latter.
    const auto& config = model().obstacleConfigOfName(info.type());
    const EntityPtr entity = config ? loadBuildingEntity(info.type(), cellOfRecord(info.position())) : nullptr;
    if (!entity)
        return;
    entity->setProperty(ENTITY_PROPERTY_NAME, info.type());
    const Map::BuildingInfoPtr obstacle = listBuilding(entity);
    if (!obstacle)
        return;

    entity->setProperty(ENTITY_PROPERTY_OBJECT_ID, info.id());
    entity->setProperty(ENTITY_PROPERTY_TYPE, Model::EntityType::Obstacle);
    entity->setProperty(ENTITY_PROPERTY_BUILDING_STATUS, BuildingStatus::Normal);
    entity->changeSkin(config->exportName());
    entity->runAnimation(config->exportName());
    obstacle->addLandForObstacle("game.land", config->exportNameBase());
    addEntity(obstacle);
    restoreEntityRenderLocation(obstacle);
    addBuildingInRecord(info.id(), entity);
}

void PlaygroundLayer::finishReloadContents() {
    model().SetSceneReady(true);
    const Model::SceneMode mode = model().sceneMode();
    // At home an overlay that is still there is cleared, and in the two battle modes a red one
    // begins to pulse. In any other mode away from home the overlay stays as it is.
    if (isOwnerLocal())
        removeOutsideBox();
    else if (mode == Model::SceneMode::ServerBattle || mode == Model::SceneMode::LocalBattle)
        showFadeOfOutside(/*red=*/true, kFastPulse);
    initAllBuildingInBlocks();

    for (const auto& building : buildings()) {
        Core::Entity& entity = *building->entity();
        if (!isOwnerLocal())
            entity.runAnimation("stop_animations");
        // Walls are told to set their direction only now, when the walls beside them have been
        // loaded as well.
        if (building->buildingClass() == BuildingClass::Defense)
            entity.sendMessage(NOTIFICATION_BARREL_OFF_TOWNHALL);
        else if (building->buildingClass() == BuildingClass::Wall)
            entity.sendMessage(NOTIFICATION_WALL_INITIALIZE_DIRECTION,
                               {{Model::Data::PARAMETER_ID, building->objectId()}});
    }
}

}  // namespace kro::Game
