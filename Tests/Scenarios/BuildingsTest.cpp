/*
 * Plays buildings through their life in a running game: construction, upgrade, cancel, collection,
 * joining walls, clearing obstacles, training troops and recovering from damage. A test starts the
 * game with a prepared player, acts by taps, a shop message or direct model calls, lets game time
 * pass, and then checks properties, sprite frames and overlay nodes. Entity references are taken
 * after the start and reused across those steps. The prepared levels and amounts and the durations
 * belong together, so changing one can shift what is visible at a given moment.
 */
#include "Components/Common/GameComponent.h"
#include "Engine/Graphics/SpriteFrameCache.h"
#include "Engine/Nodes/MenuItem.h"
#include "Engine/Nodes/Sprite.h"
#include "Engine/Nodes/TextHolder.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UIBridge/UINames.h"
#include "Tests/Support/GameDriver.h"

namespace kro::Testing {
namespace {

using namespace Game;
using namespace Game::Components;
using namespace std::chrono_literals;
using Model::BuildingStatus;

class BuildingScenario : public Scenario {
protected:
    void start(const Server::LocalServer::Setup& setup) {
        // The test's own setup runs last, so it can override the defaults: gold(0) applies after
        // the stores were filled, and obstacles added there are the only ones on the map.
        game.start([setup](Server::PlayerEditor& player) { setup(player.removeObstacles().fillStores()); });
    }

    engine::Point at(Cell cell) const { return game.positionOfCell(cell.toPoint()); }

    /// Buys a building, drags it to the cell and taps its confirm button.
    void build(const std::string& name, Cell cell) {
        // Sending the message starts the purchase without opening the shop. The drag then begins
        // wherever the game has put the new building, which is read from the current selection.
        GameScene::currentScene()->sendMessage(UI::MESSAGE_DIALOG_SHOPDLG_ITEM, {{UI::PARAMETER_SHOPITEMNAME, name}});
        game.drag(at(currentPlayground()->selectedBuildings().at(0)->cell()), at(cell)).screenshot("building-placed");
        // The confirm button is reached by position in the tree, as the child with tag 0 beside
        // doAction, so a change to those tags breaks each test that builds something.
        game.tap(*game.findButton("doAction")->getParent()->getChildByTag(0));
    }

    // Give the frame without its folder: "cannon_1" is looked up as "building/cannon_1". The
    // sprite is dereferenced unchecked, so the entity must have a node of that name.
    static bool shows(const Core::Entity& entity, std::string_view node, const std::string& frame) {
        return entity.getObject<engine::Sprite>(node)->getDisplayFrame() ==
               engine::SpriteFrameCache::shared().find("building/" + frame);
    }

    // The overlay is taken to be the first child that is itself an entity. Having no overlay
    // throws, which keeps that case apart from an overlay whose node is merely hidden.
    static engine::Node& overlayNode(const Core::Entity& owner, std::string_view name) {
        for (const auto& child : owner.getChildren()) {
            if (const auto* overlay = dynamic_cast<Core::Entity*>(child.get()))
                return *overlay->getObject(name);
        }
        throw std::runtime_error("there is no overlay");
    }

    // An empty cell gives false instead of dereferencing nothing, so a wall that went elsewhere
    // fails the check and the test goes on.
    static bool wallShows(Cell cell, const std::string& frame) {
        const auto wall = currentPlayground()->getBuildingEntityInBlock(cell, BuildingModel::Buildings);
        return wall && shows(*wall->entity(), "mainBuilding", frame);
    }

