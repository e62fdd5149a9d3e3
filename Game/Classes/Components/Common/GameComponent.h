#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Components/ComponentNames.h"
#include "KroFramework/Core/Component.h"
#include "KroFramework/Core/Entity.h"

namespace kro::Game {
class PlaygroundLayer;
}

namespace kro::Game::Model {
class BuildingConfigElement;
class CharacterConfigElement;
class ObjectConfigElement;
}  // namespace kro::Game::Model

namespace kro::Game::Components {

/// The configuration of any entity, by its type and name: a character's, or a building's, obstacle's or trap's. Null
/// for a projectile and for an unknown name.
std::shared_ptr<Model::ObjectConfigElement> configOf(const Core::Entity& entity);

/// The map of the current scene; null while there is none.
PlaygroundLayer* currentPlayground();

/// Whether a building in that status has a builder at work on it.
constexpr bool isBeingBuilt(Model::BuildingStatus status) {
    return status == Model::BuildingStatus::Constructing || status == Model::BuildingStatus::Upgrading;
}

/// What the components of the game have in common. Once the entity is gone, each of these gives an empty answer or does
/// nothing.
class GameComponent : public Core::Component {
protected:
    /// The entity, as messages carry it. Empty during `onAttach`, when no shared pointer owns it yet.
    WeakEntity weakEntity() const;
    std::shared_ptr<Core::Entity> sharedEntity() const { return weakEntity().lock(); }

    std::string entityName() const { return entityProperty(ENTITY_PROPERTY_NAME); }
    int objectId() const { return entityProperty(ENTITY_PROPERTY_OBJECT_ID); }
    int level() const { return entityProperty(ENTITY_PROPERTY_LEVEL); }

    /// The configuration by the entity's type, or from one table by its name alone. Null when there is none.
    std::shared_ptr<Model::ObjectConfigElement> config() const;
    std::shared_ptr<Model::BuildingConfigElement> buildingConfig() const;
    std::shared_ptr<Model::CharacterConfigElement> characterConfig() const;

    /// A text of `config` for the current level, or the empty text.
    std::string levelText(Model::LevelSpecifiedDataType type) const;

    /// Whether a model event carries this entity's object id. One whose id is not on the map goes to every entity.
    bool isMine(const Core::Message& event) const;
    /// Whether it carries the id of another object; one without an id does not.
    bool isForAnother(const Core::Message& event) const;
    /// Whether `PARAMETER_SOURCE` is this entity.
    bool isFromSelf(const Core::Message& message) const;

    /// A named node of the entity's model; null when there is none, or it is not a `T`.
    template <class T = engine::Node>
    T* namedNode(std::string_view name) const {
        const Core::Entity* self = entity();
        return self ? self->getObject<T>(name) : nullptr;
    }

    void runAnimation(const std::string& name, const std::function<void(const std::string&)>& onFinished = {}) const;

    /// Calls `function` later, as an action of the entity, unless by then no shared pointer owns the entity; it may
    /// capture `this`. The action is given back for a tag.
    engine::Ref<engine::Action> runAfter(float seconds, std::function<void()> function) const;

    /// Loads the model "game.entityUI" as a sub-entity. `buttons` answers for its "collect" button. Null when the
    /// model is missing.
    std::shared_ptr<Core::Entity> loadOverlay(Core::DynamicCreationSupport& buttons);
};

}  // namespace kro::Game::Components
