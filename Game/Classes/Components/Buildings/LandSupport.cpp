/*
 * Makes the ground sprite from the model named in the layout, gives it the skin that belongs to
 * the building's level, and publishes it as an entity property. A level change dresses the same
 * sprite again, so no second sprite is made.
 */
#include "Components/Buildings/LandSupport.h"

#include "KroFramework/Resources/ResourceManager.h"
#include "KroFramework/Utilities/SharedObject.h"
#include "KroGraphics/Models/Model.h"
#include "Model/Config/BuildingConfigElement.h"

namespace kro::Game::Components {

namespace {
const Utilities::Creatable<LandSupport> kCreatable{"landSupport"};
}

bool LandSupport::initWithContainer(const std::shared_ptr<Core::ComponentContainer>& container, const FptNode& node) {
    if (!GameComponent::initWithContainer(container, node) || !buildingConfig())
        return false;
    const auto& model = Core::ResourceManager::sharedInstance()->modelNamed(_modelName);
    if (!model)
        return false;
    const auto land = model->createNodeWithProperties(Core::ownedBy(this));
    _land = Utilities::makeSharedFromCCObject(dynamic_cast<engine::Sprite*>(land.get()));
    if (!_land)
        return false;

    // The message handler only reacts to later changes, so the first skin is put on here, before
    // the sprite can be read as a property.
    dressForLevel();
    registerProperty(ENTITY_PROPERTY_LAND_SPRITE, &LandSupport::_land);
    registerMessageHandler(NOTIFICATION_ENTITY_LEVEL_CHANGED, &LandSupport::dressForLevel);
    return true;
}

void LandSupport::setProperty(const std::string& key, const FptNode& node) {
    // This has to be known by the time initWithContainer looks the model up.
    if (key == "model")
        _modelName = node.text();
}

void LandSupport::dressForLevel() {
    const auto building = buildingConfig();
    const auto& model = Core::ResourceManager::sharedInstance()->modelNamed(_modelName);
    if (!building || !model)
        return;
    // Without a skin for this level, the sprite keeps the look it has.
    if (const auto& skin =
            model->skinOfName(building->levelText(Model::LevelSpecifiedDataType::ExportNameBase, level())))
        skin->active(dynamic_cast<Core::ObjectContrainer*>(_land.get()));
}

}  // namespace kro::Game::Components
