/*
 * Shows the splash, then loads the game's resources behind the bar and hands over to the game
 * scene. DrawLogo plays the fades and ends in the base's DrawLoading, which calls startLoading.
 * From there the completion of one stage starts the next: atlases, models, layouts and then the
 * base's loadVillage. The parts of the bar carry this chain, so a loader that does not complete
 * its part holds up all that follows. giveWayTo can put another step in place of the village.
 */
#include "LoadingScene.h"

#include "Around/Bridge/CSysUtil.h"
#include "Engine/Actions/Actions.h"
#include "Engine/Application/Director.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/KeyValueStore.h"
#include "KroFramework/Resources/ResourceManager.h"
#include "KroGraphics/Sound/CMusicManager.h"
#include "Model/GameModel.h"
#include "Scene/Game/GameScene.h"

namespace kro::Game {
namespace {

using namespace engine::actions;
using Core::ResourceManager;

constexpr int kSplashZ = 100;

// The atlases fill one half of the bar. Models, layouts, tables and the village share the other.
constexpr int kHalves = 2;
// Each stage is a quarter of a half, 12.5% of the whole bar, so the layouts are done at 50 + 2 *
// 12.5 = 75%.
constexpr int kStagesOfSecondHalf = 4;

}  // namespace

std::vector<std::string> LoadingScene::atlases() {
    return {"background.0.i565",
            "background.1",
            "building.0.i4444",
            "building.1.i4444",
            "building.2.i4444",
            "bullet.i4444",
            "characters.0.i4444",
            "characters.1.i4444",
            "characters.2.i4444",
            "land.i4444",
            "ui_0",
            "ui_1",
            "clouds",
            "Particles.i4444"};
}

namespace {

/// Starts the picture invisible. A missing one has no fades.
engine::Ref<engine::Action> fadesOf(engine::Sprite* picture, float scale, engine::Ref<engine::Action> fades) {
    if (!picture)
        return nullptr;
    picture->setScale(scale);
    picture->setOpacity(0);
    // The container runs the sequence, so the fades have to be bound to the picture they are meant
    // for.
    return targeted(picture, std::move(fades));
}

void applySoundSwitches() {
    const engine::KeyValueStore& store = engine::KeyValueStore::shared();
    auto* sound = EffectsSystem::CMusicManager::sharedInstance();
    // A switch that was never stored counts as on, and a stored value other than 1 turns it off.
    sound->setEnableMusic(store.getInt("UD_KEY_MUSIC_ENABLE", 1) == 1);
    sound->setEnableEffect(store.getInt("UD_KEY_EFFECT_ENABLE", 1) == 1);
}

}  // namespace

engine::Ref<engine::Scene> LoadingScene::scene() {
    return sceneAround(engine::create<LoadingScene>());
}

void LoadingScene::FlipScene() {
    engine::Director::shared().replaceScene(scene());
}

void LoadingScene::StatLoadTime(float seconds) {
    // A load of 7.3 seconds is reported as "7-8s".
    Around::Jni::CSysUtil::TCAgentEvent("G_LoadTime", timeBucket(seconds, /*first=*/5, /*last=*/15));
}

// Before the layouts are loaded the step is stored, and a later call replaces it. Afterwards it
// runs at once, inside this call.
void LoadingScene::giveWayTo(Step successor) {
    if (_resourcesLoaded)
        successor();
    else
        _successor = std::move(successor);
}

void LoadingScene::DrawLogo() {
    stretchOverScreen(addPicture("loading/loading_21_0", kSplashZ));
    // The glow takes 0.67 + 1.88 = 2.55 seconds and the emblem 0.628 + 2.7 + 0.417 = 3.745. The
    // longer one decides when DrawLoading is called.
    const auto glow =
        fadesOf(addPicture("loading/loading_23_0", kSplashZ), 30, sequence(fadeTo(0.67f, 250), fadeTo(1.88f, 0)));
    const auto emblem = fadesOf(addPicture("loading/loading_22_0", kSplashZ), 1.8f,
                                sequence(fadeTo(0.628f, 254), delay(2.7f), fadeTo(0.417f, 0)));
    container().runAction(sequence(parallel(glow, emblem), call([this] { DrawLoading(); })));

    scheduleOnce("PrepareGameModel", 0, [this](float) { PrepareGameModel(); });
    ResourceManager::sharedInstance()->loadConfigInThread();
    // The splash leaves the main thread idle, so the atlases are read and decoded meanwhile.
    ResourceManager::sharedInstance()->prefetchTextures(atlases());
    applySoundSwitches();
    // The jingle comes with the loading screen.
    engine::log::info("willPlay jingle");
    engine::log::info("play jingle done");
}

void LoadingScene::PrepareGameModel() {
    Model::GameModel::sharedInstance()->initializePrepare(nullptr);
}

void LoadingScene::startLoading() {
    ResourceManager::sharedInstance()->loadTextures(atlases(),
                                                    stage(barProgress(), kHalves, [this] { onTexturesLoaded(); }));
}

void LoadingScene::onTexturesLoaded() {
    logStageTime("Loading all textures");
    // This half has no step of its own, as the full bar triggers the end. The callbacks copy the
    // shared pointer, which keeps the half alive until the later stages have been cut from it.
    const Progress secondHalf = stage(barProgress(), kHalves, nullptr);
    ResourceManager::sharedInstance()->cacheModels(
        stage(secondHalf, kStagesOfSecondHalf, [this, secondHalf] { onModelsLoaded(secondHalf); }));
}

void LoadingScene::onModelsLoaded(const Progress& secondHalf) {
    logStageTime("Loading all models");
    ResourceManager::sharedInstance()->cacheUI(
        stage(secondHalf, kStagesOfSecondHalf, [this, secondHalf] { onUiLoaded(secondHalf); }));
}

void LoadingScene::onUiLoaded(const Progress& secondHalf) {
    logStageTime("Loading all ui");
    // Set before the successor is looked at, so that a giveWayTo from here on runs its step
    // directly.
    _resourcesLoaded = true;
    // With a successor the last two stages are not started here, and the bar stands at 75% unless
    // the successor moves it.
    if (_successor)
        _successor();
    else
        loadVillage(GameScene::create(), secondHalf, kStagesOfSecondHalf);
}

}  // namespace kro::Game