    // A worker counts when it has a positive object ID, is visible and stands nearer than 130 to
    // the centre of the site. One exactly 130 away does not count.
    static bool someoneWorksAt(const Core::Entity& site) {
        constexpr float kArmsReach = 130;
        return std::ranges::any_of(currentPlayground()->workers(), [&](const Map::EntityInfoPtr& worker) {
            return worker->entity()->property(ENTITY_PROPERTY_OBJECT_ID) > 0 && worker->entity()->isVisible() &&
                   distance(worker->entity()->getPosition(), site.property(ENTITY_PROPERTY_CENTER)) < kArmsReach;
        });
    }
};

TEST_F(BuildingScenario, ABuildingIsBuiltAndUpgradedAndACancelUndoesTheUpgrade) {
    start([](auto& player) { player.level("Town Hall", 2); });
    build("Cannon", {44, 44});
    const Core::Entity& cannon = game.entity("Cannon");
    EXPECT_EQ(cannon.property(ENTITY_PROPERTY_BUILDING_STATUS), BuildingStatus::Constructing);
    EXPECT_FALSE(cannon.property(ENTITY_PROPERTY_CAN_WORK));

    game.advance(9s).screenshot("building-site");
    EXPECT_TRUE(someoneWorksAt(cannon));
    EXPECT_TRUE(overlayNode(cannon, "bar").isShown());
    // A scale of 0.6 after 9 s fits a building time of about 15 s, so the 8 s that follow pass its
    // end. The tolerance accepts 0.45 to 0.75.
    EXPECT_NEAR(overlayNode(cannon, "bar").getScaleX(), 0.6, 0.15);

    game.advance(8s, 100ms).screenshot("building-ready");
    EXPECT_TRUE(cannon.property(ENTITY_PROPERTY_CAN_WORK));
    EXPECT_FALSE(overlayNode(cannon, "bar").isShown());

    // The model is addressed by object ID while the checks go on using the same entity reference,
    // so the entity has to survive construction, cancel and upgrade without being replaced.
    const int id = cannon.property(ENTITY_PROPERTY_OBJECT_ID);
    ASSERT_TRUE(game.model().Upgrade(id));
    game.advance(2s, 100ms);
    EXPECT_TRUE(cannon.getObject("scaffold")->isShown());
    ASSERT_TRUE(game.model().Cancel(id));
    game.advance(1s, 100ms);
    EXPECT_FALSE(cannon.getObject("scaffold")->isShown());
    EXPECT_TRUE(shows(cannon, "mainBuilding", "cannon_1"));

    // Upgrading again shows that the cancel left the cannon ready for another job, and this time
    // the job runs to its end and changes the frame.
    ASSERT_TRUE(game.model().Upgrade(id));
    game.advance(33s, 250ms);
    EXPECT_TRUE(shows(cannon, "mainBuilding", "cannon_2"));
}

TEST_F(BuildingScenario, ACancelledConstructionLeavesTheMapAndFreesItsBuilder) {
    start([](auto& player) { player.level("Town Hall", 2); });
    // Counted before the purchase, so the comparison after the cancel holds however many buildings
    // the village starts with.
    const std::size_t buildings = currentPlayground()->buildings().size();
    build("Cannon", {44, 44});
    ASSERT_TRUE(game.advance(2s, 100ms).model().Cancel(game.building("Cannon").id()));
    game.advance(1s, 100ms);
    EXPECT_EQ(currentPlayground()->buildings().size(), buildings);
    EXPECT_THAT(game.model().localUser()->workingWorkerBuildings(), testing::IsEmpty());
}

TEST_F(BuildingScenario, AMineShowsItsButtonAgainAfterEachCollection) {
    start([](auto& player) { player.gold(0).produced("Gold Mine", 800).produced("Elixir Pump", 800); });
    const Core::Entity& mine = game.advance(3s, 100ms).screenshot("building-collect").entity("Gold Mine");
    EXPECT_TRUE(shows(mine, "load", "gold_mine_1_load_3"));
    const engine::Node& button = overlayNode(mine, "collectButton");
    ASSERT_TRUE(button.isShown());

    game.tap(button).advance(400ms).screenshot("building-collected").advance(1s, 100ms);
    // A lower bound, because the mine may add a little to the 800 while time passes.
    EXPECT_GE(game.model().localUser()->resourceStorageAvailable(Model::ResourceType::Gold), 800);
    EXPECT_TRUE(shows(mine, "load", "gold_mine_1_load_1"));
    EXPECT_FALSE(button.isShown());
    // Waits on the node found at the start, so the overlay must outlive the collection. With an
    // empty mine the button has to come back by production alone.
    game.runUntil([&] { return button.isShown(); }, 60s, 500ms);
}

TEST_F(BuildingScenario, WallsJoinAfterAnUpgradeARotationAndAMove) {
    int middle = 0;
    start([&](auto& player) {
        player.level("Town Hall", 2).addBuilding("Wall", 0, 42, 42);
        // The ID is stored by the setup callback, which must have run before start returns, since
        // the upgrade below uses it.
        middle = player.addBuilding("Wall", 0, 43, 42);
        player.addBuilding("Wall", 0, 44, 42);
    });
    game.frames(2);
    // The expected frames follow one pattern: joins is 1 with a wall at x - 1, 2 with a wall at y
    // - 1, and 0 with neither. The wall at 42 has a neighbour on its far side only and shows 0,
    // while the one at 43 shows 1.
    EXPECT_TRUE(wallShows({42, 42}, "wall_1_joins_0"));
    EXPECT_TRUE(wallShows({43, 42}, "wall_1_joins_1"));

    ASSERT_TRUE(game.model().Upgrade(middle));
    game.advance(2s, 100ms).screenshot("wall-upgraded");
    EXPECT_TRUE(wallShows({43, 42}, "wall_2_joins_1"));

    game.tap(at({43, 42}));
    // Selecting the whole row before rotating turns it about the tapped middle wall: the ends move
    // from x 42 and 44 to y 41 and 43, and the middle stays. The tap at {39, 41} then ends the
    // selection.
    game.advance(500ms).tapButton("OnBtnSelectWall").advance(500ms).tapButton("OnBtnRotation");
    game.frames(2).tap(at({39, 41})).screenshot("wall-rotated");
    EXPECT_TRUE(wallShows({43, 41}, "wall_1_joins_0"));
    EXPECT_TRUE(wallShows({43, 42}, "wall_2_joins_2"));
    EXPECT_TRUE(wallShows({43, 43}, "wall_1_joins_2"));

    // A fresh tap picks up the middle wall alone. At {44, 41} it has the wall at {43, 41} on its x
    // - 1 side and shows 1, while {43, 43} loses its neighbour at y - 1 and falls back to 0.
    game.tap(at({43, 42})).drag(at({43, 42}), at({44, 41})).frames(2).screenshot("wall-moved");
    EXPECT_TRUE(wallShows({44, 41}, "wall_2_joins_1"));
    EXPECT_TRUE(wallShows({43, 43}, "wall_1_joins_0"));
}

TEST_F(BuildingScenario, ObstaclesAreClearedOneAtATimeAlsoAcrossAReload) {
    start([](auto& player) {
        player.addObstacle("tree_2_01", 44, 44, /*gems=*/3);
        player.addObstacle("tree_2_01", 44, 41);
    });
    // Asks the current playground on every call, because the restart below may replace the one
    // seen before.
    const auto obstacles = [] { return currentPlayground()->getBuildingsByModel(BuildingModel::Obstacles); };
    game.tap(at({44, 44}));
    ASSERT_TRUE(game.model().Remove(currentPlayground()->selectedBuildings().at(0)->objectId()));
    game.advance(7s, 100ms).screenshot("obstacle-clearing");
    game.runUntil([&] { return obstacles().size() == 1; }, 10s, 100ms).frames(10).screenshot("obstacle-cleared");
    EXPECT_TRUE(game.showsText("Gems found: 3"));

    ASSERT_TRUE(game.model().Remove(obstacles().at(0)->objectId()));
    // The second clearing is requested before the restart and awaited after it, so its progress
    // has to survive the reload.
    game.settle().restart().runUntil([&] { return obstacles().empty(); }, 20s, 250ms);
}

TEST_F(BuildingScenario, ABarrackShowsItsTipUntilItTrainsAndSendsTheTroopToACamp) {
    start([](auto& player) { player.addBuilding("Barrack", 0, 44, 44); });
    const Core::Entity& barrack = game.advance(1s, 100ms).screenshot("barrack-idle").entity("Barrack");
    const Core::Entity& camp = game.entity("Troop Housing");
    // Remembered before training, so any drop in the free space shows that the troop has reached
    // the camp.
    const int room = camp.property(ENTITY_PROPERTY_TROOP_HOUSING_REMAIN_SPACE);
    EXPECT_TRUE(overlayNode(barrack, "tipName").isShown());

    ASSERT_TRUE(game.model().CreateWeapon(game.building("Barrack").id(), Model::CharacterType::Barbarian, 1));
    game.advance(1500ms, 100ms).screenshot("barrack-training");
    EXPECT_FALSE(overlayNode(barrack, "tipName").isShown());
    EXPECT_TRUE(overlayNode(barrack, "icon").isShown());

    game.runUntil([&] { return camp.property(ENTITY_PROPERTY_TROOP_HOUSING_REMAIN_SPACE) < room; }, 60s, 250ms);
    game.advance(2s, 100ms);
    EXPECT_TRUE(overlayNode(barrack, "tipName").isShown());
}

TEST_F(BuildingScenario, ABarrackWhoseTroopsHaveNoRoomCallsForAttentionButNotWhileSelected) {
    start([](auto& player) {
        player.addBuilding("Barrack", 0, 44, 44);
        player.troops("Barbarian", 24);
    });
    const Core::Entity& barrack = game.entity("Barrack");
    ASSERT_TRUE(game.model().CreateWeapon(game.building("Barrack").id(), Model::CharacterType::Barbarian, 1));
    game.advance(6s, 100ms).screenshot("barrack-full");
    // Looks the node up anew on each call, and the reference cast throws if tipName is not a text
    // node.
    const auto tip = [&] { return dynamic_cast<engine::TextHolder&>(overlayNode(barrack, "tipName")).getString(); };
    EXPECT_TRUE(overlayNode(barrack, "tipName").isShown());
    EXPECT_EQ(tip(), "!!!");

    game.tapBuilding("Barrack").advance(1s, 100ms);
    EXPECT_FALSE(overlayNode(barrack, "tipName").isShown());
    // A tap away from the barrack deselects it, which has to bring the warning back.
    game.tap(at({60, 60})).advance(1s, 100ms);
    EXPECT_TRUE(overlayNode(barrack, "tipName").isShown());
    EXPECT_EQ(tip(), "!!!");
}

TEST_F(BuildingScenario, ADamagedBuildingLiesInRuinsUntilAFifthAndOnlyABarrackKeepsItsOverlayOnceWhole) {
    start([](auto& player) {
        player.gold(0).addBuilding("Barrack", 0, 44, 44);
        player.health("Gold Mine", 10).health("Barrack", 10);
    });
    const Core::Entity& mine = game.entity("Gold Mine");
    const Core::Entity& barrack = game.entity("Barrack");
    const auto hasOverlay = [](const Core::Entity& owner) {
        return std::ranges::any_of(owner.getChildren(),
                                   [](const auto& child) { return dynamic_cast<Core::Entity*>(child.get()); });
    };

    game.advance(1s, 100ms).screenshot("building-recovering");
    EXPECT_EQ(mine.property(ENTITY_PROPERTY_BUILDING_STATUS), BuildingStatus::Destroyed);
    EXPECT_TRUE(mine.property(ENTITY_PROPERTY_BUILDING_IS_RECOVERING));
    EXPECT_TRUE(overlayNode(mine, "progressGroup").isShown());
    EXPECT_FALSE(overlayNode(barrack, "tipName").isShown());

    game.advance(2s, 100ms);
    // The ruins end while recovery still runs: the bar is near 0.25, already past the fifth where
    // the status changes to Normal.
    EXPECT_EQ(mine.property(ENTITY_PROPERTY_BUILDING_STATUS), BuildingStatus::Normal);
    EXPECT_NEAR(overlayNode(mine, "bar").getScaleX(), 0.25, 0.06);

    // The mine's overlay is removed altogether, so overlayNode would throw here and the children
    // are searched instead. The barrack keeps its overlay, because the idle tip lives there too.
    game.runUntil([&] { return !hasOverlay(mine); }, 30s, 100ms).frames(2);
    EXPECT_FALSE(mine.property(ENTITY_PROPERTY_BUILDING_IS_RECOVERING));
    EXPECT_EQ(mine.property(ENTITY_PROPERTY_BUILDING_STATUS), BuildingStatus::Normal);
    EXPECT_FALSE(barrack.property(ENTITY_PROPERTY_BUILDING_IS_RECOVERING));
    EXPECT_FALSE(overlayNode(barrack, "progressGroup").isShown());
    EXPECT_TRUE(overlayNode(barrack, "tipName").isShown());
}

}  // namespace
}  // namespace kro::Testing
