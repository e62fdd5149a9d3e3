/*
 * Builds the scene, loads a village into it and answers the back key. A new scene becomes current
 * and then runs init, which starts the battle computer, loads the layers and registers the message
 * handlers; the layers join the node tree only once the enter transition has finished. A reload
 * has its halves linked by nested progress indicators: when the map's is full, the UI's begins.
 * Callbacks here that use the scene later go through whileAlive, since they can outlive it.
 */
#include "Scene/Game/GameScene.h"

#include <algorithm>
#include <utility>

#include "Engine/Application/Director.h"
#include "Engine/Base/Log.h"
#include "Engine/Nodes/Scene.h"
#include "KroFramework/Layout/NodeLoader.h"
#include "KroFramework/Resources/ResourceManager.h"
#include "KroFramework/Utilities/CallFunctionImmediately.h"
#include "KroFramework/Utilities/ProgressIndicator.h"
#include "KroFramework/Utilities/SharedObject.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Effects/CEffectsBatchNode.h"
#include "KroGraphics/Sound/CMusicManager.h"
#include "Model/GameModel.h"
#include "Scene/Battle/BattleComputer.h"
#include "Scene/Game/Layers/BackgroundLayer.h"
#include "Scene/Game/Layers/CloudsLayer.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/SceneOwner.h"
#include "Scene/Game/UIBridge/GuideState.h"
#include "Scene/Game/UIBridge/UIManager.h"

namespace kro::Game {

using Model::GameModel;
using Utilities::NestedProgressIndicator;

namespace {

// Does not own the scene: whoever holds the Ref keeps it alive, and the destructor clears this
// pointer.
GameScene* s_current = nullptr;
GameScene::UIFactory s_uiFactory;

constexpr int kCloudsZOrder = 100;

// A reload has two halves: the map and the UI.
constexpr int kReloadStages = 2;

// The camera starts this much closer than where the map just covers the screen, and closer still after the login.
constexpr float kZoomMargin = 0.06f;
constexpr float kFirstZoomMargin = 0.3f;

// Null when the loaded entity is of another class, which loadLayers turns into a failure.
template <class Layer>
std::shared_ptr<Layer> loadLayer(std::string_view model, GameScene* owner) {
    return std::dynamic_pointer_cast<Layer>(
        Core::ResourceManager::sharedInstance()->loadEntityWithModelName(model, Core::ownedBy(owner)));
}

}  // namespace

void GameScene::setUIFactory(UIFactory factory) {
    s_uiFactory = std::move(factory);
}

GameScene* GameScene::currentScene() {
    return s_current;
}

engine::Ref<GameScene> GameScene::create() {
    if (GameScene* scene = currentScene())
        return scene;
    return recreate();
}

engine::Ref<GameScene> GameScene::recreate() {
    EffectsSystem::CEffectsBatchNode::sharedInstance()->removeFromParent();
    auto scene = engine::make<GameScene>();
    // Set before init, because code that runs while the layers load, such as the UI factory, may
    // already ask for the current scene.
    s_current = scene.get();
    if (!scene->init())
        engine::log::error("the game scene lacks its background, its map or its clouds");
    // Returned even when init has failed. Such a scene has none of its layers, which is why the
    // methods below test for them.
    return scene;
}

GameScene::GameScene() : _computer(std::make_unique<BattleComputer>(*this)) {}

GameScene::~GameScene() {
    // The computer's thread posts its answers here, so it ends first.
    _computer.reset();
    if (_playground)
        _playground->removeTouchDelegate();
    // After recreate the pointer may already name a successor, which must stay current when the
    // older scene dies.
    if (s_current == this)
        s_current = nullptr;
}

bool GameScene::init() {
    _computer->Run();
    setKeypadEnabled(true);
    // On failure no handler is registered and no update is scheduled, though the computer is
    // already running.
    if (!loadLayers())
        return false;

    registerMessageHandler(UI::MESSAGE_DIALOG_BATTLEDLG_SEARCHENEMY, &GameScene::onSearchEnemyRequested);
    registerMessageHandler(UI::MESSAGE_UI_BATTLE_BACKTOSELF, &GameScene::onBackToSelfRequested);
    registerMessageHandler(UI::MESSAGE_UI_VISIT, &GameScene::onVisitRequested);
    registerMessageHandler(UI::MESSAGE_DIALOG_BATTLEDLG_PLAYBACK, &GameScene::onPlaybackRequested);
    scheduleUpdate();
    return true;
}

// Loads everything into locals first, so that a failure leaves all the members null. A set
// _playground therefore implies a set _background, and reloadContent relies on that.
bool GameScene::loadLayers() {
    const auto background = loadLayer<BackgroundLayer>("game.background", this);
    const auto map = Core::NodeLoader(Core::ownedBy(this)).loadNodeFromConfiguration("map.json");
    const auto playground = Utilities::makeSharedFromCCObject(dynamic_cast<PlaygroundLayer*>(map.get()));
    const auto clouds = loadLayer<CloudsLayer>("game.clouds", this);
    if (!background || !playground || !clouds)
        return false;

    _background = background;
    _background->changeSkin("megabgr_anim_back");
    _background->runAnimation("water_animation");
    _playground = playground;
    _clouds = clouds;
    _clouds->changeSkin("clouds");
    // Hidden clouds also let touches through, since their toucher asks whether its parent is
    // visible.
    _clouds->setVisible(false);
    if (s_uiFactory)
        _uiManager = s_uiFactory();
    return true;
}

void GameScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // Entering again finds the background with a parent and must not add the layers twice.
    if (!_background || _background->getParent())
        return;
    addChild(_background);
    // As a child of the background, the playground pans and zooms with it.
    _background->addChild(_playground);
    addChild(dynamic_cast<engine::Node*>(_uiManager.get()));
    addChild(_clouds, kCloudsZOrder);
}

