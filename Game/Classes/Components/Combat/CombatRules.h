#pragma once

#include <memory>

#include "Components/Common/GameComponent.h"

/// The small rules that troops, defences and the battle share.
namespace kro::Game::Components {

/// The entity's `ENTITY_PROPERTY_CENTER`, or its position when it has none.
engine::Point centerOf(const Core::Entity& entity);

/// The tower that the entity stands on, or else the entity itself.
Core::Entity& containerOrSelf(Core::Entity& entity);

/// The troop, or for any other type the building, with that id on the current map; null when there is none.
std::shared_ptr<Core::Entity> entityById(int objectId, Model::EntityType type);

/// The damage of one attack cycle: the level's damage a second times the loop time, rounded half up. A heal is negative
/// and so rounds toward zero. 0 without a configuration.
int damageOfOneCycle(const Core::Entity& attacker);

/// A hit times the `ENTITY_PROPERTY_HURT_MUTI` of an attacker that has one, with the fraction cut off.
int boostedBySpells(const Core::Entity& attacker, int hit);

/// What the delays of an attack are divided by: above 1 with a purple stone, else 1.
float purpleStoneFactor(const Core::Entity& entity);

/// Whether a replayed command names an object as its source: by id alone, or by id and by type.
bool hasSourceId(const Core::Message& command, int objectId);
bool isCommandOf(const Core::Message& command, const Core::Entity& entity);

/// The entity that a replayed command names as its target; null when there is none.
std::shared_ptr<Core::Entity> commandTarget(const Core::Message& command);

}  // namespace kro::Game::Components
