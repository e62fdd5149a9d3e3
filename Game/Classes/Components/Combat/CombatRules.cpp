/*
 * Holds the lookups and the arithmetic that attackers, damage makers and the replay of commands
 * have in common. The functions keep no state: each reads the entity's current properties, so a
 * result holds only for the moment of the call.
 */
#include "Components/Combat/CombatRules.h"

#include "KroFramework/Utilities/ValueConversions.h"
#include "Model/Config/MagicStoneConfig.h"
#include "Model/Config/ObjectConfigElement.h"
#include "Scene/Game/PlaygroundLayer.h"

namespace kro::Game::Components {

engine::Point centerOf(const Core::Entity& entity) {
    return entity.hasProperty(ENTITY_PROPERTY_CENTER) ? entity.property(ENTITY_PROPERTY_CENTER) : entity.getPosition();
}

// The reference does not own the tower; use it at once and do not keep it.
Core::Entity& containerOrSelf(Core::Entity& entity) {
    const auto container = entity.property(ENTITY_PROPERTY_CONTAINER).lock();
    return container ? *container : entity;
}

std::shared_ptr<Core::Entity> entityById(int objectId, Model::EntityType type) {
    const PlaygroundLayer* map = currentPlayground();
    if (!map)
        return nullptr;
    return type == Model::EntityType::Character ? map->getCharacterByObjectID(objectId)
                                                : map->getBuildingByObjectID(objectId);
}

int damageOfOneCycle(const Core::Entity& attacker) {
    const auto config = configOf(attacker);
    if (!config)
        return 0;
    const int rate = config->levelInt(Model::LevelSpecifiedDataType::Damage, attacker.property(ENTITY_PROPERTY_LEVEL));
    // A rate of 35 and a loop of 0.5 s give 17.5, which becomes 18; a heal of -35 gives -17.5 and
    // becomes -17.
    const float damage = config->attackDetial()->loopTime() * static_cast<float>(rate);
    return Utilities::plusHalfTruncated(damage);
}

int boostedBySpells(const Core::Entity& attacker, int hit) {
    if (!attacker.hasProperty(ENTITY_PROPERTY_HURT_MUTI))
        return hit;
    // The cast cuts toward zero for both signs: 25 times 1.5 is 37.5 and becomes 37, and -25
    // becomes -37.
    return static_cast<int>(static_cast<float>(hit) * attacker.property(ENTITY_PROPERTY_HURT_MUTI));
}

float purpleStoneFactor(const Core::Entity& entity) {
    if (entity.property(ENTITY_PROPERTY_MAGIC_STONE_TYPE) != Model::MAGICSTONE_TYPE_PURPLE_STR)
        return 1;
    // The stone's value is a percentage: 100 gives a factor of 2, which turns a delay of 3 s into
    // 1.5 s.
    return 1 + entity.property(ENTITY_PROPERTY_MAGIC_STONE_VALUE) / 100;
}

}  // namespace kro::Game::Components
