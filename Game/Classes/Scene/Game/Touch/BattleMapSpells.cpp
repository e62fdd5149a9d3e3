/*
 * Plays out a spell as one timed sequence of actions on the playground. placeSpell gathers the
 * spell's settings and queues its effects, its hits and a final cleanup; each hit then picks a
 * point near the center and goes to buildings if the damage is positive, or to troops if it is
 * zero or negative. Damage and healing leave through the battle's batch processor, while boosts
 * are set on the troops directly. _spellTargets remembers, by troop ID and then spell ID, which
 * spells hold which troop, so that a boost is applied once and lifted when the last spell lets go.
 */
#include <cmath>
#include <set>

#include "Components/ComponentNames.h"
#include "Engine/Actions/Actions.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/Random.h"
#include "KroFramework/Core/Entity.h"
#include "KroFramework/Utilities/ValueConversions.h"
#include "KroGraphics/Effects/PlayEffect.h"
#include "Model/GameModel.h"
#include "Scene/Battle/BattleManager.h"
#include "Scene/Battle/BattleNames.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/Touch/BattleMapTouchController.h"

namespace kro::Game::Playground {

using namespace Components;
using Model::EffectType;
using LevelValue = Model::LevelSpecifiedDataType;

namespace {

// A bolt comes down from far above its target.
constexpr engine::Point kChargeSource{0, 2950};

float secondsOf(int milliseconds) {
    return static_cast<float>(milliseconds) / 1000;
}

// Comparing squares saves the root, and the edge counts as inside: an offset of (3, 4) gives 25,
// which is within a radius of 5.
bool isWithin(Location location, Location center, float radius) {
    return (location - center).toPoint().lengthSquared() <= radius * radius;
}

// Collects the troops of all types into a list of its own, so callers can go through it even if
// the manager's maps change meanwhile.
std::vector<Map::CharacterInfoPtr> livingTroops() {
    std::vector<Map::CharacterInfoPtr> troops;
    for (const auto& [type, ofType] : Battle::BattleManager::sharedInstance()->enemiesByType()) {
        for (const auto& [id, troop] : ofType)
            troops.push_back(troop);
    }
    return troops;
}

/// A negative value heals.
void hit(const WeakEntity& target, int value) {
    Battle::BattleManager::sharedInstance()->getBatchProcessor()->sendMessage(
        REQUEST_ENTITY_MAKE_DAMAGE, {{PARAMETER_TARGET, target}, {PARAMETER_HIT_VALUE, value}});
}

// The troop is held weakly and may be gone by the time its boost is lifted; then there is nothing
// left to reset. A boost of 0 with a multiplier of 1 is the unboosted state.
void setSpellEffect(float speedBoost, float damageMultiplier, bool first, const WeakEntity& troop) {
    const auto entity = troop.lock();
    if (!entity) {
        engine::log::debug("Error! Effect Entity is Empty");
        return;
    }
    entity->setProperty(ENTITY_PROPERTY_SPEED_MUTI, speedBoost);
    entity->setProperty(ENTITY_PROPERTY_HURT_MUTI, damageMultiplier);
    entity->sendMessage(NOTIFICATION_CHARACTER_CHANGE_SIZE, {{PARAMETER_FIRST_DISPATCH, first}});
}

}  // namespace

/// One casting, at the caster's level of the spell.
struct BattleMapTouchController::Spell {
    int value(LevelValue type) const { return config->levelInt(type, level); }
    // The configuration holds whole numbers, so 350 stands for 3.5.
    float hundredths(LevelValue type) const { return static_cast<float>(value(type)) / 100; }

    int damage() const { return value(LevelValue::Damage); }
    /// It is meant that this counts cells for damage, and locations for healing and boosts.
    int radius() const { return Utilities::plusHalfTruncated(hundredths(LevelValue::Radius)); }
    float randomRadius() const { return hundredths(LevelValue::RandomRadius); }
    // Unlike the damage boost, this is used as configured: 20 stays 20, whereas a damage boost of
    // 130 becomes a multiplier of 1.3.
    float speedBoost() const { return static_cast<float>(value(LevelValue::SpeedBoost)); }
    float damageBoost() const { return hundredths(LevelValue::DamageBoostPercent); }
    // A spell with only one of the two values set does not count as boosting.
    bool boosts() const { return speedBoost() != 0 && damageBoost() != 0; }

    void play(EffectType effect, engine::Point position, engine::Point source = {}) const {
        EffectsSystem::PlayEffect(config->effectOfLevel(effect, level), position, 1, EffectsSystem::kPlayOnce, source);
    }

