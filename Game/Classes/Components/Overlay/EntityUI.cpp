/*
 * Binds an overlay to its owner and keeps its look in step with the owner's state. Attaching
 * registers the property through which the owner arrives; setting it picks the skin, hangs the
 * overlay on the unit or building and registers the handlers for that kind. From then on,
 * selection, construction and training decide the skin, and the handlers in the other Overlay
 * sources change the same flags and nodes. The helpers at the end look up nodes by name for all of
 * them.
 */
#include "Components/Overlay/EntityUI.h"

#include <algorithm>

#include "Engine/Base/Log.h"
#include "Engine/Nodes/TextHolder.h"
#include "KroFramework/Utilities/Texts.h"
#include "Model/Config/ObjectConfigElement.h"
#include "Model/ModelNames.h"
#include "Scene/Game/SceneOwner.h"
#include "Scene/Game/UIBridge/UINames.h"

namespace kro::Game::Components {

namespace Data = Model::Data;
using Model::BuildingClass;
using Model::EntityType;

namespace {

const Utilities::Creatable<EntityUI> kCreatable{"entityUI"};

constexpr engine::Point kOverWall{0, 50};
constexpr engine::Point kOverBuilding{0, 120};
constexpr float kRoomForBar = 20;
constexpr int kFirstTwoDigitLevel = 10;

constexpr std::string_view kLogPlace = "Game/Classes/Components/EntityUI : ";
constexpr int kNoHangerTag = 82;
constexpr int kNoBaseSpriteTag = 88;
constexpr int kNoCommonLevelTag = 123;

}  // namespace

// The overlay has no owner yet at this point, so only what doesn't depend on the kind of owner is
// registered here. The rest follows in bindToUnit and bindToBuilding.
void EntityUI::onAttach() {
    registerMessageHandler(NOTIFICATION_ENTITY_LIFE_CHANGED, &EntityUI::onNOTIFICATION_ENTITY_LIFE_CHANGED);
    registerMessageHandler(Data::NOTIFY_BUILDING_UPGRADE_COMPLETED, &EntityUI::onBuildingUpgradeCompleted);
    registerMessageHandler(Data::NOTIFY_BUILDING_CANCELED, &EntityUI::setToNormal);
    registerProperty(
        ENTITY_PROPERTY_UI_OWNER, [this] { return _owner.get(); }, &EntityUI::setOwner);
}

// The first owner that isn't null is kept, and further writes do nothing while it lives. The name
// is copied because skins, logs and configuration lookups use it later.
void EntityUI::setOwner(Core::Entity* owner) {
    if (_owner.get() || !owner)
        return;
    _owner = owner;
    _ownerName = owner->property(ENTITY_PROPERTY_NAME);

    switch (owner->property(ENTITY_PROPERTY_TYPE)) {
        case EntityType::Character: bindToUnit(*owner); break;
        case EntityType::Building:
        case EntityType::Obstacle:
        case EntityType::Trap:
            if (!bindToBuilding(*owner))
                return;
            break;
        default: break;
    }

    _savedStatus = owner->property(ENTITY_PROPERTY_BUILDING_STATUS);
    // No tip is shown while the building recovers; finishRecovery shows it when the recovery ends.
    if (isVisiting())
        setNodeVisible("progressGroup", false);
    else if (isOwnerLocal() && !owner->property(ENTITY_PROPERTY_BUILDING_IS_RECOVERING))
        showTip();
}

void EntityUI::bindToUnit(Core::Entity& owner) {
    registerMessageHandler(NOTIRICATION_CHARACTER_TASK_BUTTON_ACCEPT, &EntityUI::onAcceptTaskButton);
    registerMessageHandler(NOTIRICATION_CHARACTER_TASK_BUTTON_HIDE, &EntityUI::onHideTaskButton);
    registerMessageHandler(NOTIRICATION_CHARACTER_TASK_BUTTON_COMPLETE, &EntityUI::onCompleteTaskButton);

    if (!owner.getObject<engine::Sprite>("baseSprite")) {
        engine::log::error("ERROR : baseSprite getting is failed. ", kLogPlace, kNoBaseSpriteTag);
        return;
    }
    // A unit of the local player asks for its own ".normal" skin and any other for ".battle", but
    // the skin to fall back on is "character.battle" for both.
    entity()->changeSkin(_ownerName + (isOwnerLocal() ? ".normal" : ".battle"), "character.battle");
    if (engine::Node* hanger = owner.getObject("hanger"))
        hanger->addChild(entity());
    else
        engine::log::error("ERROR : node 'hanger' getting is failed. ", kLogPlace, kNoHangerTag);
}

// Returns false, before anything is attached or registered, if the building has no configuration
// or no "commonLevel" node; setOwner then stops as well.
bool EntityUI::bindToBuilding(Core::Entity& owner) {
    const auto building = configOf(owner);
    if (!building) {
        engine::log::error("ERROR! Can't get config ", _ownerName);
        return false;
    }
    if (!owner.getObject("commonLevel")) {
        engine::log::error("ERROR: ", _ownerName, " get 'commonLevel is failed! ", kLogPlace, kNoCommonLevelTag);
        return false;
    }

    const bool isWall = owner.property(ENTITY_PROPERTY_BUILDING_CLASS) == BuildingClass::Wall;
    entity()->setPosition(isWall ? kOverWall : kOverBuilding);
    // Only the local player's buildings show the construction look; in all other cases the battle
    // look is worn, whatever the building's status.
    if (isOwnerLocal())
        wear(isBeingBuilt(owner.property(ENTITY_PROPERTY_BUILDING_STATUS)) ? "construting" : "normal");
    else
        wear("battle");
    owner.addChild(entity());
    setText("name", Utilities::getStringByTID(building->tid()));

    // A recovering building gets these handlers later, from finishRecovery, so that tips and
    // selection don't disturb the recovery display. The recovery handler below is needed in either
    // case.
    if (!owner.property(ENTITY_PROPERTY_BUILDING_IS_RECOVERING) && !isVisiting())
        registeBuildingMsg();
    registerMessageHandler(Data::NOTIFY_BUILDING_RECOVER_HP, &EntityUI::onRecovery);
    return true;
}

// Needs a bound owner, since registerCollectButton uses it without a check. Training and research
// share the same three handlers, and so do the different reports of a full building.
void EntityUI::registeBuildingMsg() {
    registerMessageHandler(NOTIFICATION_TIP_HIDE, &EntityUI::hideTip);
    registerMessageHandler(NOTIFICATION_TIP_SHOW, &EntityUI::showTip);
    registerMessageHandler(NOTIFICATION_TIP_FULL, &EntityUI::onFullTip);
    registerMessageHandler(Data::NOTIFY_CHARACTER_SPELLFORGE_FULLUP, &EntityUI::onFullTip);
    registerMessageHandler(Data::NOTIFY_CHARACTER_TROOPHOUSING_FULLUP, &EntityUI::onFullTip);
    registerMessageHandler(Data::NOTIFY_CHARACTER_TROOPHOUSING_VACATEUNIT, &EntityUI::onVacateTip);
    registerMessageHandler(Data::NOTIFY_CHARACTER_TROOPHOUSING_FULL, &EntityUI::onFullTip);
    registerMessageHandler(NOTIFICATION_ENTITY_SELECTED, &EntityUI::onSelected);
    registerMessageHandler(NOTIFICATION_ENTITY_DESELECTED, &EntityUI::onDeselected);
    registerMessageHandler(Data::NOTIFY_BUILDING_UPGRADING, &EntityUI::onBuildingUpgrading);
    registerMessageHandler(Data::NOTIFY_OBSTACLE_CLEARING, &EntityUI::onCleaning);
    registerMessageHandler(Data::NOTIFY_CHARACTER_TRAINING_START, &EntityUI::onTrainingStart);
    registerMessageHandler(Data::NOTIFY_CHARACTER_TRAINING, &EntityUI::onTraining);
    registerMessageHandler(Data::NOTIFY_CHARACTER_TRAINING_END, &EntityUI::onTrainingEnd);
    registerMessageHandler(Data::NOTIFY_LABORATORY_RESEARCHING_START, &EntityUI::onTrainingStart);
    registerMessageHandler(Data::NOTIFY_LABORATORY_RESEARCHING, &EntityUI::onTraining);
    registerMessageHandler(Data::NOTIFY_LABORATORY_RESEARCHING_COMPLETED, &EntityUI::onTrainingEnd);
    // Choosing a wall through the UI ends the selected look in the same way as an ordinary
    // deselection.
    registerMessageHandler(UI::MESSAGE_UI_BUILDING_SELECTWALL, &EntityUI::onDeselected);
    registerCollectButton();
}

void EntityUI::onSelected() {
    // Has to be set before the skin is chosen, because wear reads it to add ".selected".
    _selected = true;
    updateLevelName();
    hideTip();
    // Construction takes precedence over training: a building that is both being built and busy
    // wears the construction look.
    if (!isVisiting() && isBeingBuilt(ownerProperty(ENTITY_PROPERTY_BUILDING_STATUS)))
        wear("construting");
    else
        wear(_busy ? "training" : "normal");
}

void EntityUI::onDeselected() {
    _selected = false;
    // Returns before showTip, so a building under construction stays without a tip after it is
    // deselected.
    if (!isVisiting() && isBeingBuilt(ownerProperty(ENTITY_PROPERTY_BUILDING_STATUS))) {
        wear("construting");
        return;
    }
    showTip();
    wear(_busy ? "training" : "normal");
}

void EntityUI::setToNormal() {
    // A model event for a building that is not on the map reaches the units as well.
    if (ownerProperty(ENTITY_PROPERTY_TYPE) == EntityType::Character)
        return;
    // The name was raised to make room for the bar, which the normal look doesn't need. If it
    // wasn't raised, this does nothing.
    setNameRaised(false);
    if (_selected)
        hideTip();
    else
        showTip();
    wear("normal");
}

void EntityUI::updateLevelName() {
    const BuildingClass kind = ownerProperty(ENTITY_PROPERTY_BUILDING_CLASS);
    // Workers and obstacles have no level to show, so the label is hidden and its text left alone.
    if (kind == BuildingClass::Worker || kind == BuildingClass::Obstacle) {
        setNodeVisible("level", false);
        return;
    }
    // Levels count from 0 but are shown from 1, with a space before a single digit: level 0 gives
    // " 1", level 8 gives " 9" and level 9 gives "10". The localized suffix follows.
    const int shown = ownerProperty(ENTITY_PROPERTY_LEVEL) + 1;
    setText("level", (shown < kFirstTwoDigitLevel ? " " : "") + std::to_string(shown) +
                         Utilities::getStringByTID("TID_ADDED_0925_4"));
}

void EntityUI::setNameRaised(bool raised) {
    // Moves the node only when the state changes. Raising it twice lifts it by 20 once, and one
    // lowering brings it back, so repeated progress reports can't make the name drift.
    if (std::exchange(_nameRaised, raised) != raised)
        moveNodeUp("nameAndLevel", raised ? kRoomForBar : -kRoomForBar);
}

void EntityUI::wear(std::string look) {
    // For a selected "Archer Tower" the look "training" becomes "Archer Tower.training.selected",
    // with "building.training.selected" to fall back on.
    if (_selected)
        look += ".selected";
    entity()->changeSkin(_ownerName + '.' + look, "building." + look);
}

void EntityUI::setText(std::string_view label, std::string_view text) const {
    if (auto* holder = namedNode<engine::TextHolder>(label))
        holder->setString(text);
}

void EntityUI::setNodeVisible(std::string_view name, bool visible) const {
    if (engine::Node* node = namedNode(name))
        node->setVisible(visible);
}

void EntityUI::moveNodeUp(std::string_view name, float distance) const {
    if (engine::Node* node = namedNode(name))
        node->setPositionY(node->getPosition().y + distance);
}

void EntityUI::setBarFraction(float fraction) const {
    // Clamped so that the bar neither outgrows its frame nor flips over: 1.3 gives a full bar and
    // -0.1 an empty one.
    if (engine::Node* bar = namedNode("bar"))
        bar->setScaleX(std::clamp(fraction, 0.0F, 1.0F));
}

// An event that carries no id is never taken to be about the owner.
bool EntityUI::isAboutOwner(const Core::Message& event) const {
    return event.hasParameter(Data::PARAMETER_ID) &&
           event.get(Data::PARAMETER_ID) == ownerProperty(ENTITY_PROPERTY_OBJECT_ID);
}

}  // namespace kro::Game::Components
