/*
 * Runs the game against a local server and plays it frame by frame from a test. Time and input go
 * through playFrame, which waits for outstanding replies before and after the frame, so that the
 * course of a scenario doesn't depend on how fast they come. What the player would see is read
 * from the node tree, in drawing order. A step that can't reach its aim throws and so ends the
 * scenario. The host is made by launch, which start calls too, and has to exist before any frame
 * is played.
 */
#include "Tests/Support/GameDriver.h"

#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "Around/AppGlobal.h"
#include "Engine/Nodes/MenuItem.h"
#include "Engine/Nodes/TextHolder.h"
#include "Engine/Platform/HttpClient.h"
#include "Engine/Platform/MainQueue.h"
#include "NativeEntry.h"
#include "Scene/Battle/BattleComputer.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/Layers/CloudsLayer.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UI/control/CCScrollView.h"
#include "Scene/Game/UIBridge/UIManager.h"

namespace kro::Testing {
namespace {

using namespace std::chrono_literals;
using engine::Director;
using engine::Node;
using engine::Point;
using Game::GameScene;

// Real time; only a test that is about to fail waits this long.
constexpr auto kPatience = 60s;

// Loading is a row of short pauses, which long frames get through sooner.
constexpr auto kLoadingFrame = 250ms;

// Played after each input, so that the game has reacted before the next step looks at it.
constexpr int kFramesAfterInput = 3;

void require(bool holds, std::string_view failure) {
    if (!holds)
        throw std::runtime_error(std::string(failure));
}

Server::Options serverOptions(const TemporaryFolder& folder, const std::filesystem::path& content, bool keepRequests) {
    // The fixed seed makes the server's random choices repeat from run to run.
    return {.dataFolder = folder.path() / "server", .contentFolder = content, .seed = 1, .keepRequests = keepRequests};
}

// Lists a node before its children, and children by z-order. The stable sort keeps siblings of
// equal order as they were added, so what comes later lies on top. It sorts a copy and leaves the
// node's own list alone.
void collect(Node& node, std::vector<Node*>& nodes) {
    nodes.push_back(&node);
    std::vector<engine::Ref<Node>> children = node.getChildren();
    std::ranges::stable_sort(children, {}, [](const auto& child) { return child->getZOrder(); });
    for (const auto& child : children)
        collect(*child, nodes);
}

std::vector<std::string> shownTexts(Node& root) {
    std::vector<Node*> nodes;
    collect(root, nodes);
    std::vector<std::string> texts;
    for (const Node* node : nodes) {
        // A stroked label has its face as a child.
        const auto* label = dynamic_cast<const engine::TextHolder*>(node);
        const auto* parent = dynamic_cast<const engine::TextHolder*>(node->getParent());
        // A label inside a label with the same text is left out, so a stroked text is listed once.
        if (label && node->isShown() && !(parent && parent->getString() == label->getString()))
            texts.push_back(label->getString());
    }
    return texts;
}

Point middleOf(const Node& node) {
    return node.convertToWorldSpace(node.getContentSize().center());
}

/// Whether a tap on the node's middle can reach it: no list that it scrolls in has its middle out of sight.
bool inSight(const Node& node) {
    const Point middle = middleOf(node);
    // Goes all the way up, as lists can lie within lists and any of them may hide the node.
    for (const Node* above = node.getParent(); above; above = above->getParent()) {
        const auto* list = dynamic_cast<const CCScrollView*>(above);
        if (!list)
            continue;
        const Point corner = list->convertToWorldSpace({});
        // Both corners are converted, so a scaled list is measured at the size it has on screen.
        const Point far = list->convertToWorldSpace({list->getViewSize().width, list->getViewSize().height});
        if (!engine::Rect{corner, {far.x - corner.x, far.y - corner.y}}.contains(middle))
            return false;
    }
    return true;
}

Game::PlaygroundLayer& playground() {
    require(GameScene::currentScene(), "there is no game scene");
    return *GameScene::currentScene()->playground();
}

}  // namespace

// Members are initialised in the order of their declaration, so the folder has to be declared
// before the server, and the server before the options that take its address.
GameDriver::GameDriver(const std::filesystem::path& content, bool keepRequests)
    : server(serverOptions(folder, content, keepRequests)),
      options{folder.path() / "client", content, server.webUrl()} {
    options.java.idleTimeout.reset();
    // The setting is shared by all drivers in the process. Setting it here undoes what
    // freeComputer did in an earlier test.
    Game::BattleComputer::setLockstep(true);
}

GameDriver::~GameDriver() {
    // The message is built only if the check fails, and then there is a dialog to read it from.
    EXPECT_EQ(nativeDialog(), "") << _host->java().dialog()->request().message;
    // The game is shut down before the warnings are taken, so those logged on the way out count
    // too.
    _host.reset();
    EXPECT_THAT(takeWarnings(), testing::IsEmpty());
}

GameDriver& GameDriver::start(const Server::LocalServer::Setup& setup) {
    // The setup is captured by value because the server keeps the function beyond this call.
    server.prepareNewPlayers([setup](Server::PlayerEditor& player) {
        player.skipGuide();
        if (setup)
            setup(player);
    });
    launch().waitForVillage();
    // Replaces the setup with an empty one, so players created later in the test are left as the
    // server makes them.
    server.prepareNewPlayers([](Server::PlayerEditor&) {});
    return *this;
}

GameDriver& GameDriver::launch() {
    // Assigning alone would construct the new host while the old one was still alive.
    _host.reset();
    _host = std::make_unique<Desktop::Host>(options, Stage::kDefaultSize);
    return settle();
}

GameDriver& GameDriver::restart() {
    // Lets replies that are still due arrive before the scene goes away.
    settle();
    AppGlobal::s_inst->ReloadGameScene();
    return waitForVillage();
}

GameDriver& GameDriver::waitForVillage() {
    // The long frames only cover the loading. A few ordinary ones follow, so that the village has
    // been updated before the test acts.
    return runUntil([&] { return isInGame() && !behindClouds(); }, kDefaultLimit, kLoadingFrame)
        .frames(kFramesAfterInput);
}

bool GameDriver::behindClouds() const {
    const auto* toucher = find<Game::CloudsToucher>();
    return toucher && toucher->isShown();
}

bool GameDriver::isInGame() const {
    const GameScene* scene = GameScene::currentScene();
    // A scene that is about to be reloaded still runs for a while, so the reload flags are checked
    // as well.
    return scene && scene->isRunning() && !AppGlobal::s_inst->reloading && !AppGlobal::s_inst->reloadRequested;
}

GameDriver& GameDriver::advance(Seconds time, Seconds frameLength) {
    // Repeated subtraction of floating-point lengths can leave a tiny rest, which would cost an
    // extra frame. Real rests are played: 0.6 s in frames of 0.25 s gives 0.25, 0.25 and 0.1.
    constexpr Seconds kRoundingSlack = 1us;
    for (Seconds left = time; left > kRoundingSlack; left -= frameLength)
        playFrame(std::min(left, frameLength));
    return *this;
}

GameDriver& GameDriver::runUntil(const Condition& condition, Seconds limit, Seconds frameLength) {
    // The limit is in game time, not real time. The condition is checked before each frame, so
    // none is played if it already holds; a limit of 1 s with frames of 250 ms allows four.
    for (Seconds played{}; !condition(); played += frameLength) {
        require(played < limit, "what the scenario plays towards does not happen");
        playFrame(frameLength);
    }
    return *this;
}

GameDriver& GameDriver::waitFor(const Condition& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        require(std::chrono::steady_clock::now() < deadline, "what the scenario waits for does not happen");
        std::this_thread::sleep_for(200us);
        // Frames of no length let the game handle what has arrived without moving its clock. Going
        // past playFrame also avoids waiting for servers here.
        stage.frameOf(0);
    }
    return *this;
}

