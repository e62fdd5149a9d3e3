/*
 * Turns a request for damage, sent to the attacking entity itself, into hits on others, a shake of
 * the scene or the attacker's own end. DamageMaker and AreaDamageMaker work out who is hit and how
 * hard, then pass each hit through deal to the battle's batch processor. The four classes share no
 * state and do not call each other, so an entity may carry them in any mix.
 */
#include "Components/Combat/DamageMakers.h"

#include <algorithm>
#include <set>

#include "Components/Combat/CombatRules.h"
#include "Model/Config/CharacterConfigElement.h"
#include "Scene/Battle/BattleManager.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/PlaygroundLayer.h"

namespace kro::Game::Components {
namespace {

using Model::LevelSpecifiedDataType;

const Utilities::Creatable<DamageMaker> kDamageMaker{"damageMaker"};
const Utilities::Creatable<AreaDamageMaker> kAreaDamageMaker{"areaDamageMaker"};
const Utilities::Creatable<HugeDamage> kHugeDamage{"hugeDamage"};
const Utilities::Creatable<WallBreaker> kWallBreaker{"wallBreaker"};

// Configured radii count in hundredths of a cell: 150 is one and a half cells.
constexpr int kRadiusPerCell = 100;
constexpr int kBowOnBalloonFactor = 2;

void deal(const WeakEntity& target, int damage) {
    Battle::BattleManager::sharedInstance()->getBatchProcessor()->sendMessage(
        REQUEST_ENTITY_MAKE_DAMAGE, {{PARAMETER_TARGET, target}, {PARAMETER_HIT_VALUE, damage}});
}

// The factor applies only to the building class that the troop prefers: a hit of 20 with a factor
// of 10 becomes 200.
int withPreference(const Model::CharacterConfigElement& troop, const Core::Entity& target, int damage) {
    const bool preferred = troop.preferedTargetBuildingClass() == target.property(ENTITY_PROPERTY_BUILDING_CLASS);
    return preferred ? damage * troop.preferedTargetDamageMod() : damage;
}

}  // namespace

void DamageMaker::onAttach() {
    registerMessageHandler(REQUEST_ENTITY_MAKE_DAMAGE, &DamageMaker::onMakeDamage);
}

// A hit whose target or source has gone by now is dropped. The preference is looked up by the name
// of this component's entity, while the bow is recognised by the name of the source, which may be
// another entity.
void DamageMaker::onMakeDamage(const Core::Message& message) {
    const auto target = message.get(PARAMETER_TARGET).lock();
    const auto source = message.get(PARAMETER_SOURCE).lock();
    if (!target || !source || !message.hasParameter(PARAMETER_HIT_VALUE))
        return;
    int damage = message.get(PARAMETER_HIT_VALUE);
    if (const auto troop = characterConfig())
        damage = withPreference(*troop, *target, damage);
    if (source->property(ENTITY_PROPERTY_NAME) == "Bow" && target->property(ENTITY_PROPERTY_NAME) == "Balloon")
        damage *= kBowOnBalloonFactor;
    deal(target, damage);
}

void AreaDamageMaker::onAttach() {
    registerMessageHandler(REQUEST_ENTITY_MAKE_DAMAGE, &AreaDamageMaker::onMakeDamage);
}

// Which side is hit depends on the source. A troop strikes the buildings around this entity; a
// building or trap strikes troops, and so does the healer, whose negative damage is meant for
// them.
void AreaDamageMaker::onMakeDamage(const Core::Message& message) {
    const auto source = message.get(PARAMETER_SOURCE).lock();
    const auto element = source ? configOf(*source) : nullptr;
    if (!element)
        return;
    // A value in the message wins; the configured damage only fills in when there is none.
    const int damage = message.hasParameter(PARAMETER_HIT_VALUE)
                           ? message.get(PARAMETER_HIT_VALUE)
                           : element->levelInt(LevelSpecifiedDataType::Damage, level());

    const auto* troop = dynamic_cast<const Model::CharacterConfigElement*>(element.get());
    if (troop && source->property(ENTITY_PROPERTY_NAME) != "Healer") {
        hitBuildings(*troop, damage);
        return;
    }
    const engine::Node* missile = namedNode("bullet");
    // Without a node "bullet", as with an entity that goes off where it stands, the hit is centred
    // on the entity.
    const engine::Point impact =
        missile ? missile->getPosition() - message.get(PARAMETER_POSITION) : centerOf(*entity());
    hitTroops(impact, element->levelInt(LevelSpecifiedDataType::DamageRadius, source->property(ENTITY_PROPERTY_LEVEL)),
              damage);
}

// Works in whole cells on a square around the entity's cell, where hitTroops measures a distance.
// Without a map or a record of the entity nothing is hit.
void AreaDamageMaker::hitBuildings(const Model::CharacterConfigElement& troop, int damage) const {
    const PlaygroundLayer* map = currentPlayground();
    const auto record = Map::EntityInfo::of(*entity());
    if (!map || !record)
        return;
    map->printBuildingInBlocks(BuildingModel::Buildings);
    const CellGrid& grid = map->buildingInBlockVec(BuildingModel::Buildings);
    const Cell center = cellOf(record->location());
    const int radius = troop.levelInt(LevelSpecifiedDataType::DamageRadius, level());
    // The radius is rounded to whole cells, less one for the centre, and is at least 1. A radius
    // of 250 gives 300 / 100 - 1 = 2, a square of 5 by 5 cells; 240 gives 1, and 100 would give 0
    // but is raised to 1.
    const int reach = std::max((radius + kRadiusPerCell / 2) / kRadiusPerCell - 1, 1);

    // A building covers several cells, and the set makes sure that it is hit once and not once per
    // cell.
    std::set<int> ids;
    for (int x = -reach; x <= reach; ++x) {
        for (int y = -reach; y <= reach; ++y) {
            // An id of 0 means that no building stands on the cell.
            if (const int id = grid.at(center + Cell{x, y}))
                ids.insert(id);
        }
    }
    for (const int id : ids) {
        if (const auto building = map->getBuildingByObjectID(id))
            deal(building, withPreference(troop, *building, damage));
    }
}

void AreaDamageMaker::hitTroops(engine::Point impact, int radius, int damage) const {
    // Kept as a fraction, unlike the reach for buildings: 150 stays 1.5 cells.
    const float cells = static_cast<float>(radius) / kRadiusPerCell;
    for (const auto& [type, troops] : Battle::BattleManager::sharedInstance()->enemiesByType()) {
        for (const auto& [id, troop] : troops) {
            if (Model::AttackDetial::isPosUnderAttack(centerOf(*troop->entity()), impact, cells))
                deal(troop->entity(), damage);
        }
    }
}

void HugeDamage::onAttach() {
    // Takes no notice of the target or the value, so it shakes for a hit that the other components
    // drop as well.
    registerMessageHandler(REQUEST_ENTITY_MAKE_DAMAGE, [] {
        if (GameScene* scene = GameScene::currentScene())
            scene->shake();
    });
}

void WallBreaker::onAttach() {
    registerMessageHandler(REQUEST_ENTITY_MAKE_DAMAGE, &WallBreaker::onREQUEST_ENTITY_MAKE_DAMAGE);
    // MeleeAttacker asks for damage in live battles only, so in a replay it is the recorded attack
    // that takes the entity away.
    registerMessageHandler(Battle::NOTIFY_BATTLE_COMMAND_PERFORM_ATTACK,
                           [this] { entity()->setScheduledForRemove(true); });
}

// The hit is as large as the full hitpoints of its level, so it is enough whatever health is left.
void WallBreaker::onREQUEST_ENTITY_MAKE_DAMAGE() {
    if (const auto troop = characterConfig())
        sendMessage(NOTIFICATION_ENTITY_BEING_ATTACKED,
                    {{PARAMETER_SOURCE, weakEntity()},
                     {PARAMETER_HIT_VALUE, troop->levelInt(LevelSpecifiedDataType::Hitpoints, level())}});
}

}  // namespace kro::Game::Components
