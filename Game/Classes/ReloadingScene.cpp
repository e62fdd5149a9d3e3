#include "ReloadingScene.h"

#include "Around/AppGlobal.h"
#include "Around/Bridge/CSysUtil.h"
#include "Engine/Actions/Actions.h"
#include "Engine/Application/Director.h"
#include "Engine/Base/Log.h"
#include "Model/GameModel.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/UI/Guide/CCGuiderMgr.h"
#include "Scene/Game/UIBridge/GuideState.h"

namespace kro::Game {
namespace {

// The login, the tables and the village.
constexpr int kStages = 3;

}  // namespace

engine::Ref<engine::Scene> ReloadingScene::scene() {
    return sceneAround(engine::create<ReloadingScene>());
}

void ReloadingScene::FlipScene() {
    if (UI::GuideState::isRunning())
        UI::CCGuiderMgr::sharedInstance()->SetEnable(false);
    // The login that follows decides afresh whether the guide runs. If it does, it begins at its first step with its
    // counts at 0, as after a start of the application, and not after the step that the old village had reached.
    UI::CCGuiderMgr::destroyInstance();
    engine::Director::shared().replaceScene(scene());
}

void ReloadingScene::StatReloadTime(float seconds) {
    Around::Jni::CSysUtil::TCAgentEvent("G_ReloadTime", timeBucket(seconds, /*first=*/1, /*last=*/8));
}

void ReloadingScene::DrawLogo() {
    container().runAction(engine::call([this] { DrawLoading(); }));
}

void ReloadingScene::startLoading() {
    Model::GameModel* model = Model::GameModel::newSharedInstance();
    AppGlobal::s_inst->onReloadModelCreated();
    engine::log::info("Model::GameModel::sharedInstance()->initializePrepare(nested)");
    model->initializePrepare(stage(barProgress(), kStages, [this] { onReloadPrepared(); }));
}

void ReloadingScene::onReloadPrepared() {
    logStageTime("initlizePrepare GameModel");
    loadVillage(GameScene::recreate(), barProgress(), kStages);
}

void ReloadingScene::onBarFull(float seconds) {
    StatReloadTime(seconds);
    AppGlobal::s_inst->onReloadFinished();
}

}  // namespace kro::Game