void GameScene::reloadContent(const Progress& progress, bool playback) {
    if (!_playground)
        return;
    const auto mapProgress = NestedProgressIndicator::nestedProgressIndicatorWithParent(progress, kReloadStages);
    // Set before the reload starts, so that even a reload that finishes at once is noticed.
    mapProgress->setProgressChangedEventHandler(whileAlive([this, progress, playback](float done) {
        if (done >= 1)
            onReloadFinished(progress, playback);
    }));
    _playground->reloadContents(mapProgress);

    const engine::Size frame = engine::GLView::shared().getFrameSize();
    const engine::Size map = _playground->getContentSize();
    // The larger ratio covers the screen on both axes. With a frame of 1280 by 720 and a map of
    // 2560 by 2048 the ratios are 0.5 and about 0.35, so cover is 0.5; the camera then starts at
    // 0.86 on the first load and at 0.56 later.
    const float cover = std::max(frame.width / map.width, frame.height / map.height);
    _background->setCenter(cover + kZoomMargin + (_firstLoad ? kFirstZoomMargin : 0));
    // Clears the flag only after setCenter has used it. Later loads add a short zoom out, which
    // the first one skips.
    if (!std::exchange(_firstLoad, false))
        _background->ScheduleScaleReload(-1);
    _computer->onPlaygroundNodeLoaded();
}

// The second half of a reload. A local owner gets the home layout even when playback is set.
void GameScene::onReloadFinished(const Progress& progress, bool playback) {
    const bool home = isOwnerLocal();
    const auto uiProgress = NestedProgressIndicator::nestedProgressIndicatorWithParent(progress, kReloadStages);
    if (_uiManager)
        _uiManager->switchUI(home ? UI::kHomeLayout : playback ? UI::kPlaybackLayout : UI::kBattleLayout, uiProgress);
    else
        uiProgress->step(1);
    EffectsSystem::CMusicManager::sharedInstance()->playMusic(home ? "home_music" : "combat_planning_music", true);
}

// The running scene holds the action, so the callback checks that this scene still exists when it
// runs.
void GameScene::showPrompt(std::string text, engine::Color3 color, float seconds) {
    engine::Scene* running = engine::Director::shared().getRunningScene();
    if (text.empty() || !running || !_uiManager)
        return;
    running->runAction(Utilities::CallFunctionImmediately::create(
        whileAlive([this, text = std::move(text), color, seconds] { _uiManager->showPrompt(text, color, seconds); })));
}

void GameScene::clearPrompt() {
    if (_uiManager)
        _uiManager->clearPrompt();
}

void GameScene::shake() {
    if (_background)
        _background->shake();
}

// The first case that fits wins: a running guide swallows the key, an open dialog closes, a
// village that is not the local owner's passes the key to the UI, a visit goes back, and only then
// comes the question about quitting. The visit is thus looked at only when the owner counts as
// local.
void GameScene::keyBackClicked() {
    if (UI::GuideState::isRunning() || !_uiManager)
        return;
    if (UI::Dialog* dialog = _uiManager->getCurrentDialog())
        dialog->closeDialog(nullptr, {{UI::PARAMETER_DIALOG_RETURN, 0}});
    else if (!isOwnerLocal())
        _uiManager->sendMessage(UI::MESSAGE_UI_BATTLE_CLICKSYSBACK);
    else if (GameModel::sharedInstance()->sceneMode() == Model::SceneMode::Visit)
        sendMessage(UI::MESSAGE_UI_BATTLE_BACKTOSELF);
    else
        askToQuit();
}

// Needs a UI, which keyBackClicked has tested for.
void GameScene::askToQuit() {
    constexpr int kQuitStyle = 2;
    constexpr int kPlayerQuit = 1;
    _uiManager->showDialog(UI::kConfirmDialog,
                           {{UI::PARAMETER_TITLE, Utilities::getStringByTID("TID_KRO_CONFIRMDLG_TITLE_QUIT")},
                            {UI::PARAMETER_HINTTXT, Utilities::getStringByTID("TID_KRO_CONFIRMDLG_HINT_QUIT")},
                            {UI::PARAMETER_USEGEMS_TYPE, kQuitStyle}},
                           [](int, const Core::Parameters& result) {
                               // Any other answer leaves the game running. The logout comes before
                               // the director ends.
                               if (!UI::isConfirmed(result))
                                   return;
                               GameModel::sharedInstance()->Logout(kPlayerQuit);
                               engine::Director::shared().end();
                           });
}

}  // namespace kro::Game