GameDriver& GameDriver::settle() {
    // A frame first, for the requests that the model's update makes by itself.
    playFrame(0s);
    return *this;
}

GameDriver& GameDriver::roundTrip() {
    model().HeartBeat();
    return settle();
}

GameDriver& GameDriver::holdAnswers(FrameType type) {
    server.hold(type);
    // Otherwise the next frame would wait for the withheld answer until patience ran out.
    waitsForServers = false;
    return *this;
}

GameDriver& GameDriver::releaseAnswers(FrameType type) {
    server.release(type);
    // Has to be on again before settle, which then waits for the released answers.
    waitsForServers = true;
    return settle();
}

GameDriver& GameDriver::stayAway(Seconds time) {
    // Traffic isn't waited for while the director is paused, so replies are collected before and
    // after the pause.
    settle();
    Game::Native::pause();
    // The whole absence passes as a single frame between pause and resume.
    stage.frameOf(time.count());
    Game::Native::resume();
    return settle();
}

GameDriver& GameDriver::freeComputer(int frames) {
    Game::BattleComputer::setLockstep(false);
    // From now on playFrame waits for the computer only once in this many frames; 0 means that it
    // never does.
    _computerWindow = frames;
    return *this;
}

void GameDriver::playFrame(Seconds length) {
    // Waiting first lets the frame start from a settled state. Waiting again at the end means that
    // replies to requests made in this frame are handled before the caller looks.
    waitForServers();
    waitForComputer();
    _host->java().update();
    stage.frameOf(length.count());
    waitForServers();
}

