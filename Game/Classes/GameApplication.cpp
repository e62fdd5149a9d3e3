/*
 * Starts the game, takes it through background and foreground and tears it down in order of
 * dependency. The launch prepares the view and then either logs in through a channel or goes
 * straight to the loading scene. A cancelled login is picked up on the next return to the
 * foreground. The remaining methods pass requests for a reload, a logout, a timer correction or a
 * dialog on to the parts that handle them.
 */
#include "GameApplication.h"

#include "Around/Channel/Channels.h"
#include "Engine/Application/Director.h"
#include "Engine/Base/Log.h"
#include "Engine/Graphics/TextureCache.h"
#include "Engine/Platform/Audio.h"
#include "Engine/Platform/HttpClient.h"
#include "Engine/Platform/NotificationCenter.h"
#include "KroFramework/Resources/ResourceManager.h"
#include "KroGraphics/Effects/PlayEffect.h"
#include "LoadingScene.h"
#include "Model/GameModel.h"
#include "Model/Village/DataTimer.h"
#include "ReloadingScene.h"
#include "Scene/Battle/BattleManager.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/UI/UILayer.h"
#include "Scene/Game/UIBridge/UIManager.h"

using namespace kro::Game;
using engine::Audio;
using engine::Director;
using engine::GLView;
using kro::Core::ResourceManager;

namespace {

constexpr double kFramesPerSecond = 30;
constexpr engine::Size kTabletDesignSize{1024, 818};
constexpr engine::Size kLargeTabletDesignSize{2048, 1436};

AppGlobal::TargetPlatform platformOf(engine::TargetPlatform platform) {
    switch (platform) {
        case engine::TargetPlatform::Android: return AppGlobal::TargetPlatform::Android;
        case engine::TargetPlatform::IPad: return AppGlobal::TargetPlatform::IPad;
        default: return AppGlobal::TargetPlatform::Other;
    }
}

}  // namespace

GameApplication::GameApplication() {
    // The model gets a pointer to a member of this object, so the destructor has to take it back
    // before the member is gone.
    Model::ModelFrontend::install(&_frontend);
    UI::UILayer::install();
}

GameApplication::~GameApplication() {
    engine::HttpClient::shared().shutDown();
    UI::UILayer::shutDown();

    // The scene goes before the model that it shows, and the engine's caches after all that uses them.
    Director& director = Director::shared();
    director.end();
    // One more frame is run by hand after `end()`, while the battle manager and the model still
    // exist.
    director.runFrame();
    Battle::BattleManager::destroyInstance();
    // The front end is withdrawn before the model is destroyed, so the model's teardown no longer
    // reaches it.
    Model::ModelFrontend::install(nullptr);
    Model::GameModel::destroySharedInstance();
    KVTR::SdkChannel::destroyShared();
    kro::EffectsSystem::shutDownEffects();
    ResourceManager::destroyInstance();
    Audio::shared().shutDown();
    director.reset();
}

bool GameApplication::onLaunch() {
    Director& director = Director::shared();
    director.setGLView(&GLView::shared());
    // The view is handed to the director before its design size is chosen, and both come before
    // any scene is started.
    chooseDesignSize();
    director.setAnimationInterval(1 / kFramesPerSecond);
    _global.Init();
    startChannelOrLoading();
    return true;
}

void GameApplication::chooseDesignSize() {
    // The platform goes in and a device type comes out. Only the two tablet types set a design
    // size, and on others the view keeps the one it has.
    _global.setDeviceType(platformOf(targetPlatform()));
    if (_global.getDeviceType() == AppGlobal::kTablet)
        GLView::shared().setDesignSize(kTabletDesignSize);
    else if (_global.getDeviceType() == AppGlobal::kLargeTablet)
        GLView::shared().setDesignSize(kLargeTabletDesignSize);
}

