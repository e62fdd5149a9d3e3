/*
 * Gives the game's components a common way to reach their entity, its configuration and the
 * current map, and to run code later. entity() is a plain pointer that may be null, so the helpers
 * test it before use. Configurations are looked up anew on each call in the current tables, and
 * nothing is cached here.
 */
#include "Components/Common/GameComponent.h"

#include "Engine/Actions/Actions.h"
#include "KroFramework/Resources/ResourceManager.h"
#include "Model/Config/ConfigTables.h"
#include "Model/ModelNames.h"
#include "Scene/Game/GameScene.h"

namespace kro::Game::Components {

using Model::ConfigTables;
using Model::EntityType;

std::shared_ptr<Model::ObjectConfigElement> configOf(const Core::Entity& entity) {
    const std::string name = entity.property(ENTITY_PROPERTY_NAME);
    switch (entity.property(ENTITY_PROPERTY_TYPE)) {
        case EntityType::Character: return ConfigTables::currentTables().characterConfigOfName(name);
        case EntityType::Building:
        case EntityType::Obstacle:
        case EntityType::Trap: return ConfigTables::currentTables().buildingConfigOfName(name);
        default: return nullptr;
    }
}

// The caller does not own the map; ask again each time instead of keeping the pointer.
PlaygroundLayer* currentPlayground() {
    const GameScene* scene = GameScene::currentScene();
    return scene ? scene->playground().get() : nullptr;
}

WeakEntity GameComponent::weakEntity() const {
    Core::Entity* self = entity();
    return self ? self->weak_from_this() : WeakEntity();
}

std::shared_ptr<Model::ObjectConfigElement> GameComponent::config() const {
    const Core::Entity* self = entity();
    return self ? configOf(*self) : nullptr;
}

// Goes by the name alone, so it also works while the entity has no type yet, when config could not
// choose a table.
std::shared_ptr<Model::BuildingConfigElement> GameComponent::buildingConfig() const {
    return ConfigTables::currentTables().buildingConfigOfName(entityName());
}

std::shared_ptr<Model::CharacterConfigElement> GameComponent::characterConfig() const {
    return ConfigTables::currentTables().characterConfigOfName(entityName());
}

std::string GameComponent::levelText(Model::LevelSpecifiedDataType type) const {
    const auto element = config();
    return element ? element->levelText(type, level()) : std::string();
}

bool GameComponent::isMine(const Core::Message& event) const {
    return event.hasParameter(Model::Data::PARAMETER_ID) && event.get(Model::Data::PARAMETER_ID) == objectId();
}

// An event without an id is neither mine nor for another, so a caller that skips only events for
// another still handles it. With object id 5, an event for 7 is for another and one for 5 is not.
bool GameComponent::isForAnother(const Core::Message& event) const {
    return event.hasParameter(Model::Data::PARAMETER_ID) && !isMine(event);
}

bool GameComponent::isFromSelf(const Core::Message& message) const {
    const auto source = message.get(PARAMETER_SOURCE).lock();
    // The null test matters: a lost source and a missing entity are both null and would otherwise
    // count as equal.
    return source && source.get() == entity();
}

void GameComponent::runAnimation(const std::string& name,
                                 const std::function<void(const std::string&)>& onFinished) const {
    if (Core::Entity* self = entity())
        self->runAnimation(name, onFinished);
}

engine::Ref<engine::Action> GameComponent::runAfter(float seconds, std::function<void()> function) const {
    Core::Entity* self = entity();
    if (!self)
        return nullptr;
    // The action belongs to the entity, so it captures a plain pointer; a shared one would make
    // the entity keep itself alive until the action ran. The lock then holds the entity while the
    // function runs, even if the function drops its last other owner.
    auto action = engine::callAfter(seconds, [self, function = std::move(function)] {
        if (const auto held = self->weak_from_this().lock())
            function();
    });
    self->runAction(action);
    return action;
}

std::shared_ptr<Core::Entity> GameComponent::loadOverlay(Core::DynamicCreationSupport& buttons) {
    Core::Entity* self = entity();
    if (!self)
        return nullptr;
    // The handler is passed by address, so it must outlive its use by the overlay's loading.
    auto overlay = Core::ResourceManager::sharedInstance()->loadEntityWithModelName(
        "game.entityUI", Core::ownedBy(this, {}, {{"createFunctionHandler", &buttons}}));
    if (overlay) {
        self->addSubEntity(overlay);
        overlay->setProperty(ENTITY_PROPERTY_UI_OWNER, self);
    }
    return overlay;
}

}  // namespace kro::Game::Components