// Even a frame in which no time passes delivers deferred messages and runs actions, so the number of such frames must
// not depend on how soon a reply comes: one runs only once something has arrived, which it then handles.
void GameDriver::waitForServers() {
    // One deadline covers the whole wait, not each reply.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (hasTrafficInFlight()) {
        if (!engine::MainQueue::isEmpty() || model().hasReceivedWaiting()) {
            stage.frameOf(0);
            continue;
        }
        require(std::chrono::steady_clock::now() < deadline, "a server does not answer");
        std::this_thread::sleep_for(200us);
    }
}

void GameDriver::waitForComputer() {
    // With a window of 3, two frames pass freely and the third waits, after which the count starts
    // again. With 0 the frames aren't even counted.
    if (_computerWindow == 0 || ++_framesAfterComputer < _computerWindow)
        return;
    _framesAfterComputer = 0;
    if (GameScene* scene = GameScene::currentScene())
        require(scene->computer().waitUntilIdle(kPatience), "the battle computer does not answer");
}

bool GameDriver::hasTrafficInFlight() const {
    const Director& director = Director::shared();
    // A director that has ended, stopped or paused doesn't work through replies, so waiting for
    // them would only run into the deadline.
    if (director.hasEnded() || !director.isAnimating() || director.isPaused() || !waitsForServers)
        return false;
    return engine::HttpClient::shared().pendingCount() > 0 || model().hasTrafficInFlight();
}

GameDriver& GameDriver::tap(Point point) {
    stage.touchDown(point);
    // A frame between touch and release lets the game see the finger held down.
    frames(1);
    stage.touchUp(point);
    return frames(kFramesAfterInput);
}

GameDriver& GameDriver::tap(const Node& node) {
    return tap(middleOf(node));
}

GameDriver& GameDriver::drag(Point from, Point to) {
    stage.drag(from, to);
    return frames(kFramesAfterInput);
}

GameDriver& GameDriver::pressBack() {
    stage.pressBack();
    return frames(kFramesAfterInput);
}

GameDriver& GameDriver::tapBuilding(const std::string& name) {
    return tap(positionOf(name));
}

GameDriver& GameDriver::tapBuilding(const Building& building) {
    return tap(positionOf(building));
}

GameDriver& GameDriver::tapButton(std::string_view name) {
    constexpr int kFramesOfPatience = 5 * Stage::kFramesPerSecond;
    // A button that slides in is tapped only once its corner is the same in two looks in a row, so
    // the tap doesn't miss it. The first look can therefore never tap.
    std::optional<Point> before;
    for (int frame = 0; frame < kFramesOfPatience; ++frame) {
        const engine::MenuItem* button = findButton(name);
        // A missing button gives an empty corner, and two empty corners compare equal, which is
        // why the test below asks for the button too.
        const std::optional<Point> corner = button ? std::optional(button->convertToWorldSpace({})) : std::nullopt;
        // One that never rests, because it pulses, is tapped in the end all the same.
        if (button && (corner == before || frame >= Stage::kFramesPerSecond))
            return tap(*button);
        before = corner;
        frames(1);
    }
    throw std::runtime_error(engine::concat("no button \"", name, "\" shows"));
}

engine::MenuItem* GameDriver::findButton(std::string_view name) const {
    engine::MenuItem* topmost = nullptr;
    // Keeps the last match, which is the topmost as long as findAll gives the nodes in the order
    // of collect. A button matches by its handler's name or by a text shown in it.
    for (engine::MenuItem* button : findAll<engine::MenuItem>()) {
        if (button->isShown() &&
            (button->getHandlerName() == name || std::ranges::count(shownTexts(*button), name) > 0))
            topmost = button;
    }
    return topmost;
}