void GameApplication::startChannelOrLoading() {
    const std::string metaValue = _global.getMetaData("KRO_CHANNEL");
    const KVTR::ChannelClass* channelClass = KVTR::findChannelClass(metaValue);
    KVTR::SdkChannel* channel = channelClass ? channelClass->shared() : nullptr;
    // Metadata that matches no channel class and a class that yields no channel both lead to a
    // start without login.
    if (!channel) {
        startLoadingScene();
        return;
    }
    _global.channel = channel->init();
    // The channel gets its metadata string before `login()`. The loading scene is not started on
    // this path, as the login has to be answered first.
    channel->metaString = metaValue;
    channel->login();
}

void GameApplication::startLoadingScene() {
    // A plain launch and a cancelled login both lead here, and the flag lets only the first call
    // through, so the director is given one loading scene.
    if (std::exchange(_loadingStarted, true))
        return;
    ResourceManager::sharedInstance();
    const engine::Ref<engine::Scene> scene = LoadingScene::scene();
    // The layer is remembered for `startReload()`, which may be called while the first load is
    // still going on.
    _firstLoad = scene->getChildByTag<LoadingScene>(LoadingScene::kLayerTag);
    Director::shared().runWithScene(scene);
}

void GameApplication::onEnterBackground() {
    _global.onEnterBackground();
    Director::shared().stopAnimation();
    Audio::shared().pauseMusic();
    Audio::shared().pauseEffects();
}

void GameApplication::onEnterForeground() {
    // The textures are loaded again before the animation starts, so the first frame drawn finds
    // them in place.
    engine::TextureCache::reloadAllTextures();
    engine::NotificationCenter::shared().post("event_come_to_foreground");
    // An activity also resumes when it first appears, without having been away.
    if (_global.inBackground)
        _global.onEnterForeground();
    Director::shared().startAnimation();
    Audio::shared().resumeMusic();
    Audio::shared().resumeEffects();
    // The flag is read and cleared in one step, so one cancellation is acted on once.
    if (std::exchange(_global.loginCanceled, false))
        goOnWithoutChannelAnswer();
}

void GameApplication::goOnWithoutChannelAnswer() {
    engine::log::info("loginCanceled trigger");
    // This channel starts the scene itself after a delay. With another channel, or with none, the
    // cast gives null and loading starts at once.
    if (auto* kuaiWan = dynamic_cast<KVTR::KVTRKuaiWanChannel*>(_global.channel.get()))
        kuaiWan->startSceneAfter(KVTR::TicketChannel::kStartDelayAfterFailure);
    else
        startLoadingScene();
}

void GameApplication::startReload() {
    // The battle is cleared right away, even if the reload itself has to wait for the first load.
    Battle::BattleManager::sharedInstance()->Clear();
    // The reloading scene loads no pictures, models or layouts, so it has to wait for those of the first load.
    if (LoadingScene* firstLoad = _firstLoad.get())
        firstLoad->giveWayTo(ReloadingScene::FlipScene);
    else
        ReloadingScene::FlipScene();
}

void GameApplication::logOutOfGameServer(int reason) {
    Model::GameModel::sharedInstance()->Logout(reason);
}

void GameApplication::catchUpTimers(float seconds) {
    Model::Data::DataTimerManager::sharedInstance()->RevisionTime(seconds);
}

bool GameApplication::showConfirmDialog(const std::string& title, const std::string& text,
                                        std::function<void(int)> onResult, int useGemsType) {
    const GameScene* scene = GameScene::currentScene();
    // Without a scene or its UI manager no dialog appears and `onResult` is not called, so the
    // caller has to look at the returned value.
    if (!scene || !scene->uiManager())
        return false;
    kro::Core::Parameters parameters{
        {UI::PARAMETER_TITLE, title}, {UI::PARAMETER_HINTTXT, text}, {UI::PARAMETER_USEGEMS_TYPE, useGemsType}};
    return scene->uiManager()->showDialog(UI::kConfirmDialog, std::move(parameters),
                                          [onResult = std::move(onResult)](int, const kro::Core::Parameters& result) {
                                              // The caller gets only the dialog's return value as
                                              // a number, and the first argument of the callback
                                              // is dropped.
                                              onResult(result.get(UI::PARAMETER_DIALOG_RETURN));
                                          });
}
