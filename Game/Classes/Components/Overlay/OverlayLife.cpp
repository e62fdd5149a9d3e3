/*
 * Shows an owner's life on the overlay's bar, both when it takes damage and when a building
 * recovers. Both paths turn a percentage into a fraction and remember whether life was low, but
 * damage draws the line at one half and recovery at one fifth. Recovery also switches the
 * building's status between ruined and saved, and its end hands the overlay back to normal use or
 * has it erased.
 */
#include <cmath>

#include "Components/Overlay/EntityUI.h"
#include "Engine/Base/Log.h"
#include "Model/ModelNames.h"

namespace kro::Game::Components {

namespace Data = Model::Data;
using Model::BuildingStatus;

namespace {

constexpr float kFullPercent = 100;
constexpr float kLowLife = 0.5F;
constexpr float kRuinedLife = 0.2F;
constexpr float kRecoveryBarScale = 0.5F;

}  // namespace

void EntityUI::onNOTIFICATION_ENTITY_LIFE_CHANGED() {
    if (ownerProperty(ENTITY_PROPERTY_LIFE) == 0) {
        entity()->setVisible(false);
        return;
    }
    // A life of 45 percent becomes 0.45, which is below one half and starts "halfLife" unless it
    // was low already.
    const float fraction = static_cast<float>(ownerProperty(ENTITY_PROPERTY_LIFEPAR)) / kFullPercent;
    const bool wasLow = std::exchange(_lowLife, fraction < kLowLife);
    if (!_lowLife)
        runAnimation("fullLife");
    else if (!wasLow)
        runAnimation("halfLife");

    setBarFraction(fraction);
    const bool isUnit = ownerProperty(ENTITY_PROPERTY_TYPE) == Model::EntityType::Character;
    runAnimation(isUnit ? "character.damage" : "building.damage");
}

void EntityUI::onRecovery(const Core::Message& event) {
    Core::Entity* owner = _owner.get();
    if (!owner)
        return;
    const float percent = event.get(Data::PARAMETER_CURRENT_HP);
    // Rounding lets 99.5 percent count as whole, while 99.4 still goes on as a recovery.
    if (std::round(percent) >= kFullPercent) {
        finishRecovery(*owner);
        return;
    }

    const float fraction = percent / kFullPercent;
    const int id = owner->property(ENTITY_PROPERTY_OBJECT_ID);
    engine::log::debug("id:", id, " name: ", _ownerName, ",recv percent ", fraction);

    const bool wasLow = std::exchange(_lowLife, fraction < kRuinedLife);
    if (!_lowLife) {
        if (owner->property(ENTITY_PROPERTY_BUILDING_CLASS) == Model::BuildingClass::Wall)
            owner->sendMessage(NOTIFICATION_WALL_INITIALIZE_DIRECTION, {{Data::PARAMETER_ID, id}});
        owner->setProperty(ENTITY_PROPERTY_BUILDING_STATUS, _savedStatus);
        runAnimation("fullLife");
    } else if (!wasLow) {
        // The status is saved only on the step into ruin. On a later low report it would already
        // be Destroyed, and the status to go back to would be lost.
        _savedStatus = owner->property(ENTITY_PROPERTY_BUILDING_STATUS);
        owner->setProperty(ENTITY_PROPERTY_BUILDING_STATUS, BuildingStatus::Destroyed);
        hideTip();
        runAnimation("halfLife");
    }
    setProgressScale(kRecoveryBarScale);
    setNodeVisible("icon", false);
    setBarFraction(fraction);
    runAnimation("building.recovery");
}

void EntityUI::finishRecovery(Core::Entity& owner) {
    owner.setProperty(ENTITY_PROPERTY_BUILDING_IS_RECOVERING, false);
    // A recovery can go from ruined to whole in one report, as after a long time in the background.
    if (std::exchange(_lowLife, false))
        owner.setProperty(ENTITY_PROPERTY_BUILDING_STATUS, _savedStatus);

    // A normal building without tips has nothing left to show, so the owner is asked to erase the
    // overlay. Otherwise the bar returns to full scale and the regular handlers are registered.
    if (!ownerHasTips() && owner.property(ENTITY_PROPERTY_BUILDING_STATUS) == BuildingStatus::Normal) {
        entity()->stopAllActions();
        owner.sendMessage(NOTIFICATION_ENTITY_ERASE_UISHOW, Core::Delivery::Deferred);
        return;
    }
    setNodeVisible("progressGroup", false);
    setProgressScale(1);
    registeBuildingMsg();
    showTip();
}

void EntityUI::setProgressScale(float scale) const {
    if (engine::Node* group = namedNode("progressGroup"))
        group->setScale(scale);
}

}  // namespace kro::Game::Components
