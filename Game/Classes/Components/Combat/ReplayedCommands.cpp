/*
 * Reads the source and target out of replayed battle commands, so that a component can tell
 * whether a command is its own and find the entity it points at. A parameter that is missing from
 * the id checks means "no match", not an error.
 */
#include "Components/Combat/CombatRules.h"
#include "KroFramework/Core/Entity.h"
#include "Scene/Battle/BattleNames.h"

namespace kro::Game::Components {

bool hasSourceId(const Core::Message& command, int objectId) {
    return command.hasParameter(Battle::PARAMETER_SOURCE_OBJECT_ID) &&
           command.get(Battle::PARAMETER_SOURCE_OBJECT_ID) == objectId;
}

// The id alone is not enough, as troops and buildings are looked up separately by id; the type
// settles which is meant.
bool isCommandOf(const Core::Message& command, const Core::Entity& entity) {
    return hasSourceId(command, entity.property(ENTITY_PROPERTY_OBJECT_ID)) &&
           command.get(Battle::PARAMETER_SOURCE_OBJECT_TYPE) == entity.property(ENTITY_PROPERTY_TYPE);
}

// Needs both id and type, because the type chooses where entityById looks. The result can still be
// null when that entity is no longer on the map.
std::shared_ptr<Core::Entity> commandTarget(const Core::Message& command) {
    if (!command.hasParameter(Battle::PARAMETER_TARGET_OBJECT_ID) ||
        !command.hasParameter(Battle::PARAMETER_TARGET_OBJECT_TYPE))
        return nullptr;
    return entityById(command.get(Battle::PARAMETER_TARGET_OBJECT_ID),
                      command.get(Battle::PARAMETER_TARGET_OBJECT_TYPE));
}

}  // namespace kro::Game::Components
