/*
 * Packs the properties, components and configuration of live entities into structs that a search
 * can use without asking the entity again. Troops and defenders are copied whole, with their
 * attack data; copyTroopState gathers the smaller set of facts, such as place and wounds, and
 * looks at configuration just to judge a healer. wantsTarget complements copyDefender: it tells
 * whether a defender is free to be given a target at all.
 */
#include "Scene/Battle/Computer/Snapshots.h"

#include <algorithm>
#include <array>

#include "Components/Combat/CombatRules.h"
#include "KroFramework/Core/Entity.h"
#include "Model/GameModel.h"
#include "Scene/Battle/Trees/Roles.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/SceneOwner.h"

namespace kro::Game::Battle {

using namespace Components;
using Model::BuildingStatus;

namespace {

// One of these flags is enough to make wantsTarget false, so a defender in the middle of an attack
// or a delay is not handed a second target.
constexpr std::array kBusyFlags{ENTITY_PROPERTY_ATTACKING, ENTITY_PROPERTY_PREPARINGATTACK,
                                ENTITY_PROPERTY_DELAYFINDTARGET, ENTITY_PROPERTY_DELAYSTOPATTACK};

}  // namespace

EntityKey keyOf(const Core::Entity& entity) {
    return {entity.property(ENTITY_PROPERTY_TYPE), entity.property(ENTITY_PROPERTY_OBJECT_ID)};
}

Battlefield::Village copyVillage(const PlaygroundLayer& playground) {
    Battlefield::Village village{
        playground.geometry(), playground.buildingInBlockVec(BuildingModel::Buildings), {}, isOwnerLocal()};
    // Each building must have an entity, since its centre is read through the pointer. Location
    // and centre are both kept: building searches measure to the first, paths lead to the second.
    for (const Map::BuildingInfoPtr& building : playground.buildings()) {
        village.buildings.push_back(
            {building->entity(), building->shape(), building->renderLocation(), centerOf(*building->entity())});
    }
    return village;
}

std::optional<Troop> copyTroop(const std::shared_ptr<Core::Entity>& entity) {
    if (!entity)
        return std::nullopt;
    const auto config =
        Model::GameModel::sharedInstance()->characterConfigOfName(entity->property(ENTITY_PROPERTY_NAME));
    if (!config)
        return std::nullopt;
    return Troop{.entity = entity,
                 .id = entity->property(ENTITY_PROPERTY_OBJECT_ID),
                 .type = entity->property(ENTITY_PROPERTY_CHARACTER_TYPE),
                 .center = centerOf(*entity),
                 .attack = *config->attackDetial(),
                 .preferredClass = config->preferedTargetBuildingClass(),
                 .flying = config->isisFlying(),
                 .jumping = entity->componentNamed("jumpable") != nullptr,
                 .ranged = entity->componentNamed("rangedAttacker") != nullptr};
}

TroopState copyTroopState(const Core::Entity& entity) {
    const Model::CharacterType type = entity.property(ENTITY_PROPERTY_CHARACTER_TYPE);
    // Healers are sent to the wounded only while the table knows how a healer works.
    const auto canHeal = [&] {
        // The tests run from left to right, so the configuration is looked up only for a healer
        // who is neither healing nor waiting.
        return type == Model::CharacterType::Healer && !entity.property(ENTITY_HEALER_HEALING) &&
               !entity.property(ENTITY_PROPERTY_DELAYFINDTARGET) &&
               Model::GameModel::sharedInstance()->characterConfigOfName("Healer");
    };
    // A troop without the life property counts as unwounded, because hasProperty is asked before
    // the value is compared.
    return {
        .id = entity.property(ENTITY_PROPERTY_OBJECT_ID),
        .type = type,
        .center = centerOf(entity),
        .wounded = entity.hasProperty(ENTITY_PROPERTY_LIFEPAR) && entity.property(ENTITY_PROPERTY_LIFEPAR) < kFullLife,
        .readyToHeal = canHeal()};
}

std::optional<Defender> copyDefender(const std::shared_ptr<Core::Entity>& entity) {
    if (!entity)
        return std::nullopt;
    // This lookup differs from the one that isOutOfRange uses for the same name when it checks the
    // range of a target already held.
    const auto config =
        Model::GameModel::sharedInstance()->buildingConfigOfName_forComputer(entity->property(ENTITY_PROPERTY_NAME));
    if (!config)
        return std::nullopt;
    return Defender{.entity = entity,
                    .key = keyOf(*entity),
                    .center = centerOf(*entity),
                    .attack = *config->attackDetial(),
                    .preferredType = config->PreferredTargetType(),
                    .targetType = config->targetType()};
}

// Building status and arrows are tested before the flags, and the first reason to refuse ends the
// check.
bool wantsTarget(const Core::Entity& defender) {
    const BuildingStatus status = defender.property(ENTITY_PROPERTY_BUILDING_STATUS);
    return status != BuildingStatus::Constructing && status != BuildingStatus::Upgrading &&
           status != BuildingStatus::Destroyed && !isOutOfArrows(defender) &&
           std::ranges::none_of(kBusyFlags, [&](const Key<bool>& flag) { return defender.property(flag); });
}

}  // namespace kro::Game::Battle
