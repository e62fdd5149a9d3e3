/*
 * Turns the model's events into changes of a building's state and look. The handlers first check
 * whether the event concerns this building, then set fields or entity properties, and last start
 * animations or send messages. Upgrades and cancellations end in `setStatus`. For magic stones the
 * entity properties are the shared state: the event handlers write them, and
 * `onUpdateMagicStoneEffect` reads them to draw the circle.
 */
#include <algorithm>
#include <array>

#include "Components/Buildings/Builders.h"
#include "Components/Buildings/Building.h"
#include "Engine/Base/Log.h"
#include "Engine/Nodes/Sprite.h"
#include "Model/Config/ConfigTables.h"
#include "Model/ModelNames.h"
#include "Scene/Game/Map/BuildingInfo.h"
#include "Scene/Game/PlaygroundLayer.h"

namespace kro::Game::Components {

namespace Data = Model::Data;
using Model::BuildingStatus;
using Model::LevelSpecifiedDataType;

namespace {

struct StoneColor {
    std::string_view type;
    engine::Color3 color;
};

// The type property is compared with these texts exactly, including case. A text that is not
// listed hides the circle, just as an empty one does.
constexpr std::array kStoneColors{
    StoneColor{"RED", {255, 0, 0}},
    StoneColor{"BLUE", {0, 144, 255}},
    StoneColor{"PURPLE", {240, 0, 255}},
};

// Added to the scale for each stone level, not multiplied with it.
constexpr float kCircleGrowthPerLevel = 0.025F;
// The vertical scale grows by only this share of the horizontal growth, so the circle widens more
// than it rises.
constexpr float kCircleAspect = 0.75F;
constexpr int kCircleZOrder = -2;

}  // namespace

// Called at the end of `onAttach`. Research and training share one pair of light handlers, and a
// full troop housing also ends the light. Upgrading a building and clearing an obstacle both
// report their time through `onRemainTime`.
void Building::registerModelEvents() {
    registerMessageHandler(Data::NOTIFY_LABORATORY_RESEARCHING_START, &Building::startLight);
    registerMessageHandler(Data::NOTIFY_LABORATORY_RESEARCHING_COMPLETED, &Building::endLight);
    registerMessageHandler(Data::NOTIFY_CHARACTER_TRAINING_BEGIN, &Building::startLight);
    registerMessageHandler(Data::NOTIFY_CHARACTER_TRAINING_END, &Building::endLight);
    registerMessageHandler(Data::NOTIFY_CHARACTER_TROOPHOUSING_FULL, &Building::endLight);
    registerMessageHandler(Data::NOTIFY_BOOST_START, &Building::onBeginBoost);
    registerMessageHandler(Data::NOTIFY_BOOST_COMPLETED, &Building::onEndBoost);
    registerMessageHandler(Data::NOTIFY_MAGICSTONE_EMBED, &Building::onNOTIFY_MAGICSTONE_EMBED);
    registerMessageHandler(Data::NOTIFY_MAGICSTONE_REMOVE, &Building::onNOTIFY_MAGICSTONE_REMOVE);
    registerMessageHandler(Data::NOTIFY_BUILDING_UPGRADING, &Building::onRemainTime);
    registerMessageHandler(Data::NOTIFY_OBSTACLE_CLEARING, &Building::onRemainTime);
    registerMessageHandler(Data::NOTIFY_BUILDING_UPGRADE_COMPLETED, &Building::onUpgradeCompleted);
    registerMessageHandler(Data::NOTIFY_BUILDING_CANCELED, &Building::onCanceled);
}

void Building::onRemainTime(const Core::Message& event) {
    // An event without a time leaves the last known one in place.
    if (isMine(event) && event.hasParameter(Data::PARAMETER_REMAINTIME))
        _remainTime = static_cast<float>(event.get(Data::PARAMETER_REMAINTIME));
}

void Building::onUpgradeCompleted(const Core::Message& event) {
    if (!isMine(event) || !event.hasParameter(Data::PARAMETER_LEVEL))
        return;
    _remainTime = 0;
    engine::log::debug("Building Recv updateCompleted");
    // The status must leave `Upgrading` here, as `setStatus` hides the ranges of a building that
    // cannot work. They are shown again below, but only if this building is the first of the
    // selection.
    setStatus(BuildingStatus::Normal);

    if (PlaygroundLayer* playground = currentPlayground()) {
        const auto& selected = playground->selectedBuildings();
        if (!selected.empty() && selected.front()->entity().get() == entity())
            setRangesVisible(true);
    }
    sendMessage(REQUEST_PLAY_EFFECT_BY_NAME, {{PARAMETER_EFFECT_NAME, "Building Ready"}});
}

void Building::onCanceled(const Core::Message& event) {
    if (!isMine(event))
        return;
    _remainTime = 0;
    // The builder is found by this building's object id, so he is sent off before the entity is
    // marked for removal.
    sendBuilderHome(objectId());
    if (PlaygroundLayer* playground = currentPlayground())
        playground->deselectBuildings();

    // Only a canceled upgrade leaves a building standing, with its normal skin and status. With
    // any other status the entity is removed.
    if (_status == BuildingStatus::Upgrading) {
        entity()->changeSkin("building.normal");
        setStatus(BuildingStatus::Normal);
    } else {
        engine::log::debug("Enter remove building id:", objectId());
        entity()->setScheduledForRemove(true);
        // `Invalid` makes `setStatus` return before its animation and messages, so no listener is
        // told of a status change on an entity that is about to go.
        setStatus(BuildingStatus::Invalid);
    }
}

void Building::startLight(const Core::Message& event) {
    if (std::exchange(_lit, true) || !isMine(event) || !buildingConfig())
        return;
    sendMessage(NOTIFICATION_ENTITY_MAKESURE_UISHOW);
    sendMessage(NOTIFICATION_TIP_HIDE);
    // The suffix picks the moving variant of this level's look; `endLight` runs the same name
    // without it to return to the still one.
    runAnimation(levelText(LevelSpecifiedDataType::ExportName) + "_transition");
}

void Building::endLight(const Core::Message& event) {
    if (!std::exchange(_lit, false) || !isMine(event) || !buildingConfig())
        return;
    runAnimation(levelText(LevelSpecifiedDataType::ExportName));

    PlaygroundLayer* playground = currentPlayground();
    // Only an event that carries a character level changes how that character type is displayed;
    // the others just end the light.
    if (playground && event.hasParameter(Data::PARAMETER_CHARACTER_LEVEL))
        playground->updateCharacterDisplay(event.get(Data::PARAMETER_CHARACTER_TYPE),
                                           event.get(Data::PARAMETER_CHARACTER_LEVEL));
}

void Building::onBeginBoost(const Core::Message& event) {
    if (isForAnother(event))
        return;
    // The target is set before the request, so that the effect finds the building it has to
    // follow.
    setEntityProperty(ENTITY_EFFECT_PROPERTY_TARGET, weakEntity());
    sendMessage(REQUEST_PLAY_EFFECT_FOLLOWED,
                {{PARAMETER_EFFECT_NAME, "boost_effect"}, {PARAMETER_EFFECT_PLAY_ONCE, true}});
    // Remembered for `onEntityDie`, which ends the effect if the building dies during the boost.
    _boosted = true;
}

void Building::onEndBoost(const Core::Message& event) {
    if (isForAnother(event))
        return;
    // This ends the effects that run now, and lets later ones play.
    setEntityProperty(ENTITY_EFFECT_PROPERTY_EXPIRED, true);
    setEntityProperty(ENTITY_EFFECT_PROPERTY_EXPIRED, false);
    _boosted = false;
}

void Building::onNOTIFY_MAGICSTONE_EMBED(const Core::Message& event) {
    if (isForAnother(event) || !event.hasParameter(Data::PARAMETER_MAGICSTONE_ID) ||
        !event.hasParameter(Data::PARAMETER_MAGICSTONE_LEVEL))
        return;
    // Type and level are both written before the announcement, because the circle's update reads
    // them.
    setEntityProperty(ENTITY_PROPERTY_MAGIC_STONE_TYPE,
                      Model::MagicStoneTypeToString(event.get(Data::PARAMETER_MAGICSTONE_ID)));
    setEntityProperty(ENTITY_PROPERTY_MAGIC_STONE_LEVEL, event.get(Data::PARAMETER_MAGICSTONE_LEVEL));
    announceMagicStone();
}

void Building::onNOTIFY_MAGICSTONE_REMOVE(const Core::Message& event) {
    if (isForAnother(event))
        return;
    // Only the type is emptied. The level must stay for now, since hiding the circle needs it to
    // work out how much to shrink; the update then sets it to 0.
    setEntityProperty(ENTITY_PROPERTY_MAGIC_STONE_TYPE, std::string());
    announceMagicStone();
}

void Building::announceMagicStone() {
    sendMessage(NOTIRICATION_MAGIC_STONE_TO_ATTACKER);
    // This message is the one that leads to `onUpdateMagicStoneEffect`.
    sendMessage(NOTIRICATION_UPDATE_MAGIC_STONE_EFFECT);
}

void Building::onUpdateMagicStoneEffect() {
    auto* circle = namedNode<engine::Sprite>("magicStoneCircle");
    if (!circle)
        return;
    const std::string type = entityProperty(ENTITY_PROPERTY_MAGIC_STONE_TYPE);
    const auto stone = std::ranges::find(kStoneColors, type, &StoneColor::type);
    const bool shown = stone != kStoneColors.end();

    // The growth is meant to be relative: hiding takes back what showing added.
    const float growth = static_cast<float>(entityProperty(ENTITY_PROPERTY_MAGIC_STONE_LEVEL)) *
                         (shown ? kCircleGrowthPerLevel : -kCircleGrowthPerLevel);
    // A scale action still running would overwrite the scale set next.
    circle->stopAllActions();
    circle->setScale(circle->getScaleX() + growth, circle->getScaleY() + growth * kCircleAspect);
    circle->setVisible(shown);
    if (shown) {
        circle->setColor(stone->color);
        circle->setZOrder(kCircleZOrder);
    } else {
        // With the level at 0, a second hiding has a growth of 0 and does not shrink the circle
        // again.
        setEntityProperty(ENTITY_PROPERTY_MAGIC_STONE_LEVEL, 0);
    }
}

}  // namespace kro::Game::Components
