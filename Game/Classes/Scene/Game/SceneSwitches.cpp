// Every change of village runs behind the clouds: they close, the model fetches the village, the scene reloads, and
// they open again.

#include "KroFramework/Core/MemPool.h"
#include "KroFramework/Utilities/ProgressIndicator.h"
#include "Model/GameModel.h"
#include "Model/ModelNames.h"
#include "Scene/Battle/BattleManager.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/Layers/BackgroundLayer.h"
#include "Scene/Game/Layers/CloudsLayer.h"

namespace kro::Game {

using namespace Model::Data;

namespace {

// The last animation of each of the clouds' two chains.
constexpr std::string_view kCloudsClosed = "clouds_loading_animations";
// The clouds' callbacks compare each ended animation with these names, so the end of an earlier
// one in the chain triggers nothing.
constexpr std::string_view kCloudsOpened = "HideAll";

constexpr int kZoomOut = -1;
constexpr int kZoomIn = 1;

Model::GameModel& model() {
    return *Model::GameModel::sharedInstance();
}

Battle::BattleManager& battle() {
    return *Battle::BattleManager::sharedInstance();
}

}  // namespace

// An enemy union ID selects a union war opponent; otherwise an ordinary search is prepared. If the
// model declines either, the method returns before the clouds move and the present village stays.
void GameScene::onSearchEnemyRequested(const Core::Message& message) {
    const int battleId = message.get(PARAMETER_BATTLE_ID);
    const bool asked = message.hasParameter(PARAMETER_UNION_ENEMY_ID)
                           ? model().UnionWarOpponent(model().LocalUserID(), message.get(PARAMETER_UNION_ENEMY_ID))
                           : model().searchBattlePrepare(battleId, nullptr, /*revenge=*/false, {});
    if (!asked)
        return;

    // The search itself waits for closed clouds, and the reload waits for the search's callback,
    // so the old village is not replaced in view.
    closeClouds([this, battleId] {
        model().searchBattle(whileAlive([this] { reloadBehindClouds(/*playback=*/false); }), battleId);
    });
    _background->runAnimation("stop_animations");
}

void GameScene::onVisitRequested(const Core::Message& message) {
    const std::string& userId = message.get(PARAMETER_USERID);
    if (message.hasParameter(PARAMETER_USERID) && model().IsLocalUser(userId))
        return;
    // The ID is captured by value, because userId only refers into a message that may be gone when
    // the clouds have closed.
    closeClouds([this, userId] { model().visitUser(userId, whileAlive([this] { reloadInPeace(); })); });
}

// A live battle is ended, or a replay finished, before the clouds start to close and the model
// leaves the battle. In other modes there is nothing to wind up.
void GameScene::onBackToSelfRequested() {
    if (battle().isLive())
        battle().endBattle();
    else if (model().sceneMode() == Model::SceneMode::Replay)
        battle().finishPlayback();
    closeClouds([this] { model().leaveBattle(whileAlive([this] { reloadInPeace(); })); });
}

void GameScene::onPlaybackRequested(const Core::Message& message) {
    closeClouds([this, battleId = message.get(PARAMETER_BATTLE_ID)] {
        model().playbackBattle(whileAlive([this](const std::string& record) { onPlaybackDataReceived(record); }),
                               battleId);
    });
}

// The recorded commands are parsed and loaded before the reload starts, so they are ready when
// openClouds begins the playback.
void GameScene::onPlaybackDataReceived(const std::string& record) {
    const auto commands = makePooled<Battle::CommandSequence>();
    model().ParseBattleSerials(record, commands);
    battle().reloadCommandSequence(commands);
    reloadBehindClouds(/*playback=*/true);
}

// Zooms out and covers the scene, then runs onClosed when the last animation of the closing chain
// has ended. The layer must be made visible first, as openClouds leaves it hidden.
void GameScene::closeClouds(Step onClosed) {
    _background->ScheduleScaleReload(kZoomOut);
    _clouds->setVisible(true);
    _clouds->runAnimation("clouds_loading", whileAlive([onClosed = std::move(onClosed)](const std::string& ended) {
                              if (ended == kCloudsClosed)
                                  onClosed();
                          }));
}

void GameScene::reloadInPeace() {
    _background->runAnimation("water_animation");
    reloadBehindClouds(/*playback=*/false);
}

void GameScene::reloadBehindClouds(bool playback) {
    const auto progress = makePooled<Utilities::ProgressIndicator>();
    // The handler is attached before reloadContent is called, so progress reported during that
    // call is not missed. A value of 0.5 does nothing; 1 opens the clouds.
    progress->setProgressChangedEventHandler(whileAlive([this, playback](float done) {
        if (done >= 1)
            openClouds(playback);
    }));
    reloadContent(progress, playback);
}

// Playback is held back until the last opening animation has ended and the layer is hidden;
// otherwise the first recorded commands would run behind the clouds.
void GameScene::openClouds(bool playback) {
    _background->ScheduleScaleReload(kZoomIn);
    _clouds->runAnimation("clouds_loading_reverse", whileAlive([this, playback](const std::string& ended) {
                              if (ended != kCloudsOpened)
                                  return;
                              _clouds->setVisible(false);
                              if (playback)
                                  battle().beginPlayback();
                          }));
}

}  // namespace kro::Game
