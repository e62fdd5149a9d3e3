/*
 * Plays the game as a user would, with touches, taps, back key presses and messages, and then
 * checks the state of the map, camera and dialogs, or the pixels of captured frames. The scenarios
 * share one fixture, whose static accessors reach the current scene and whose helpers perform a
 * pinch or a change of scene. Each scenario starts the game first, since the accessors need a
 * current scene. After an input it usually lets game time pass through advance, frames or runUntil
 * before it looks at the result. Small helpers at the top measure node trees, colour differences
 * and map overlays, and a listening component counts delivered messages.
 */
#include <algorithm>
#include <cstdlib>
#include <set>

#include "Components/ComponentNames.h"
#include "Engine/Application/GLView.h"
#include "Engine/Nodes/MenuItem.h"
#include "KroFramework/Core/Component.h"
#include "KroFramework/Core/ObjectContrainer.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroGraphics/Effects/CEffectsBatchNode.h"
#include "Model/ModelNames.h"
#include "Scene/Battle/BattleNames.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/Layers/BackgroundLayer.h"
#include "Scene/Game/Layers/CloudsLayer.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Home/SelfUILayer.h"
#include "Scene/Game/UIBridge/GuideState.h"
#include "Scene/Game/UIBridge/UIManager.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/Members.h"

namespace kro::Testing {
namespace {

using namespace Game;
using namespace std::chrono_literals;
using engine::Point;

// Counts the root itself plus all its descendants, by recursion: a leaf gives 1, a node with two
// leaves gives 3. The node count at the end relies on the root being included when it subtracts
// whole trees.
std::size_t sizeOfTree(const engine::Node& root) {
    std::size_t size = 1;
    for (const auto& child : root.getChildren())
        size += sizeOfTree(*child);
    return size;
}

constexpr Name kPing = "ping";
/// A task that a villager offers.
constexpr int kFirstTask = 5001;

/// How far apart two colours are, in the channel where they differ most.
int difference(engine::Color4 one, engine::Color4 other) {
    // The channels are subtracted as int, so a negative difference survives until abs. For (10,
    // 20, 30) and (12, 50, 25) the differences are 2, 30 and 5, and the result is 30.
    return std::max({std::abs(one.r - other.r), std::abs(one.g - other.g), std::abs(one.b - other.b)});
}

/// What floats over the buildings and villagers of the map: names, tips, bars and task markers.
std::vector<Core::Entity*> mapOverlays(const GameDriver& game) {
    std::vector<Core::Entity*> overlays;
    // Entities that are hidden now are left out. This matters to callers that hide the overlays
    // for a while and then show every one in the list again: an overlay that was hidden before
    // would otherwise appear. The pointers don't own the entities.
    for (Core::Entity* entity : game.findAll<Core::Entity>())
        if (entity->componentNamed("entityUI") && entity->isShown())
            overlays.push_back(entity);
    return overlays;
}

/// Counts the pings that its entity hears.
class Ear : public Core::Component {
public:
    int heard = 0;

protected:
    // Counting begins when the component is attached, and the count is never reset, so readers
    // compare it before and after a message.
    void onAttach() override {
        registerMessageHandler(kPing, [this] { ++heard; });
    }
};

// Registers the class under the name that the command scenario passes to addComponent, which lets
// an entity be given an Ear by name alone.
const Utilities::Creatable<Ear> kEar{"ear"};

class GameSceneScenario : public Scenario {
protected:
    // These accessors are static so that lambdas without captures, such as the conditions given to
    // runUntil, can call them. Each call asks for the current scene again instead of keeping a
    // reference across a change of scene.
    static GameScene& scene() { return *GameScene::currentScene(); }
    static BackgroundLayer& camera() { return *scene().background(); }
    static PlaygroundLayer& playground() { return *scene().playground(); }

    /// Two fingers on a level line, from one distance to another.
    void pinch(float from, float to) {
        // The fingers move in 40 small steps, symmetrically about a fixed middle, so the gesture
        // changes only the distance between them. From 60 to 700 they start at x = 610 and 670,
        // are 380 apart after step 20 and end at 290 and 990.
        constexpr int kSteps = 40;
        constexpr Point kMiddle{640, 300};
        game.stage.touchDown(kMiddle - Point{from / 2, 0}, 0);
        game.stage.touchDown(kMiddle + Point{from / 2, 0}, 1);
        for (int step = 1; step <= kSteps; ++step) {
            // The cast keeps the division from being done in integers, which would give 0 for
            // every step but the last. At the last step lerp returns exactly the final distance,
            // so the fingers lift where they last moved.
            const Point half{std::lerp(from, to, static_cast<float>(step) / kSteps) / 2, 0};
            game.stage.touchMove(kMiddle - half, 0);
            game.stage.touchMove(kMiddle + half, 1);
        }
        game.stage.touchUp(kMiddle - Point{to / 2, 0}, 0);
        game.stage.touchUp(kMiddle + Point{to / 2, 0}, 1);
    }

