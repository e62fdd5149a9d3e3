/*
 * Holds the state of one thing on the map and shows it. `onAttach` copies the sizes and the class
 * from the config, then publishes the fields as entity properties and registers the message
 * handlers. Later changes of status go through `setStatus`, which starts the animations and tells
 * the listeners. The overlay is loaded and dropped on request, and death takes the building out of
 * the battle as well as off the map.
 */
#include "Components/Buildings/Building.h"

#include <algorithm>

#include "Engine/Base/Log.h"
#include "Engine/Base/Random.h"
#include "Model/GameModel.h"
#include "Scene/Battle/BattleComputer.h"
#include "Scene/Battle/BattleManager.h"
#include "Scene/Battle/BattleNames.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/Map/BuildingInfo.h"
#include "Scene/Game/PlaygroundLayer.h"

namespace kro::Game::Components {

using Model::BuildingStatus;

namespace {

const Utilities::Creatable<Building> kCreatable{"building"};

// Stands for the centre while the config or the playground is absent.
constexpr engine::Point kUnknownCenter{-1, -1};
constexpr engine::Point kSecondHitOffset{10, 10};

}  // namespace

// Writes the field directly, unlike the registered property, whose setter is `setStatus`: no
// animation starts and no message goes out.
void Building::setProperty(const std::string& key, const FptNode& node) {
    if (ENTITY_PROPERTY_BUILDING_STATUS == key)
        _status = static_cast<BuildingStatus>(node.get_value<int>());
}

void Building::onAttach() {
    // Without a config the sizes and the class keep their defaults.
    if (const auto building = buildingConfig()) {
        _size = building->buildingSize();
        _sizeInMap = building->sizeInMap();
        _class = building->buildingClass();
    }

    registerWritableProperty(ENTITY_PROPERTY_BUILDING_CLASS, &Building::_class);
    registerWritableProperty(ENTITY_PROPERTY_BUILDING_IS_RECOVERING, &Building::_recovering);
    registerProperty(ENTITY_PROPERTY_BUILDING_STATUS, &Building::_status, &Building::setStatus);
    // This one and the hit position are computed at each read, so they follow the entity when it
    // moves.
    registerProperty(ENTITY_PROPERTY_CENTER, &Building::center);
    registerProperty(ENTITY_PROPERTY_CAN_WORK, &Building::_canWork);
    registerProperty(ENTITY_PROPERTY_HIT_POSITION, &Building::hitPosition);
    registerProperty(ENTITY_PROPERTY_BUILDING_SIZE, &Building::_size);
    registerProperty(ENTITY_PROPERTY_BUILDING_SIZE_IN_MAP, &Building::_sizeInMap);
    registerWritableProperty(ENTITY_PROPERTY_BUILDING_REMAIN_TIME, &Building::_remainTime);
    setEntityProperty(ENTITY_PROPERTY_TYPE, Model::EntityType::Building);

    registerMessageHandler(NOTIFICATION_ENTITY_DIE, &Building::onEntityDie);
    registerMessageHandler(NOTIFICATION_ENTITY_END_MOVE, &Building::onEndMoveBuilding);
    registerMessageHandler(NOTIFICATION_ENTITY_MAKESURE_UISHOW, &Building::makeSureUICreate);
    registerMessageHandler(NOTIFICATION_ENTITY_ERASE_UISHOW, &Building::eraseUI);
    registerMessageHandler(NOTIRICATION_UPDATE_MAGIC_STONE_EFFECT, &Building::onUpdateMagicStoneEffect);
    registerModelEvents();
}

void Building::describe(Core::LayoutBindings& layout) {
    layout.button("collect", &Building::collect);
}

void Building::setStatus(BuildingStatus status) {
    // Setting the same status again neither restarts the animation nor repeats the messages.
    if (status == _status)
        return;
    // Stored before the animations and messages below, as `runStatusAnimation` compares with it
    // and listeners may read it back.
    _status = status;
    _canWork = !isBeingBuilt(status);
    if (!_canWork)
        setRangesVisible(false);

    const auto building = buildingConfig();
    // `Invalid` is stored but stays silent: no animation, no messages. `onCanceled` relies on this
    // when it removes a building.
    if (status == BuildingStatus::Invalid || !building)
        return;
    // The scaffold of an upgrade stands around the normal look.
    if (status == BuildingStatus::Upgrading)
        runStatusAnimation(*building, BuildingStatus::Normal);
    runStatusAnimation(*building, status);

    // `UnableAttack` stops the barrel even though `_canWork` may still be true.
    const bool barrelTurns = _canWork && status != BuildingStatus::UnableAttack;
    sendMessage(NOTIFICATION_BARREL_ROUND_CHANGED, {{PARAMETER_FIRST_DISPATCH, barrelTurns}});
    sendMessage(NOTIFICATION_BUILDING_STATUS_CHANGED, {{PARAMETER_SOURCE, weakEntity()}});
}

void Building::runStatusAnimation(const Model::BuildingConfigElement& building, BuildingStatus status) {
    const std::string& animation = building.animationOfStatus(status, level());
    // A status without an animation of its own leaves the present look as it is.
    if (animation.empty())
        return;
    engine::log::debug(status == _status ? "change Building Status Run Animation " : "reset building anim to normal ",
                       animation);
    runAnimation(animation);
}

void Building::setRangesVisible(bool visible) {
    if (engine::Node* ranges = namedNode("ranges")) {
        // An action still running on the node could otherwise change its look after this call.
        ranges->stopAllActions();
        ranges->setVisible(visible);
    }
}

engine::Point Building::center() const {
    const auto building = buildingConfig();
    const PlaygroundLayer* playground = currentPlayground();
    if (!building || !playground)
        return kUnknownCenter;
    // Raises the entity's position by the map height in blocks: with a height of 3 and blocks 20
    // high, y grows by 60 and x stays.
    return entity()->getPosition() + engine::Point{0, playground->blockSize().height * building->sizeInMap().height};
}

engine::Point Building::hitPosition() const {
    // Each read picks one of two points at random, so repeated hits do not all land on the same
    // spot.
    return engine::Random::shared().unit() > 0.5F ? center() + kSecondHitOffset : center();
}

void Building::onEntityDie(const Core::Message& message) {
    if (!isFromSelf(message))
        return;
    setStatus(BuildingStatus::Destroyed);
    entity()->setScheduledForRemove(true);
    Battle::BattleManager::sharedInstance()->removeBuilding(weakEntity());
    if (GameScene* scene = GameScene::currentScene())
        scene->computer().SendMessage(CT_REQ_REMOVEBUILDING, {{CT_PARAMETER_TARGET, weakEntity()}});

    // With the type emptied first, the update finds no colour for it, hides the circle and sets
    // the stone level to 0.
    if (entity()->hasProperty(ENTITY_PROPERTY_MAGIC_STONE_VALUE)) {
        setEntityProperty(ENTITY_PROPERTY_MAGIC_STONE_TYPE, std::string());
        sendMessage(NOTIRICATION_UPDATE_MAGIC_STONE_EFFECT);
    }
    // The flag is cleared as it is tested. The property stays true here, while `onEndBoost` sets
    // it back to false for later effects, which a dead building does not need.
    if (std::exchange(_boosted, false))
        setEntityProperty(ENTITY_EFFECT_PROPERTY_EXPIRED, true);
}

void Building::onEndMoveBuilding(const Core::Message& message) {
    // One message may list several moved entities; null entries are skipped.
    const auto isThis = [this](const auto& moved) { return moved && moved->entity().get() == entity(); };
    if (std::ranges::any_of(message.get(PARAMETER_ENTITIES), isThis))
        sendMessage(REQUEST_OBJECT_PLAY_EFFECT, {{PARAMETER_EFFECT_TYPE, Model::EffectType::Placing}});
}

void Building::makeSureUICreate() {
    // Repeated requests keep the overlay that is already there.
    if (_overlay)
        return;
    engine::log::debug("Load building EntityUI : ", entityName());
    _overlay = loadOverlay(*this);
}

void Building::eraseUI() {
    // The member is emptied first, so a nested call ends at once and a later request can load a
    // new overlay. The local pointer keeps the old one alive until it is detached.
    const auto overlay = std::exchange(_overlay, nullptr);
    if (!overlay)
        return;
    engine::log::debug("Erase building EntityUI : ", entityName());
    overlay->removeAllChildren();
    entity()->removeSubEntity(overlay);
    overlay->removeFromParent();
}

void Building::collect() {
    int collected = 0;
    if (entity())
        Model::GameModel::sharedInstance()->Collect(objectId(), collected);
}

}  // namespace kro::Game::Components
