/*
 * Plays the village screen through taps, drags and buttons, and checks which buildings are
 * selected, where they stand and which villagers carry tasks. A test prepares a player in a
 * callback, acts on grid cells that are turned into screen points, and reads the outcome from the
 * playground layer of the current scene. A drag shows its new cell at once, but the model takes it
 * over only when the building is dropped, so several tests compare the two. Those that end with a
 * restart check that the result was stored and not merely shown.
 */
#include "Components/ComponentNames.h"
#include "Engine/Graphics/SpriteFrameCache.h"
#include "Engine/Nodes/MenuItem.h"
#include "Engine/Nodes/Sprite.h"
#include "KroFramework/Core/Entity.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UIBridge/UINames.h"
#include "Tests/Support/GameDriver.h"

namespace kro::Testing {
namespace {

using namespace Game;
using namespace Game::Components;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

/// The ground behind the village's centre is cleared for these, where no HUD covers it.
class PlaygroundScenario : public Scenario {
protected:
    // Looked up at each call instead of being kept, so a test can go on using it after
    // game.restart(). Both lookups are dereferenced unchecked: start() has to come first.
    static GameScene& scene() { return *GameScene::currentScene(); }
    static PlaygroundLayer& playground() { return *scene().playground(); }

    void start(const Server::LocalServer::Setup& setup) {
        // Obstacles go and stores are filled before the test's own setup runs, so the setup has
        // the last word. The producer test relies on this when it sets gold to 0.
        game.start([setup](Server::PlayerEditor& player) { setup(player.removeObstacles().fillStores()); });
    }

    engine::Point at(Cell cell) const { return game.positionOfCell(cell.toPoint()); }
    void tap(Cell cell) { game.tap(at(cell)); }
    void drag(Cell from, Cell to) { game.drag(at(from), at(to)); }

    void order(const std::string& name, Cell cell) {
        // The shop's message leaves the new building selected at a place of the game's choosing.
        // The drag therefore starts from wherever the selection stands, and at(0) throws if the
        // order selected nothing.
        scene().sendMessage(UI::MESSAGE_DIALOG_SHOPDLG_ITEM, {{UI::PARAMETER_SHOPITEMNAME, name}});
        drag(selection().at(0), cell);
    }

    /// Taps a button of the home screen's bar of actions, once the bar has come to rest.
    void act(std::string_view action) { game.advance(500ms).tapButton(action); }

    /// Taps the tick or the cross over the building that is being placed.
    void answerPlacement(bool confirmed) {
        // The tick and the cross share one handler name, so whichever is found serves only to
        // reach their common parent. There the tag tells them apart: 0 confirms and 1 cancels.
        const engine::MenuItem* either = game.findButton("doAction");
        ASSERT_NE(either, nullptr);
        game.tap(*either->getParent()->getChildByTag(confirmed ? 0 : 1));
        game.frames(2);
    }

    // Gives cells in the order in which the layer holds its selection. Tests that use ElementsAre
    // on it check that order too.
    static std::vector<Cell> selection() {
        std::vector<Cell> cells;
        for (const auto& building : playground().selectedBuildings())
            cells.push_back(building->cell());
        return cells;
    }

    static std::vector<Cell> placesOf(const std::string& name) {
        std::vector<Cell> cells;
        for (const auto& building : playground().buildings()) {
            if (building->entity()->property(ENTITY_PROPERTY_NAME) == name)
                cells.push_back(building->cell());
        }
        return cells;
    }

