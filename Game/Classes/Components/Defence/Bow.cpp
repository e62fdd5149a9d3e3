/*
 * Counts a building's shots down and switches its status at the two ends: unable to attack when
 * the count reaches 0, normal again on a reload. The count is also open to other components as a
 * property.
 */
#include "Components/Defence/Bow.h"

#include "Components/Combat/CombatRules.h"
#include "Model/GameModel.h"
#include "Scene/Game/PlaygroundLayer.h"

namespace kro::Game::Components {
namespace {

const Utilities::Creatable<Bow> kCreatable{"bow"};

}  // namespace

void Bow::onAttach() {
    registerWritableProperty(ENTITY_PROPERTY_BOW_BULLET, &Bow::_bulletLeft);
    registerMessageHandler(REQUEST_ENTITY_PERFORM_ATTACK, &Bow::onNOTIRICATION_BULLET_SHOOT);
    registerMessageHandler(NOTIFICATION_BOW_RELOAD, &Bow::onNOTIFICATION_BOW_RELOAD);
}

void Bow::onNOTIRICATION_BULLET_SHOOT() {
    Model::GameModel::sharedInstance()->ammoShoot(objectId());
    // Tests for exactly 0, so the status changes once, on the step from 1 to 0; a later shot that
    // takes the count to -1 leaves it alone.
    if (--_bulletLeft == 0)
        setEntityProperty(ENTITY_PROPERTY_BUILDING_STATUS, Model::BuildingStatus::UnableAttack);
}

void Bow::onNOTIFICATION_BOW_RELOAD() {
    const auto config = buildingConfig();
    if (!config)
        return;
    // Refills to the configured amount whatever was left, so a count below 0 is not carried over.
    _bulletLeft = config->ammoCount();
    setEntityProperty(ENTITY_PROPERTY_BUILDING_STATUS, Model::BuildingStatus::Normal);
    sendMessage(REQUEST_PLAY_EFFECT_BY_NAME, {{PARAMETER_EFFECT_NAME, "Building Ready"}});
    if (PlaygroundLayer* layer = currentPlayground())
        layer->deselectBuildings();
}

}  // namespace kro::Game::Components
