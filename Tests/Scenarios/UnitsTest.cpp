/*
 * Puts troops, builders, traps and defences on a running village map and checks how they behave
 * over time and in answer to messages. A test starts the game with a prepared village, gives
 * orders through the model or sends messages to entities, lets game time pass and reads properties
 * back. The fixture's helpers reach entities through the current playground, so they work only
 * after the game has started. Fighting troops also carry a component that counts the blows and
 * deaths announced to them.
 */
#include "Components/Combat/CombatRules.h"
#include "Components/Units/Worker.h"
#include "Model/Config/BuildingConfigElement.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Tests/Support/GameDriver.h"

namespace kro::Testing {
namespace {

using namespace Game;
using namespace Game::Components;
using namespace std::chrono_literals;
using Model::CharacterStatus;
using EntityPtr = std::shared_ptr<Core::Entity>;

/// Counts what its entity hears.
class Witness : public Core::Component {
public:
    int blows = 0;
    int deaths = 0;

protected:
    // The handlers exist only from the attachment on, so messages sent to the entity earlier are
    // not counted. A blow is counted on the attacker, when it is asked to strike, and not on the
    // one that is struck.
    void onAttach() override {
        registerMessageHandler(REQUEST_ENTITY_PERFORM_ATTACK, [this] { ++blows; });
        registerMessageHandler(NOTIFICATION_ENTITY_DIE, [this] { ++deaths; });
    }
};

// Nothing reads this object; constructing it is what makes the component available under the name
// that fighter() passes to addComponent.
const Utilities::Creatable<Witness> kWitness{"witness"};

class UnitScenario : public Scenario {
protected:
    // Rounds the unit's position to the nearest map location and looks for it among the blocks the
    // building covers. Both are read anew on each call, so the answer can change because the
    // building moved while the unit stood still.
    static bool standsIn(const Core::Entity& unit, const Core::Entity& building) {
        const Location location = currentPlayground()->geometry().nearestLocation(unit.getPosition());
        const auto& spaces = Map::EntityInfo::of<Map::BuildingInfo>(building)->spaceBlockIndexies();
        return std::ranges::find(spaces, location) != spaces.end();
    }

    // Gives the first worker who is not a girl, or null when none is out. The tests use the null
    // as a sign that the work has not begun or is over, and must wait for a builder before they
    // dereference the result.
    static EntityPtr builder() {
        for (const auto& worker : currentPlayground()->workers()) {
            if (!worker->entity()->property(ENTITY_PROPERTY_WORKER_IS_GIRL))
                return worker->entity();
        }
        return nullptr;
    }

    /// A troop that can fight, though it is at home.
    static EntityPtr fighter(const std::string& name) {
        const EntityPtr troop =
            currentPlayground()->loadEntity(Model::GameModel::sharedInstance()->characterConfigOfName(name)->model());
        // Added before the troop joins the playground, so the witness is there from its first
        // moment on the map.
        for (const char* component : {"attackable", "attacker", "witness"})
            troop->addComponent(component);
        currentPlayground()->addCharacter(troop);
        return troop;
    }

