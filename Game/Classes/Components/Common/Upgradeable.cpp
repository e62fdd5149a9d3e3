/*
 * Keeps an entity's level and puts on the skin that the config lists for it. A property write and
 * a completed upgrade both end in setLevel, so the checks and the follow-up steps are the same for
 * both.
 */
#include "Components/Common/Upgradeable.h"

#include "Engine/Base/Log.h"
#include "Model/Config/ObjectConfigElement.h"
#include "Model/ModelNames.h"

namespace kro::Game::Components {

namespace Data = Model::Data;
using Model::EntityType;

namespace {
const Utilities::Creatable<Upgradeable> kCreatable{"upgradeable"};
}

void Upgradeable::onAttach() {
    registerProperty(ENTITY_PROPERTY_LEVEL, &Upgradeable::_level, &Upgradeable::setLevel);
    registerWritableProperty(ENTITY_PROPERTY_EXP, &Upgradeable::_experience);
    registerMessageHandler(Data::NOTIFY_BUILDING_UPGRADE_COMPLETED, &Upgradeable::onUpgradeCompleted);
}

void Upgradeable::onUpgradeCompleted(const Core::Message& event) {
    // The notice can concern another entity, so it is filtered before the level is taken.
    if (isMine(event) && event.hasParameter(Data::PARAMETER_LEVEL))
        setLevel(event.get(Data::PARAMETER_LEVEL));
}

void Upgradeable::setLevel(int level) {
    // The type must be set before the level, since a level for any other type is dropped.
    const EntityType type = entityProperty(ENTITY_PROPERTY_TYPE);
    if (type != EntityType::Building && type != EntityType::Trap && type != EntityType::Character)
        return;
    const auto element = config();
    if (!element) {
        engine::log::debug("Can't find config in upgradeable");
        return;
    }
    if (level > element->maxLevel())
        return;

    // Stored before the skin is looked up: without a skin the new level stays, but the status
    // reset and the notification are skipped.
    _level = level;
    const std::string& skin = element->levelText(Model::LevelSpecifiedDataType::ExportName, level);
    if (skin.empty()) {
        engine::log::warning("Level skin not found: ", entityName());
        return;
    }
    entity()->changeSkin(skin);
    setEntityProperty(ENTITY_PROPERTY_BUILDING_STATUS, Model::BuildingStatus::Normal);
    // Sent last, so that listeners find the new level and skin in place.
    sendMessage(NOTIFICATION_ENTITY_LEVEL_CHANGED);
}

}  // namespace kro::Game::Components
