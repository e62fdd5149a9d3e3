/*
 * Fills the overlay's progress bar, time label and icon while its owner is built, cleared or used
 * for training or research. The progress handlers look up the total duration in the game model,
 * hand it with the remaining time to `setBarInfo`, and choose a look with `wear`. The start and
 * end of training also switch `_busy`, which `showTip` reads to hold tips back while work runs.
 */
#include "Components/Overlay/EntityUI.h"
#include "Engine/Base/Log.h"
#include "KroFramework/Utilities/Icons.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Model/GameModel.h"
#include "Model/ModelNames.h"

namespace kro::Game::Components {

namespace Data = Model::Data;
using Model::BuildingStatus;
using Model::GameModel;
using Model::LevelSpecifiedDataType;

namespace {

constexpr float kIconScale = 0.62F;
constexpr engine::Point kIconInset{7, 7};

// Troops are searched before spells. A name found in neither gives 0, which `onTraining` takes as
// no known total.
int getTotalTrainTime(const std::string& name) {
    const GameModel& model = *GameModel::sharedInstance();
    if (const auto& troop = model.characterConfigOfName(name))
        return troop->trainingTime();
    const auto& spell = model.spellsConfigOfName(name);
    return spell ? spell->trainingTime() : 0;
}

// The time depends on the local user's present level of the unit, so it must be read before that
// level is raised.
int getTotalResearchTime(const std::string& name) {
    const GameModel& model = *GameModel::sharedInstance();
    const Model::ObjectConfigElement* unit = model.characterConfigOfName(name).get();
    if (!unit)
        unit = model.spellsConfigOfName(name).get();
    return unit ? unit->levelInt(LevelSpecifiedDataType::UpgradeTimeH, model.localUser()->characterLevel(name)) : 0;
}

}  // namespace

void EntityUI::onBuildingUpgrading(const Core::Message& event) {
    const BuildingStatus status = ownerProperty(ENTITY_PROPERTY_BUILDING_STATUS);
    const int remaining = event.get(Data::PARAMETER_REMAINTIME);
    const auto building = GameModel::sharedInstance()->buildingConfigOfName(_ownerName);
    if (!isAboutOwner(event) || !isBeingBuilt(status) || remaining == 0 || !building)
        return;

    // A building under construction reads the build time of level 0; one at level 3 that is being
    // upgraded reads that of level 4.
    const int nextLevel = status == BuildingStatus::Constructing ? 0 : ownerProperty(ENTITY_PROPERTY_LEVEL) + 1;
    setBarInfo(remaining, building->levelInt(LevelSpecifiedDataType::BuildTime, nextLevel));
    wear("construting");
}

void EntityUI::onCleaning(const Core::Message& event) {
    const auto& obstacle = GameModel::sharedInstance()->obstacleConfigOfName(_ownerName);
    // A message without an id is accepted as meant for this owner; one with an id has to match it.
    if (!obstacle || (event.hasParameter(Data::PARAMETER_ID) && !isAboutOwner(event)))
        return;
    setBarInfo(event.get(Data::PARAMETER_REMAINTIME), obstacle->clearTimeSeconds());
    wear("construting");
}

void EntityUI::onTrainingStart(const Core::Message& event) {
    _busy = true;
    // Clearing this lets the next call of `onFullTip` act again, since that method ignores repeats
    // while the flag is set.
    _full = false;
    hideTip();
    setIcon(event.get(Data::PARAMETER_CHARACTER_NAME));
}

void EntityUI::onTraining(const Core::Message& event) {
    const int remaining = event.get(Data::PARAMETER_REMAINTIME);
    if (remaining == 0)
        return;
    const std::string& name = event.get(Data::PARAMETER_CHARACTER_NAME);
    const bool isResearch = event.id() == Data::NOTIFY_LABORATORY_RESEARCHING;
    const int total = isResearch ? getTotalResearchTime(name) : getTotalTrainTime(name);
    // `setBarInfo` would draw a total of 0 as a finished bar, so an unknown duration is logged and
    // the bar is left alone.
    if (total == 0) {
        engine::log::warning("Error! can't get TotalTime of training");
        return;
    }
    wear("training");
    setBarInfo(remaining, total);
}

void EntityUI::onTrainingEnd() {
    _busy = false;
    setToNormal();
}

void EntityUI::onBuildingUpgradeCompleted(const Core::Message& event) {
    if (!isAboutOwner(event))
        return;
    updateLevelName();
    setToNormal();
}

void EntityUI::setBarInfo(int remaining, int total) {
    // With 30 of 120 seconds left the bar stands at 1 - 30 / 120 = 0.75. The casts matter:
    // whole-number division would give 0 here and show a full bar.
    setBarFraction(total > 0 ? 1 - static_cast<float>(remaining) / static_cast<float>(total) : 1);
    setText("time", Utilities::getTime2BySec(remaining));
    setNameRaised(true);
}

void EntityUI::setIcon(const std::string& name) {
    const auto picture = Utilities::getCharatersIconByName(name);
    if (!picture) {
        engine::log::warning("Icon create Error");
        return;
    }
    picture->setAnchorPoint({});
    picture->setScale(kIconScale);
    picture->setPosition(kIconInset);
    if (engine::Node* icon = namedNode("icon")) {
        // The old picture goes first, or icons would pile up. If no new picture could be made, the
        // method has already returned and the old one stays.
        icon->removeAllChildren();
        icon->setVisible(true);
        icon->addChild(picture);
    }
}

}  // namespace kro::Game::Components
