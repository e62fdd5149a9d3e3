#pragma once

#include "Components/ComponentNames.h"
#include "KroFramework/Core/Entity.h"

// What the trees, the battle computer and its answers all ask about an entity.
namespace kro::Game::Battle {

/// As a percentage.
inline constexpr int kFullLife = 100;

inline constexpr std::string_view kHealerName = "Healer";

inline bool isNamed(const Core::Entity& entity, std::string_view name) {
    return entity.property(Components::ENTITY_PROPERTY_NAME) == name;
}

/// A building or a trap that has the defence component.
inline bool isDefence(const Core::Entity& entity) {
    const Model::EntityType type = entity.property(Components::ENTITY_PROPERTY_TYPE);
    return (type == Model::EntityType::Building || type == Model::EntityType::Trap) && entity.componentNamed("defense");
}

inline bool isOutOfArrows(const Core::Entity& entity) {
    return entity.hasProperty(Components::ENTITY_PROPERTY_BOW_BULLET) &&
           entity.property(Components::ENTITY_PROPERTY_BOW_BULLET) < 1;
}

}  // namespace kro::Game::Battle