    std::shared_ptr<const Model::SpellsConfigElement> config;
    int level;
    int id;
    engine::Point center;  ///< A layer point.
};

void BattleMapTouchController::placeSpell(engine::Point world, const std::string& name, int id) {
    engine::log::debug("Play Effect at {", world.x, ",", world.y, "} name is: ", name);
    const Model::GameModel& model = *Model::GameModel::sharedInstance();
    const Spell spell{model.spellsConfigOfName(name), model.localUser()->characterLevel(name), id,
                      _playground.convertToNodeSpace(world)};
    if (!spell.config) {
        engine::log::warning("Error can't find ", name, " spell config");
        return;
    }

    using namespace engine::actions;
    // The actions capture the spell by value, as they run long after placeSpell has returned; each
    // copy shares ownership of the configuration.
    const auto deploy = [spell] {
        spell.play(EffectType::Deploy, spell.center);
        spell.play(EffectType::Deploy2, spell.center);
    };
    engine::ActionList steps{
        call([spell] { spell.play(EffectType::PreDeploy, spell.center); }),
        callAfter(secondsOf(spell.config->deployTimeMS()), deploy),
        delay(secondsOf(spell.config->hitTimeMS())),
    };
    // The hit time counts from the deploy effect, and the first hit waits an interval too. With
    // 1000 ms to deploy, 500 ms to hit and three hits 400 ms apart, they fall at 1.9, 2.3 and 2.7
    // seconds.
    const float hitInterval = secondsOf(spell.value(LevelValue::TimeBetweenHitsMS));
    for (int count = 0; count < spell.value(LevelValue::NumberOfHits); ++count)
        steps.push_back(callAfter(hitInterval, [this, spell] { applySpellDamage(spell); }));
    // Being last in the sequence, the cleanup keeps boosts in force until the final hit is over.
    steps.push_back(call([this, id] { checkNobodyLeft(id); }));
    // A reload stops the playground's actions as it drops this controller.
    _playground.runAction(sequence(std::move(steps)));
}

void BattleMapTouchController::applySpellDamage(const Spell& spell) {
    const float spread = spell.randomRadius() * _playground.blockSize().height;
    // Each axis strays by itself, so hits spread over a square. With a random radius of 1.5 and
    // blocks 40 high the spread is 60, and a draw of 0.33 gives 19.8, cut to 19.
    const auto stray = [spread] { return std::trunc(engine::Random::shared().uniform(-1, 1) * spread); };
    const engine::Point point = spell.center + engine::Point{stray(), stray()};
    spell.play(EffectType::Hit, point);
    spell.play(EffectType::Charging, point, point + kChargeSource);

    const Location location = _playground.geometry().locationAt(point);
    if (spell.damage() > 0)
        damageBuildings(spell, cellOf(location));
    else
        affectTroops(spell, location);
}

void BattleMapTouchController::damageBuildings(const Spell& spell, Cell center) {
    const CellGrid& grid = _playground.buildingInBlockVec(BuildingModel::Buildings);
    const int radius = spell.radius();
    // A building can fill several cells, and the set makes sure it is hit once per strike. A
    // radius of 2 scans offsets -2 to 1 on both axes, 16 cells in all; an ID of 0 marks a cell
    // without a building.
    std::set<int> ids;
    for (int dx = -radius; dx < radius; ++dx) {
        for (int dy = -radius; dy < radius; ++dy) {
            if (const int id = grid.at(center + Cell{dx, dy}))
                ids.insert(id);
        }
    }
    for (const int id : ids) {
        if (const auto building = _playground.getBuildingByObjectID(id))
            hit(building, spell.damage());
    }
}

void BattleMapTouchController::affectTroops(const Spell& spell, Location hitLocation) {
    // Healing is measured from the point this hit strayed to, but boosts from the spell's own
    // center, so the boosted area stays put between hits. It is widened by the random radius: 1.5
    // and a radius of 4 reach 5.5.
    const Location center = _playground.geometry().locationAt(spell.center);
    const auto radius = static_cast<float>(spell.radius());
    for (const Map::CharacterInfoPtr& record : livingTroops()) {
        const std::shared_ptr<Core::Entity>& troop = record->entity();
        if (spell.damage() < 0 && isWithin(record->location(), hitLocation, radius))
            hit(troop, spell.damage());
        if (!spell.boosts())
            continue;

        const int troopId = troop->property(ENTITY_PROPERTY_OBJECT_ID);
        // Each hit checks the boosts afresh. A troop that has walked out loses this spell's hold,
        // and one already held is left alone, because emplace succeeds only the first time for a
        // spell ID. A second spell on the same troop does succeed and overwrites the boost with
        // its own values.
        if (!isWithin(record->location(), center, spell.randomRadius() + radius))
            removeSpellEffect(troopId, spell.id);
        else if (_spellTargets[troopId].emplace(spell.id, troop).second)
            setSpellEffect(spell.speedBoost(), spell.damageBoost(), /*first=*/true, troop);
    }
}

// Does nothing for a troop that the spell does not hold, so callers need not check first.
void BattleMapTouchController::removeSpellEffect(int troopId, int spellId) {
    const auto target = _spellTargets.find(troopId);
    if (target == _spellTargets.end())
        return;
    // While another spell holds the troop, it keeps the boost that it has.
    const auto boost = target->second.extract(spellId);
    if (!boost || !target->second.empty())
        return;
    engine::log::debug("Remove Spell id:", spellId, " on entity id: ", troopId);
    // The extracted node owns its entry, so the weak pointer in it can still be used after the
    // troop's map is erased.
    _spellTargets.erase(target);
    setSpellEffect(/*speedBoost=*/0, /*damageMultiplier=*/1, /*first=*/false, boost.mapped());
}

void BattleMapTouchController::checkNobodyLeft(int spellId) {
    // The iterator moves on before the call, since removeSpellEffect may erase the entry it
    // pointed to.
    for (auto target = _spellTargets.begin(); target != _spellTargets.end();)
        removeSpellEffect((target++)->first, spellId);

    Battle::BattleManager& battle = *Battle::BattleManager::sharedInstance();
    // For a spell the player cast, this takes back the one that recordPlacement added. If it was
    // the only unit counted, 1 drops to 0 and the notice goes out; with troops still counted, it
    // does not.
    battle.setPlacedCount(battle.placedCount() - 1);
    if (battle.placedCount() <= 0) {
        engine::log::debug("Tell UI Nobody Left");
        GameScene::currentScene()->sendMessage(Battle::NOTIFY_BATTLE_SCENENOBODY, Core::Delivery::Deferred);
    }
}

}  // namespace kro::Game::Playground