// An empty result means that the button or its badge is missing or that the badge is hidden.
std::string GameDriver::badgeOn(std::string_view name) const {
    // The badge is the button's child of tag 1000, and its count that child's of tag 111.
    const engine::MenuItem* button = findButton(name);
    const engine::Node* badge = button ? button->getChildByTag<engine::Node>(1000) : nullptr;
    const auto* label =
        badge ? dynamic_cast<const engine::TextHolder*>(badge->getChildByTag<engine::Node>(111)) : nullptr;
    return label && badge->isShown() ? label->getString() : "";
}

std::vector<engine::MenuItem*> GameDriver::pressableButtons() const {
    if (behindClouds())
        return {};
    std::vector<Node*> shown;
    // With a dialog open only its own buttons are offered, not those of the scene behind it.
    if (Node* dialog = topDialog())
        collect(*dialog, shown);
    else
        shown = nodes();
    std::vector<engine::MenuItem*> buttons;
    for (Node* node : shown)
        if (auto* button = dynamic_cast<engine::MenuItem*>(node);
            button && button->isShown() && button->isEnabled() && inSight(*button))
            buttons.push_back(button);
    return buttons;
}

Node* GameDriver::topDialog() const {
    const GameScene* scene = GameScene::currentScene();
    // The dialog is asked for only while the scene runs. The cast gives null if none is open.
    return scene && scene->isRunning() ? dynamic_cast<Node*>(scene->uiManager()->getCurrentDialog()) : nullptr;
}

std::vector<std::string> GameDriver::texts() const {
    engine::Scene* scene = Director::shared().getRunningScene();
    return scene ? shownTexts(*scene) : std::vector<std::string>();
}

std::vector<std::string> GameDriver::texts(Node& root) const {
    return shownTexts(root);
}

bool GameDriver::showsText(std::string_view part) const {
    return std::ranges::any_of(texts(), [part](const std::string& text) { return text.find(part) != text.npos; });
}

std::vector<Node*> GameDriver::nodes() const {
    std::vector<Node*> nodes;
    if (engine::Scene* scene = Director::shared().getRunningScene())
        collect(*scene, nodes);
    return nodes;
}

GameDriver::Building& GameDriver::building(const std::string& name) const {
    // If there are several buildings of this type, the first in the village's list is taken.
    for (const auto& candidate : village().buildings())
        if (candidate->typeName() == name)
            return *candidate;
    throw std::runtime_error("the village has no " + name);
}

Core::Entity& GameDriver::entity(const std::string& name) const {
    return entity(building(name));
}

Core::Entity& GameDriver::entity(const Building& building) const {
    // The village's model and the map hold separate objects for a building, and the id links the
    // two.
    const auto found = playground().getBuildingByObjectID(building.id());
    require(found != nullptr, "the map has no " + building.typeName());
    return *found;
}

Point GameDriver::positionOf(const std::string& name) const {
    return positionOf(building(name));
}

Point GameDriver::positionOf(const Building& building) const {
    return playground().convertToWorldSpace(
        Game::Map::EntityInfo::of<Game::Map::BuildingInfo>(entity(building))->centerPosition());
}

Point GameDriver::positionOfCell(Point cell) const {
    const Game::Location front = Game::locationOf(Game::Cell::of(cell));
    // The cell's middle is the bottom vertex of the location at its back.
    return playground().convertToWorldSpace(playground().geometry().positionOf(front - Game::Location{1, 1}));
}

std::string GameDriver::nativeDialog() const {
    // Before the first launch there is no host, which counts as having no dialog.
    const Desktop::NativeDialog* dialog = _host ? _host->java().dialog() : nullptr;
    return dialog ? dialog->request().id : "";
}

GameDriver& GameDriver::answerNativeDialog(std::string_view id, int button) {
    // The dialog is awaited in real time and has to be the expected one, so an answer can't go to
    // another by mistake.
    waitFor([&] { return nativeDialog() == id; });
    _host->java().dialog()->answer(button);
    return settle();
}

GameDriver& GameDriver::screenshot(std::string_view name) {
    // Pictures are written only when the variable names a folder, so the calls can stay in the
    // tests at no cost.
    if (const char* shots = std::getenv("KRO_SCREENSHOTS"))
        stage.screenshot(std::filesystem::path(shots) / engine::concat(name, ".png"));
    return *this;
}

}  // namespace kro::Testing