    static std::vector<int> tasksOnOffer() {
        std::vector<int> ids;
        for (const auto& worker : playground().workers()) {
            // A villager without a task yields no positive id and is left out, so the result has
            // one entry for each villager who carries a task.
            if (const int id = worker->entity()->property(ENTITY_PROPERTY_TASK_ID); id > 0)
                ids.push_back(id);
        }
        return ids;
    }
};

TEST_F(PlaygroundScenario, ABuildingIsSelectedDraggedRefusedOnATakenPlaceAndDropped) {
    start([](auto& player) {
        player.addBuilding("Mortar", 0, 44, 40);
        player.addBuilding("Laboratory", 0, 40, 44);
    });
    drag({43, 39}, {43, 40});
    EXPECT_THAT(selection(), IsEmpty()) << "a drag from an unselected building pans";
    game.advance(1s);
    tap({43, 39});
    EXPECT_THAT(selection(), ElementsAre(Cell{44, 40}));
    game.screenshot("playground-selected");

    // The finger moves by (-4, +4), and so does the building: from 44,40 to 40,44, where the
    // laboratory stands. The selection reports this cell although the model still has x at 44.
    drag({43, 39}, {39, 43});
    EXPECT_THAT(selection(), ElementsAre(Cell{40, 44}));
    EXPECT_EQ(game.building("Mortar").info().position().x(), 44);
    game.screenshot("playground-refused");
    // A tap on open ground ends the selection. As the mortar cannot stay on the laboratory's
    // place, it goes back to 44,40.
    tap({36, 36});
    EXPECT_THAT(selection(), IsEmpty());
    EXPECT_THAT(placesOf("Mortar"), ElementsAre(Cell{44, 40}));

    // Its own old cells are free to it.
    tap({43, 39});
    // The shift is (-2, -1), which takes 44,40 to 42,39. The new ground overlaps the old, so this
    // fails if a building counts as an obstacle to itself.
    drag({43, 39}, {41, 38});
    EXPECT_THAT(selection(), ElementsAre(Cell{42, 39}));
    game.advance(1s).screenshot("playground-dropped");
    tap({41, 38});
    EXPECT_THAT(selection(), IsEmpty());

    game.restart();
    EXPECT_THAT(placesOf("Mortar"), ElementsAre(Cell{42, 39}));
}

TEST_F(PlaygroundScenario, AWallLineIsLaidSelectedAndRotated) {
    start([](auto& player) { player.level("Town Hall", 2); });
    order("Wall", {40, 41});
    answerPlacement(true);
    // Confirming one wall brings up the next, already selected. Moving this one to 41,41 sets the
    // direction: from x 40 to 41, so the following wall is offered at x 42.
    drag(selection().at(0), {41, 41});
    answerPlacement(true);
    EXPECT_THAT(selection(), ElementsAre(Cell{42, 41})) << "the next wall goes on the same way";
    game.screenshot("playground-next-wall");
    answerPlacement(true);
    // The third tick has brought up a fourth wall. The cross turns it down, which leaves three.
    answerPlacement(false);
    EXPECT_THAT(placesOf("Wall"), UnorderedElementsAre(Cell{40, 41}, Cell{41, 41}, Cell{42, 41}));

    tap({42, 41});
    act("OnBtnSelectWall");
    EXPECT_THAT(selection(), ElementsAre(Cell{40, 41}, Cell{41, 41}, Cell{42, 41}));
    game.frames(5).screenshot("playground-wall-line");
    act("OnBtnRotation");
    game.frames(5).screenshot("playground-wall-rotated");
    tap({36, 36});

    game.restart();
    // The line turned about its middle: 41,41 stays, and the ends that lay at x 40 and 42 now lie
    // at y 40 and 42.
    EXPECT_THAT(placesOf("Wall"), UnorderedElementsAre(Cell{41, 40}, Cell{41, 41}, Cell{41, 42}));
}

TEST_F(PlaygroundScenario, ALineThatWasTurnedOverABuildingCannotBeDroppedOnIt) {
    start([](auto& player) {
        for (const int x : {40, 41, 42})
            player.addBuilding("Wall", 0, x, 41);
        player.addBuilding("Mortar", 0, 42, 40);
    });
    tap({41, 41});
    act("OnBtnSelectWall");
    // One turn sets the line along y, as the test above shows, and after an odd number of turns it
    // stands that way again, over the mortar. The tap on open ground must then bring back the
    // stored line.
    for (int turn = 0; turn < 3; ++turn)
        act("OnBtnRotation");
    tap({36, 36});
    EXPECT_THAT(placesOf("Wall"), UnorderedElementsAre(Cell{40, 41}, Cell{41, 41}, Cell{42, 41}));
}

TEST_F(PlaygroundScenario, ANewBuildingNeedsFreeGroundAndGetsABuilder) {
    start([](auto& player) {
        player.level("Town Hall", 2);
        player.addBuilding("Laboratory", 0, 40, 44);
    });
    // Counted before the order, so that cancelling can be shown to leave no building behind.
    const std::size_t buildings = playground().buildings().size();
    order("Archer Tower", {40, 44});
    // On the laboratory's place the tick buys nothing, and the placement stays open. That is why
    // the cross is still there to be tapped.
    answerPlacement(true);
    EXPECT_EQ(game.model().localUser()->BuildingsNum("Archer Tower"), 0);
    answerPlacement(false);
    EXPECT_EQ(playground().buildings().size(), buildings);

    order("Archer Tower", {44, 40});
    game.screenshot("playground-new-building");
    answerPlacement(true);
    EXPECT_THAT(selection(), ElementsAre(Cell{44, 40}));
    EXPECT_EQ(playground().selectedBuildings().at(0)->status(), Model::BuildingStatus::Constructing);
    EXPECT_THAT(game.model().localUser()->workingWorkerBuildings(), testing::SizeIs(1));
    game.advance(3s).screenshot("playground-building-site");

    game.restart();
    EXPECT_THAT(placesOf("Archer Tower"), ElementsAre(Cell{44, 40}));
}

TEST_F(PlaygroundScenario, ATapCollectsFromAFullProducerAndSelectsAnEmptyOne) {
    start([](auto& player) { player.gold(0).produced("Gold Mine", 100); });
    game.advance(1s).tapBuilding("Gold Mine");
    EXPECT_THAT(selection(), IsEmpty());
    // At least 100 and not exactly 100, because the mine may go on producing while the test runs.
    EXPECT_GE(game.model().localUser()->resourceStorageAvailable(Model::ResourceType::Gold), 100);
    game.tapBuilding("Gold Mine");
    EXPECT_THAT(selection(), testing::SizeIs(1));
}

TEST_F(PlaygroundScenario, TheArmyStandsInItsCampsAndEachTaskHasAVillagerOfItsOwn) {
    start([](auto& player) { player.develop(2).troops("Archer", 7); });
    EXPECT_THAT(playground().getCharacters(Model::CharacterType::Archer), testing::SizeIs(7));

    playground().pushDecreeToTasker(1, false);
    playground().pushDecreeToTasker(2, false);
    // Task 1 is announced as complete to the villager who already carries it. A second villager
    // for the same id would show up as a repeated 1 in the list.
    playground().pushCompleteToTasker(1);
    EXPECT_THAT(tasksOnOffer(), UnorderedElementsAre(1, 2));
    playground().hideShowOfTasker(1);
    playground().pushDecreeToTasker(3, false);
    EXPECT_THAT(tasksOnOffer(), UnorderedElementsAre(2, 3));
    game.advance(3s).screenshot("playground-army");
}

TEST_F(PlaygroundScenario, ATaskMarkerRisesOnceOverItsVillagerWhateverItSaysAndComesDownWithIt) {
    start([](auto& player) { player.develop(2); });
    playground().pushDecreeToTasker(5001, false);
    const auto villager = std::ranges::find(playground().workers(), 5001, [](const auto& worker) {
        return worker->entity()->property(ENTITY_PROPERTY_TASK_ID);
    });
    ASSERT_NE(villager, playground().workers().end());
    // The marker belongs to an entity of its own, hung as the first child under the villager's
    // "hanger". A cast to a reference throws if that child is of another type, so a changed layout
    // fails here.
    const Core::Entity& overlay =
        dynamic_cast<const Core::Entity&>(*(*villager)->entity()->getObject("hanger")->getChildren().at(0));
    const engine::Node& marker = *overlay.getObject("buttons");
    const auto& image =
        dynamic_cast<const engine::Sprite&>(*overlay.getObject<engine::MenuItem>("collectButton")->getNormalImage());
    const auto shows = [&](const char* frame) {
        return image.getDisplayFrame() == engine::SpriteFrameCache::shared().find(frame);
    };
    // The first decree has already lifted the marker by 35, so its resting height is worked out
    // backwards. Completing the task must leave it at rest + 35; a second lift would give rest +
    // 70.
    const float rest = marker.getPosition().y - 35;

    EXPECT_TRUE(marker.isVisible());
    EXPECT_TRUE(shows("ui/ui_3/cungu_01"));
    playground().pushCompleteToTasker(5001);
    EXPECT_FLOAT_EQ(marker.getPosition().y, rest + 35);
    EXPECT_TRUE(shows("ui/ui_3/cungu_03"));

    // The marker is told to hide three times, twice through the layer and once by message. It may
    // come down by 35 only once, or it would end below its rest.
    playground().hideShowOfTasker(5001);
    playground().hideShowOfTasker(5001);
    (*villager)->entity()->sendMessage(NOTIRICATION_CHARACTER_TASK_BUTTON_HIDE);
    EXPECT_FALSE(marker.isVisible());
    EXPECT_FLOAT_EQ(marker.getPosition().y, rest);
    game.advance(1s);
}

}  // namespace
}  // namespace kro::Testing