    // Only for entities made by fighter(), since others lack the component and the lookup is
    // dereferenced unchecked.
    static const Witness& witnessOf(const EntityPtr& entity) { return *entity->componentNamed<Witness>("witness"); }
    // Goes through the message that an attack would send. A positive value takes life, a negative
    // one gives it back.
    static void hit(const EntityPtr& entity, int value) {
        entity->sendMessage(NOTIFICATION_ENTITY_BEING_ATTACKED, {{PARAMETER_HIT_VALUE, value}});
    }
};

TEST_F(UnitScenario, ATrainedTroopWalksToItsCampWandersThereAndFollowsIt) {
    game.start([](auto& player) {
        // With the player's own camps gone, the name stands for the one camp added below, and the
        // troop has no other to walk to.
        player.removeObstacles().fillStores().removeBuildings("Troop Housing");
        player.addBuilding("Troop Housing", 0, 44, 44);
        player.addBuilding("Barrack", 0, 38, 46);
    });
    const Core::Entity& camp = game.entity("Troop Housing");
    const auto troops = [] { return currentPlayground()->getCharacters(Model::CharacterType::Barbarian); };
    ASSERT_TRUE(game.model().CreateWeapon(game.building("Barrack").id(), Model::CharacterType::Barbarian, 1));
    game.runUntil([&] { return !troops().empty(); }, 60s, 250ms);
    const EntityPtr troop = troops().front()->entity();
    EXPECT_FALSE(standsIn(*troop, camp));
    game.advance(1s, 100ms).screenshot("troop-walking");
    // Both conditions are needed, because a troop is already inside the camp while it walks its
    // last steps. Only from a standstill does the next change of position count as wandering.
    game.runUntil([&] { return standsIn(*troop, camp) && !troop->property(ENTITY_PROPERTY_MOVING); }, 30s, 100ms);

    const engine::Point first = troop->getPosition();
    game.runUntil([&] { return troop->getPosition() != first; }, 7s, 100ms).screenshot("troop-wandering");

    game.tap(game.positionOfCell({43, 43})).drag(game.positionOfCell({43, 43}), game.positionOfCell({43, 37}));
    // The drag moves the camp six cells at once, and the troop is left standing outside it until
    // it has walked after.
    EXPECT_FALSE(standsIn(*troop, camp));
    game.runUntil([&] { return standsIn(*troop, camp); }, 30s, 100ms).screenshot("troop-followed");
}

TEST_F(UnitScenario, ABuilderWalksOverHammersAndLeavesWhenTheWorkIsDone) {
    int cannon = 0;
    game.start([&](auto& player) {
        cannon = player.removeObstacles().level("Town Hall", 2).fillStores().addBuilding("Cannon", 0, 44, 44);
    });
    ASSERT_TRUE(game.model().Upgrade(cannon));
    game.runUntil([] { return builder() != nullptr; }, 2s);
    // Looks the builder up on every call, so it may only be used while one is out.
    const auto distanceToSite = [&] { return distance(builder()->getPosition(), centerOf(game.entity("Cannon"))); };
    const float fromHome = distanceToSite();

    // Any status from Building onwards counts as having arrived at the site, so the wait does not
    // miss the moment if the status has already moved on.
    game.runUntil(
            [] { return builder()->componentNamed<Worker>("worker")->characterStatus() >= CharacterStatus::Building; },
            15s, 100ms)
        .screenshot("builder-hammering");
    EXPECT_LT(distanceToSite(), fromHome);
    // The builder leaves only when the work is done, which is why the level can be checked right
    // after, raised from 0 to 1.
    game.runUntil([] { return builder() == nullptr; }, 60s, 250ms);
    EXPECT_EQ(game.building("Cannon").level(), 1);
}

TEST_F(UnitScenario, ATroopStrikesInItsRhythmUntilItsTargetDiesOnce) {
    game.start();
    const EntityPtr attacker = fighter("Barbarian");
    const EntityPtr victim = fighter("Giant");
    const auto& attack = *game.model().characterConfigOfName("Barbarian")->attackDetial();
    // Selecting a target already begins the attack, so the request after it is a second begin. If
    // both rhythms ran side by side, the witness would count 6 blows and not 3.
    attacker->sendMessage(NOTIFICATION_ATTACKER_TARGET_SELECTED, {{PARAMETER_TARGET, victim}});
    attacker->sendMessage(REQUEST_ENTITY_BEGIN_ATTACK, {{PARAMETER_TARGET, victim}});
    // The first blow falls after the waiting time and the others one loop apart, at 0, 1 and 2
    // loops past it. Stopping at 2.6 loops stays well clear of both the third blow and the fourth.
    game.advance(GameDriver::Seconds(attack.waitForTime() + 2.6f * attack.loopTime()));
    EXPECT_EQ(witnessOf(attacker).blows, 3) << "a second begin replaces the first";

    const int life = victim->property(ENTITY_PROPERTY_LIFE);
    hit(victim, 10);
    EXPECT_EQ(victim->property(ENTITY_PROPERTY_LIFE), life - 10);
    // Healing stops at full life: from life - 10, a heal of 50 would otherwise end at life + 40.
    hit(victim, -50);
    EXPECT_EQ(victim->property(ENTITY_PROPERTY_LIFE), life);
    hit(victim, life + 1);
    // A hit on the dead must not announce a second death.
    hit(victim, 1);
    EXPECT_FALSE(victim->property(ENTITY_PROPERTY_IS_ALIVE));
    EXPECT_EQ(witnessOf(victim).deaths, 1);

    // Time for further blows, if the attacker had not stopped with the death of its target. The
    // victim has left the playground by now, but the test's own pointer keeps the entity alive.
    game.advance(3s, 100ms);
    EXPECT_EQ(witnessOf(attacker).blows, 3);
    EXPECT_THAT(currentPlayground()->getCharacters(Model::CharacterType::Giant), testing::IsEmpty());
}

TEST_F(UnitScenario, AHitIsTheDamageOfOneLoopWithAHalfAddedAndCutOffSoAHealOf30HealsOnly29) {
    game.start();
    // Adding a half and cutting towards zero rounds a positive value to the nearest, so 28.6 gives
    // 29.1 and then 29. A negative one loses by it: -30 becomes -29.5 and then -29.
    const std::pair<const char*, int> hits[]{{"Healer", -29}, {"Dragon", 158}, {"Giant", 29}, {"Barbarian", 11}};
    for (const auto& [name, hit] : hits)
        EXPECT_EQ(damageOfOneCycle(*fighter(name)), hit) << name;
}

TEST_F(UnitScenario, AStatusThatHoldsNoStatusLeavesTheWalkAsItIs) {
    game.start();
    const EntityPtr troop = fighter("Barbarian");
    troop->setProperty(ENTITY_PROPERTY_CHARACTER_STATUS, CharacterStatus::Walking);
    // Going through the plain name lets values of another type reach the property. The empty one
    // is ignored silently and the int with a warning, so exactly one warning is expected.
    troop->setProperty(Name(ENTITY_PROPERTY_CHARACTER_STATUS), boost::any());
    troop->setProperty(Name(ENTITY_PROPERTY_CHARACTER_STATUS), static_cast<int>(CharacterStatus::Idle));
    EXPECT_EQ(troop->property(ENTITY_PROPERTY_CHARACTER_STATUS), CharacterStatus::Walking);
    EXPECT_THAT(game.takeWarnings(), testing::ElementsAre(testing::HasSubstr("holds int and is ignored")));

    // A value of the right type is still accepted afterwards, so the property was not merely
    // stuck.
    troop->setProperty(ENTITY_PROPERTY_CHARACTER_STATUS, CharacterStatus::Idle);
    EXPECT_EQ(troop->property(ENTITY_PROPERTY_CHARACTER_STATUS), CharacterStatus::Idle);
}

TEST_F(UnitScenario, ABowRunsDryATrapShowsForItsDelayAndATowerIsMannedAsItsLevelSays) {
    game.start([](auto& player) {
        player.removeObstacles();
        player.addBuilding("Bow", 0, 40, 40);
        player.addBuilding("Mine", 0, 46, 36);
        player.addBuilding("Archer Tower", 3, 36, 46);
    });

    Core::Entity& bow = game.entity("Bow");
    // Two bullets for three shots cover the last bullet and a shot without any. The status changes
    // with the shot that brings the count to 0, and the count itself goes on to -1.
    bow.setProperty(ENTITY_PROPERTY_BOW_BULLET, 2);
    std::vector<std::pair<int, Model::BuildingStatus>> shots;
    for (int shot = 0; shot < 3; ++shot) {
        bow.sendMessage(REQUEST_ENTITY_PERFORM_ATTACK);
        shots.emplace_back(bow.property(ENTITY_PROPERTY_BOW_BULLET), bow.property(ENTITY_PROPERTY_BUILDING_STATUS));
    }
    EXPECT_THAT(shots, testing::ElementsAre(testing::Pair(1, Model::BuildingStatus::Normal),
                                            testing::Pair(0, Model::BuildingStatus::UnableAttack),
                                            testing::Pair(-1, Model::BuildingStatus::UnableAttack)));
    // Reloading fills up to the configured ammunition, not to the 2 set above, and lets the bow
    // attack again.
    bow.sendMessage(NOTIFICATION_BOW_RELOAD);
    EXPECT_EQ(bow.property(ENTITY_PROPERTY_BOW_BULLET), game.model().buildingConfigOfName("Bow")->ammoCount());
    EXPECT_EQ(bow.property(ENTITY_PROPERTY_BUILDING_STATUS), Model::BuildingStatus::Normal);

    Core::Entity& mine = game.entity("Mine");
    const float delay = game.model().trapConfigOfName("Mine")->attackDetial()->waitForTime();
    mine.sendMessage(NOTIFICATION_TRAPS_HIDE);
    EXPECT_FALSE(mine.isVisible());
    mine.sendMessage(NOTIFICATION_ATTACKER_TARGET_SELECTED, {{PARAMETER_TARGET, bow.weak_from_this()}});
    game.frames(1);
    EXPECT_TRUE(mine.isVisible());
    // The two steps bracket the delay: 0.1 s before its end the trap still shows, and 0.1 s after
    // it the trap is hidden.
    game.advance(GameDriver::Seconds(delay - 0.1f));
    EXPECT_TRUE(mine.isVisible());
    game.advance(200ms);
    EXPECT_FALSE(mine.isVisible()) << "it hides again once it has gone off";

    Core::Entity& tower = game.entity("Archer Tower");
    // The building node holds other children too, so only those that are entities themselves count
    // as defenders.
    const auto defenders = [&] {
        const auto& standing = tower.getObject("mainBuilding")->getChildren();
        return std::ranges::count_if(standing, [](const auto& node) { return dynamic_cast<Core::Entity*>(&*node); });
    };
    const auto towerConfig = game.model().buildingConfigOfName("Archer Tower");
    // The level has to match the 3 given to addBuilding above, as the number of defenders depends
    // on it.
    const int expected = towerConfig->levelInt(Model::LevelSpecifiedDataType::DefenderCount, 3);
    ASSERT_GT(expected, 1) << "the table has changed; pick a level with several defenders";
    EXPECT_EQ(defenders(), expected);
    // An upgrade takes the defenders off the tower, and the return to Normal must bring back the
    // full number, neither fewer nor doubled.
    tower.setProperty(ENTITY_PROPERTY_BUILDING_STATUS, Model::BuildingStatus::Upgrading);
    EXPECT_EQ(defenders(), 0);
    tower.setProperty(ENTITY_PROPERTY_BUILDING_STATUS, Model::BuildingStatus::Normal);
    EXPECT_EQ(defenders(), expected);
}

}  // namespace
}  // namespace kro::Testing
