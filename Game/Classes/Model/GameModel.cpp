/*
 * Holds the shared model and drives it frame by frame. `initializePrepare` puts `update` on the
 * scheduler and `uninitialize` takes it off. Replies from the server mostly raise flags, and
 * `update` acts on them: it runs the callback of a waiting change of scene and fetches the local
 * village after a battle.
 */
#include "Model/GameModel.h"

#include "Engine/Application/Director.h"
#include "KroFramework/Core/MemPool.h"
#include "KroFramework/Resources/ResourceManager.h"
#include "KroFramework/Utilities/NeverDestroyed.h"
#include "KroFramework/Utilities/ProgressIndicator.h"
#include "Model/Battle/BattleIds.h"

namespace kro::Game::Model {
namespace {

// Never destroyed, so that the model does not die after the engine when the process exits.
engine::Ref<GameModel>& instance() {
    static Utilities::NeverDestroyed<engine::Ref<GameModel>> model;
    return *model;
}

engine::Scheduler& scheduler() {
    return engine::Director::shared().scheduler();
}

}  // namespace

GameModel* GameModel::sharedInstance() {
    // A call after `destroySharedInstance` makes a new model too, one that has not been prepared.
    if (!instance())
        instance() = engine::make<GameModel>();
    return instance();
}

GameModel* GameModel::newSharedInstance() {
    destroySharedInstance();
    return sharedInstance();
}

void GameModel::destroySharedInstance() {
    // Dropping the reference may not destroy the model, since others can hold one, as `update`
    // does. Shutting it down first makes sure that its frame updates end anyway.
    if (instance())
        instance()->uninitialize();
    instance().reset();
}

GameModel::GameModel() {
    localVillage().setHost(this);
    otherVillage().setHost(this);
}

GameModel::~GameModel() {
    CMsgManager::Uninit();
}

bool GameModel::initializePrepare(Progress progress) {
    _session.connecting = std::move(progress);
    if (!Init())
        return false;
    scheduler().scheduleUpdate(this, [this](float dt) { update(dt); });
    return requestWebConfig();
}

void GameModel::initialize(const Progress& progress) {
    loadTables(progress);
    Core::ResourceManager& resources = *Core::ResourceManager::sharedInstance();
    if (const auto tree = resources.loadConfiguration("achievements.json"))
        achievements().initialize(*tree);
    if (const auto tree = resources.loadConfiguration("npcs.json"))
        missions().initialize(*tree);

    if (progress)
        _session.loading = Utilities::NestedProgressIndicator::nestedProgressIndicatorWithParent(progress, kLoadStages);
    RequestProcessData();
}

bool GameModel::uninitialize() {
    scheduler().unscheduleAll(this);
    return Uninit();
}

void GameModel::update(float dt) {
    // A callback may replace the shared model.
    const engine::Ref<GameModel> keepAlive = this;

    runPendingSwitch();
    // `leaveBattle` raises one flag and the final submit the other, in either order. Both go down
    // before the request, so it is sent once.
    if (_switch.refetchRequested && _switch.submitAnswered) {
        _switch.refetchRequested = _switch.submitAnswered = false;
        GetUserData(LocalUserID());
    }
    OnUpdate(dt);

    // After a long frame the seconds are made up one a frame.
    _sinceLastSecond += dt;
    // With 0.5 carried over, a frame of 2.25 seconds makes 2.75. `OnSeconds` runs once and 1.75
    // stay for the following frames.
    if (_sinceLastSecond >= 1) {
        OnSeconds();
        _sinceLastSecond -= 1;
    }
}

void GameModel::runPendingSwitch() {
    if (!_switch.pending || !(_switch.opponentReady || _switch.ownTroopsArrived))
        return;
    // If both have arrived, the opponent goes first and the other flag stays up. The player's own
    // troops lead to the callback without `beginServerBattle`, so the shield is kept.
    const bool toBattle = _switch.opponentReady;
    (toBattle ? _switch.opponentReady : _switch.ownTroopsArrived) = false;
    _switch.pending = false;

    // The flags and the slot are cleared before the call, because the callback may start another
    // switch that uses them.
    if (const auto onReady = std::exchange(_switch.onReady, nullptr)) {
        if (toBattle)
            beginServerBattle();
        onReady();
    }
}

void GameModel::OnSubmitBattle(int snapshotId) {
    // The answer to an earlier part of the battle does not release the fetch.
    if (snapshotId == kFinalPart)
        _switch.submitAnswered = true;
}

const std::shared_ptr<UserData>& GameModel::localUser() const {
    const bool atPeace = _scene.mode == SceneMode::Home || _scene.mode == SceneMode::Visit;
    return atPeace ? _players.live : _players.battle;
}

void GameModel::setLocalUser(const std::shared_ptr<google::protobuf::MessageLite>& record) {
    // A new object is made, so the old player lives on unchanged for whoever still holds it.
    _players.live = makePooled<UserData>();
    _players.live->initWithMessage(record);
    _players.live->setVillageState(&localVillage());
}

void GameModel::setCurrentSceneOwner(const std::shared_ptr<PlayerData>& player) {
    _players.sceneOwner = player;
    player->setVillageState(player->islocalPlayer() ? &localVillage() : &otherVillage());
}

}  // namespace kro::Game::Model