    void switchScene(Name request, Core::Parameters parameters = {}) {
        scene().sendMessage(request, std::move(parameters));
        // The clouds must already be up when the message returns. Otherwise the wait below would
        // be satisfied at once, before the change of scene had begun.
        ASSERT_TRUE(scene().clouds()->isVisible());
        game.runUntil([] { return !scene().clouds()->isVisible(); }, 60s, 200ms);
    }
};

TEST_F(GameSceneScenario, VillagersWanderAndEveryoneIsDrawnOnceInMapOrder) {
    game.start().runUntil([] { return playground().workers().size() == 8; }, 60s, 100ms).screenshot("village");

    std::set<Location> places;
    for (const auto& villager : playground().workers())
        places.insert(villager->location());
    // Eight villagers must stand in at least three different places; the set drops repeated
    // locations.
    EXPECT_GT(places.size(), 2u);

    const auto& blocks = playground().renderOrder().renderList();
    // With greater as the order, y must never rise from one block to the next; blocks of equal y
    // may follow each other in any order.
    EXPECT_TRUE(std::ranges::is_sorted(blocks, std::greater(), [](const auto* block) { return block->position().y; }));
    std::vector<Map::EntityInfoPtr> drawn;
    for (const MapBlock* block : blocks)
        drawn.insert(drawn.end(), block->entities().begin(), block->entities().end());
    // The match ignores order but not number: an entity listed in two blocks, or in none, fails it
    // just as an unknown one does.
    EXPECT_THAT(drawn, testing::UnorderedElementsAreArray(playground().entities()));

    // Keeps its own pointer to the entry, so the checks after the removal don't depend on the list
    // of workers still holding it. One frame must be enough to take the entity out of both its
    // block and its parent node.
    const Map::EntityInfoPtr leaving = playground().workers().front();
    leaving->entity()->setScheduledForRemove(true);
    game.frames(1);
    EXPECT_EQ(MapBlock::holding(*leaving), nullptr);
    EXPECT_EQ(leaving->entity()->getParent(), nullptr);
}

// Read back in pixels: where the screen's own parts are opaque the map's overlays change nothing, under its plates they
// hardly show, and around a dialog they are dimmed with the rest of the map.
TEST_F(GameSceneScenario, TheMapsOverlaysLieUnderTheScreenAndUnderTheDimOfADialog) {
    game.start([](auto& player) { player.develop(2); });
    playground().pushDecreeToTasker(kFirstTask, false);
    game.advance(1s).tapBuilding("Town Hall").advance(1s);
    // The villager who offers the task stands where its marker would lie over the shop button.
    const auto villager = std::ranges::find(playground().workers(), kFirstTask, [](const auto& worker) {
        return worker->entity()->property(Components::ENTITY_PROPERTY_TASK_ID);
    });
    ASSERT_NE(villager, playground().workers().end());
    Core::Entity& walker = *(*villager)->entity();
    const engine::Node& marker = *walker.getObject("hanger")->getChildren().at(0);
    const engine::MenuItem* shop = game.findButton("showShopDlg_main");
    ASSERT_NE(shop, nullptr);
    const engine::Node& parent = *walker.getParent();
    const auto putMarker = [&](engine::Point ofMarker, engine::Point onScreen) {
        // Shifts the walker by the gap between the wanted and the present place of the marker's
        // point. Both are converted to the parent's space, because the walker's position is
        // expressed there and the map may be panned or zoomed. If the point is at (300, 200) in
        // that space and should be at (450, 260), the walker moves by (150, 60).
        walker.setPosition(walker.getPosition() + parent.convertToNodeSpace(onScreen) -
                           parent.convertToNodeSpace(marker.convertToWorldSpace(ofMarker)));
    };
    putMarker({}, shop->convertToWorldSpace(shop->getContentSize().center()));
    const std::vector<Core::Entity*> overlays = mapOverlays(game);
    ASSERT_GE(overlays.size(), 3u);

    auto* screen = dynamic_cast<engine::Node*>(scene().uiManager().get());
    // Captures one picture with the chosen parts shown, then makes everything visible again, so
    // each call starts from the same state. The pictures can be compared pixel by pixel because
    // nothing here advances the game between them.
    const auto frame = [&](bool withOverlays, bool withMap, bool withScreen) {
        for (Core::Entity* overlay : overlays)
            overlay->setVisible(withOverlays);
        camera().setVisible(withMap);
        screen->setVisible(withScreen);
        const engine::Image image = game.stage.capture();
        for (Core::Entity* overlay : overlays)
            overlay->setVisible(true);
        camera().setVisible(true);
        screen->setVisible(true);
        return image;
    };

    const engine::Image all = frame(true, true, true);
    const engine::Image bare = frame(false, true, true);
    const engine::Image screenAlone = frame(true, false, true);
    const engine::Image mapAlone = frame(true, true, false);
    const engine::Image mapBare = frame(false, true, false);
    int covered = 0;
    int shownThrough = 0;
    for (std::size_t i = 0; i < all.pixels().size(); ++i) {
        // A pixel that stays the same when the map is hidden belongs to an opaque part of the
        // screen. It counts as covered only if an overlay would alter it with the screen gone.
        // There, adding the overlays to the full picture must change nothing.
        const bool opaque = bare.pixels()[i] == screenAlone.pixels()[i];
        if (opaque && mapAlone.pixels()[i] != mapBare.pixels()[i]) {
            ++covered;
            shownThrough += all.pixels()[i] != bare.pixels()[i];
        }
    }
    // Without a minimum of covered pixels, the zero expected below would also hold if no overlay
    // lay under the screen at all.
    EXPECT_GT(covered, 100) << "the screen hides no overlay";
    EXPECT_EQ(shownThrough, 0);

    // A plate is not quite opaque: within its rim an overlay shows no more than it does through the tube of a meter.
    constexpr float kRim = 4;
    // Where the overlay stands out this much from the map, the share that the plate lets through reads to a few
    // percent.
    constexpr int kClearlySeen = 48;
    constexpr float kMostShownThroughAPlate = 0.2F;
    const engine::Node* plate = memberOf(*game.find<UI::SelfUILayer>(), "spriteWorkers");
    ASSERT_TRUE(plate);
    const auto* bubble = dynamic_cast<const Core::ObjectContrainer&>(marker).getObject("collectButton");
    ASSERT_TRUE(bubble);
    // The bubble's centre is first expressed in the marker's own coordinates, as putMarker
    // expects, so that the bubble and not the marker's origin lands on the plate.
    putMarker(marker.convertToNodeSpace(bubble->convertToWorldSpace(bubble->getContentSize().center())),
              plate->convertToWorldSpace(plate->getContentSize().center()));
    const engine::Image plated = frame(true, true, true);
    const engine::Image platedBare = frame(false, true, true);
    const engine::Image open = frame(true, true, false);
    const engine::Image openBare = frame(false, true, false);
    const engine::Size size = plate->getContentSize();
    // The rim is taken off in the plate's own units before the conversion, so it scales with the
    // plate.
    const engine::Point low = plate->convertToWorldSpace({kRim, kRim});
    const engine::Point high = plate->convertToWorldSpace({size.width - kRim, size.height - kRim});
    const engine::Rect withinRim{low, {high.x - low.x, high.y - low.y}};
    const engine::GLView& view = engine::GLView::shared();
    int underThePlate = 0;
    int throughThePlate = 0;
    for (int y = 0; y < plated.height(); ++y) {
        for (int x = 0; x < plated.width(); ++x) {
            // Takes the centre of the pixel, undoes the view's scale and flips y, since image rows
            // run downwards and world y runs upwards. With a scale of 2 and a design height of
            // 760, row 0 lies at y = 759.75.
            const engine::Point world{(x + 0.5F) / view.getScaleX(),
                                      view.getDesignSize().height - (y + 0.5F) / view.getScaleY()};
            // Measured without the screen, this is the overlay's full contrast against the map,
            // and so the base for the share that the plate lets through.
            const int seen = difference(open.at(x, y), openBare.at(x, y));
            if (!withinRim.contains(world) || seen < kClearlySeen)
                continue;
            ++underThePlate;
            // The limit grows with the contrast: where the overlay differs by 48 the plate may
            // pass 9 but not 10, and where it differs by 200 it may pass 40.
            throughThePlate += difference(plated.at(x, y), platedBare.at(x, y)) > seen * kMostShownThroughAPlate;
        }
    }
    EXPECT_GT(underThePlate, 100) << "no overlay lies under the plate";
    EXPECT_EQ(throughThePlate, 0);

    // Around the settings, whose panel is left out, each pixel of an overlay is as dark as the dim makes the map.
    game.tapButton("showSettingDlg").advance(1s);
    auto* dialog = UI::currentUI()->getCurrentDialog();
    ASSERT_TRUE(dialog);
    engine::Node* panel = memberOf(*dialog, "dialogBG");
    ASSERT_TRUE(panel);
    auto& shade = dynamic_cast<engine::Node&>(*dialog);
    // Hiding the whole dialog gives the undimmed reference. The dialog is then shown again without
    // its panel, leaving only the dim over the map.
    shade.setVisible(false);
    const engine::Image undimmed = frame(true, true, true);
    shade.setVisible(true);
    panel->setVisible(false);
    const engine::Image dimmed = frame(true, true, true);
    const engine::Image dimmedBare = frame(false, true, true);
    panel->setVisible(true);
    constexpr float kDimmedShare = 1 - 100.0F / 255;
    int overlayPixels = 0;
    int brighter = 0;
    for (std::size_t i = 0; i < dimmed.pixels().size(); ++i) {
        const engine::Color4 seen = dimmed.pixels()[i];
        // A pixel that the overlays don't change, even beneath the dim, says nothing about them
        // and is skipped.
        if (seen == dimmedBare.pixels()[i])
            continue;
        ++overlayPixels;
        const engine::Color4 lit = undimmed.pixels()[i];
        // About 0.61 of the brightness may remain, plus 2 levels of tolerance for rounding. A
        // channel of 200 may be at most 123 under the dim; 124 counts as brighter. All three
        // channels must pass.
        const auto darkened = [&](std::uint8_t dim, std::uint8_t full) { return dim <= full * kDimmedShare + 2; };
        brighter += !(darkened(seen.r, lit.r) && darkened(seen.g, lit.g) && darkened(seen.b, lit.b));
    }
    EXPECT_GT(overlayPixels, 100);
    EXPECT_EQ(brighter, 0);
}

TEST_F(GameSceneScenario, PathsOverOpenGroundKeepOnlyTheirEnds) {
    game.start();
    const MapGeometry& map = playground().geometry();
    // The path begins two blocks from the start, and the seven blocks between {22, 20} and {30,
    // 20} are dropped because the way is straight.
    EXPECT_THAT(playground().makePathFromBlockToBlock({20, 20}, {30, 20}),
                testing::ElementsAre(map.centerOf({22, 20}), map.centerOf({30, 20})));

    const Map::BuildingInfoPtr building = playground().buildings().front();
    // A block occupied by a building can't be a goal, so the path is empty. Going to the building
    // as an entity, below, ends on one of the blocks of its surrounding space instead.
    EXPECT_TRUE(playground().makePathFromBlockToBlock({20, 20}, building->locationInSmallBlock()).empty());

    const auto walker = Core::Entity::create();
    walker->setPosition(map.positionOf({20, 20}));
    // Starts as true so that the check fails unless the search itself reports a complete path.
    bool partial = true;
    const auto path =
        playground().makePathFromEntityToBuilding(walker, building->entity(), 0, nullptr, 0, nullptr, &partial);
    ASSERT_FALSE(path.empty());
    EXPECT_FALSE(partial);
    EXPECT_TRUE(std::ranges::any_of(building->spaceBlockIndexies(),
                                    [&](Location place) { return map.centerOf(place) == path.back(); }));
}

TEST_F(GameSceneScenario, TheCameraPansWithInertiaAndZoomsWithinItsLimits) {
    game.start();
    const Point before = camera().getPosition();
    game.stage.drag({500, 300}, {600, 300});
    const Point released = camera().getPosition();
    // While the finger is down the camera follows it one to one. The motion after release must add
    // more than 20 within a second and then stop entirely, hence the exact comparison a second
    // later.
    EXPECT_NEAR(released.x - before.x, 100, 0.01);
    game.advance(1s);
    const Point atRest = camera().getPosition();
    EXPECT_GT(atRest.x, released.x + 20);
    game.advance(1s);
    EXPECT_EQ(camera().getPosition(), atRest);

    pinch(60, 700);
    // Spreading the fingers to over eleven times their distance runs into a hard stop 0.5 beyond
    // the largest zoom. No time has passed since the release, so the scale is still there; within
    // a second it settles back to the limit.
    EXPECT_FLOAT_EQ(camera().getScale(), camera().maxZoom() + 0.5f);
    game.advance(1s);
    EXPECT_NEAR(camera().getScale(), camera().maxZoom(), 0.03);

    pinch(700, 60);
    game.advance(1s).screenshot("village-from-afar");
    EXPECT_FLOAT_EQ(camera().getScale(), camera().minZoom());
    const engine::Rect landscape = camera().getBoundingBox();
    // Even at the smallest zoom the landscape must reach both opposite corners of the screen,
    // leaving no empty border.
    EXPECT_TRUE(landscape.contains({1, 1}) && landscape.contains({1279, 759}));
}

TEST_F(GameSceneScenario, TheCameraScrollsOnRequestUntilItIsStopped) {
    game.start();
    const Point before = camera().getPosition();
    Point reported;
    // Both directions are requested together, and they don't cancel out: one prevails. The
    // callback writes to a local variable, so the scrolling has to be stopped before the scenario
    // ends.
    scene().sendMessage(REQUEST_BEGIN_OFFSET_SCREEN,
                        {{PARAMETER_SCREEN_OFFSET_DIRECTION, kOffsetRight | kOffsetLeft},
                         {PARAMETER_SCREEN_OFFSET_COMPLETION, [&](Point step) { reported += step; }}});
    game.frames(10);
    scene().sendMessage(REQUEST_STOP_OFFSET_SCREEN);
    game.frames(10);
    // Ten frames of scrolling give 60, that is 6 a frame, and the ten frames after the stop add
    // nothing. The reported steps have the opposite sign to the camera's own movement.
    EXPECT_EQ(reported, (Point{-60, 0}));
    EXPECT_NEAR(camera().getPosition().x - before.x, 60, 0.01);
}

TEST_F(GameSceneScenario, ACommandReachesTheObjectItNamesAndAnythingElseReachesTheMap) {
    using namespace Battle;
    using Model::EntityType;
    game.start();
    ASSERT_GE(playground().buildings().size(), 2u);
    Core::Entity& named = *playground().buildings()[0]->entity();
    Core::Entity& other = *playground().buildings()[1]->entity();
    named.addComponent("ear");
    other.addComponent("ear");
    int mapHeard = 0;
    playground().registerMessageHandler(kPing, [&] { ++mapHeard; });
    const int id = named.property(Components::ENTITY_PROPERTY_OBJECT_ID);

    struct Case {
        const char* what;
        std::function<void()> send;
        // How many more pings the named building, the other building and the map must each hear
        // from this one call.
        int named, other, map;
    };
    const Case cases[]{
        {"a trap target",
         [&] {
             // The id is that of a building, yet a trap type finds it, while the obstacle type in
             // the next case doesn't and the command goes to the map.
             scene().sendCommandToObj(
                 kPing, {{PARAMETER_TARGET_OBJECT_ID, id}, {PARAMETER_TARGET_OBJECT_TYPE, EntityType::Trap}});
         },
         1, 0, 0},
        {"an obstacle target",
         [&] {
             scene().sendCommandToObj(
                 kPing, {{PARAMETER_TARGET_OBJECT_ID, id}, {PARAMETER_TARGET_OBJECT_TYPE, EntityType::Obstacle}});
         },
         0, 0, 1},
        {"a target without its type",
         [&] {
             scene().sendCommandToObj(kPing, {{PARAMETER_TARGET_OBJECT_ID, id}});
         },
         0, 0, 1},
        {"an unknown source before a known target",
         [&] {
             // The source is decisive when both are given: as it can't be found, the command goes
             // to the map and doesn't fall back to the known target.
             scene().sendCommandToObj(kPing, {{PARAMETER_SOURCE_OBJECT_ID, 4242},
                                              {PARAMETER_SOURCE_OBJECT_TYPE, EntityType::Character},
                                              {PARAMETER_TARGET_OBJECT_ID, id},
                                              {PARAMETER_TARGET_OBJECT_TYPE, EntityType::Building}});
         },
         0, 0, 1},
        {"a message to a building",
         [&] {
             // Unlike a command, a message to an object is heard by the map as well.
             scene().sendMessageToObj(kPing, {{Model::Data::PARAMETER_ID, id}});
         },
         1, 0, 1},
        {"a message to nobody",
         [&] {
             // An id that matches nothing turns the message into a broadcast, which both buildings
             // and the map hear.
             scene().sendMessageToObj(kPing, {{Model::Data::PARAMETER_ID, 4242}});
         },
         1, 1, 1},
    };
    for (const Case& each : cases) {
        // The counters run on from case to case, so each case is judged by its increase alone.
        const int before[]{named.componentNamed<Ear>("ear")->heard, other.componentNamed<Ear>("ear")->heard, mapHeard};
        each.send();
        EXPECT_EQ(named.componentNamed<Ear>("ear")->heard - before[0], each.named) << each.what;
        EXPECT_EQ(other.componentNamed<Ear>("ear")->heard - before[1], each.other) << each.what;
        EXPECT_EQ(mapHeard - before[2], each.map) << each.what;
    }
}

TEST_F(GameSceneScenario, TheBackKeyAsksBeforeQuittingClosesDialogsFirstAndEndsAVisit) {
    game.start().pressBack().advance(0.5s);
    EXPECT_TRUE(game.showsText("Leave the game?"));
    ASSERT_NE(scene().uiManager()->getCurrentDialog(), nullptr);
    // The second press must close the question, not confirm it or open another.
    game.pressBack().advance(0.5s);
    EXPECT_EQ(scene().uiManager()->getCurrentDialog(), nullptr);
    EXPECT_FALSE(game.showsText("Leave the game?"));

    switchScene(UI::MESSAGE_UI_VISIT, {{Model::Data::PARAMETER_USERID, game.server.bots().front()}});
    // During a visit the same key starts the journey home at once, without asking, so the clouds
    // are checked before any time passes.
    game.pressBack();
    EXPECT_TRUE(scene().clouds()->isVisible());
    game.runUntil([] { return !scene().clouds()->isVisible(); }, 60s, 200ms);
    EXPECT_EQ(game.model().sceneMode(), Model::SceneMode::Home);
    EXPECT_EQ(scene().uiManager()->getCurrentDialog(), nullptr);
}

TEST_F(GameSceneScenario, TheBackKeyDoesNothingDuringTheGuide) {
    game.startAsNewcomer().advance(1s);
    ASSERT_TRUE(UI::GuideState::isRunning());
    game.pressBack().advance(0.5s);
    EXPECT_FALSE(game.showsText("Leave the game?"));
    EXPECT_TRUE(UI::GuideState::isRunning());
}

TEST_F(GameSceneScenario, TwentyVisitsLeaveAsManyNodesAsOne) {
    game.start();
    const std::string neighbour = game.server.bots().front();
    scene().sendMessage(UI::MESSAGE_UI_VISIT, {{Model::Data::PARAMETER_USERID, game.uid()}});
    // Visiting oneself is ignored: no clouds appear, so switchScene, which insists on them, can't
    // be used here.
    EXPECT_FALSE(scene().clouds()->isVisible());

    const auto visitAndReturn = [&] {
        switchScene(UI::MESSAGE_UI_VISIT, {{Model::Data::PARAMETER_USERID, neighbour}});
        EXPECT_EQ(game.model().sceneMode(), Model::SceneMode::Visit);
        switchScene(UI::MESSAGE_UI_BATTLE_BACKTOSELF);
        EXPECT_EQ(game.model().sceneMode(), Model::SceneMode::Home);
    };
    // Once the collectors show their icons, and without the villagers, who come and go.
    const auto countNodes = [&] {
        std::size_t count = game.advance(20s, 500ms).findAll<engine::Node>().size();
        // The shared effects node and the villagers have trees whose size varies with the moment,
        // so they are subtracted whole. No time passes between the count and the subtractions,
        // which keeps them consistent.
        count -= sizeOfTree(*EffectsSystem::CEffectsBatchNode::sharedInstance());
        for (const auto& villager : playground().workers())
            count -= sizeOfTree(*villager->entity());
        return count;
    };

    // The first visit is part of the baseline, so whatever it creates once and keeps isn't held
    // against later ones. A single node left behind by each of the other 19 visits would raise the
    // count by 19.
    visitAndReturn();
    const std::size_t afterOne = countNodes();
    for (int visit = 2; visit <= 20; ++visit)
        visitAndReturn();
    EXPECT_EQ(countNodes(), afterOne);
}

}  // namespace
}  // namespace kro::Testing
