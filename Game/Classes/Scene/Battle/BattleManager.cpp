/*
 * Runs one battle at a time for the game scene, from going live to the dismissal of its survivors.
 * beginBattle resets the state, opens the record and schedules two callbacks, a frame update and
 * an upload check once a second. While the battle is live, a frame ticks the defenders, then the
 * batch processor, then the battle computer; otherwise update hands the frame to the replay.
 * endBattle submits what is left of the record before becomeIdle clears it.
 */
#include "Scene/Battle/BattleManager.h"

#include <algorithm>

#include "Engine/Actions/Actions.h"
#include "Engine/Application/Director.h"
#include "KroFramework/Core/Entity.h"
#include "KroFramework/Core/MemPool.h"
#include "KroFramework/Utilities/NeverDestroyed.h"
#include "KroGraphics/Effects/PlayEffect.h"
#include "Model/GameModel.h"
#include "Scene/Battle/BattleComputer.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UIBridge/GuideState.h"

namespace kro::Game::Battle {

using namespace Components;

namespace {

constexpr std::string_view kUploadTimer = "TimerAccountBattle";
constexpr float kUploadCheckSeconds = 1;
// Parts sent during a battle count up from 1; 0 is kept for the one that endBattle sends.
constexpr int kFirstPart = 1;
constexpr int kFinalPart = 0;

engine::Ref<BattleManager>& instance() {
    static Utilities::NeverDestroyed<engine::Ref<BattleManager>> manager;
    return *manager;
}

engine::Scheduler& scheduler() {
    return engine::Director::shared().scheduler();
}

}  // namespace

BattleManager* BattleManager::sharedInstance() {
    if (!instance())
        instance() = engine::make<BattleManager>();
    return instance().get();
}

void BattleManager::destroyInstance() {
    instance() = nullptr;
}

BattleManager::BattleManager() {
    _batchProcessor.Init();
}

void BattleManager::beginBattle() {
    GameScene* scene = GameScene::currentScene();
    if (isLive() || !scene)
        return;

    // Set before addCommand below, which records nothing unless the battle is live.
    _status = BattleStatus::Live;
    _troopPlaced = false;
    _placedCount = 0;
    _targetSeekers.clear();
    _batchProcessor.open();

    _sequence = makePooled<CommandSequence>();
    _replayIndex = 0;
    // Read before the first command, whose time is measured from here.
    _startTime = engine::Clock::monotonic();
    addCommand(Command_Start);

    scene->playground()->initAllBuildingInBlocks();
    notifyScene(NOTIFY_BATTLE_START_BATTLE);
    scheduleUpdate();
    scene->computer().SendMessage(CT_REQ_INIT);
    initBuildingsAndEnemies();

    _uploadPart = kFirstPart;
    scheduler().schedule(this, kUploadTimer, {.interval = kUploadCheckSeconds, .delay = kUploadCheckSeconds},
                         [this](float) { TimerAccountBattle(); });
}

void BattleManager::endBattle() {
    // The member is emptied before a message goes out, so a handler that reaches removeBuilding
    // cannot disturb this loop.
    for (const EntityPtr& defender : std::exchange(_defenders, {}))
        defender->sendMessage(NOTIFICATION_ATTACKER_STOP_ATTACK);
    _targetSeekers.clear();

    Model::GameModel& model = *Model::GameModel::sharedInstance();
    if (UI::GuideState::isRunning() && model.localUser()) {
        model.localUser()->clearCharacters();
        model.localUser()->clearSpells();
    }

    const bool wasLive = isLive();
    // Has to precede becomeIdle, because the End packet is recorded only while live and the record
    // is cleared there. If 100 packets were uploaded and 30 more followed, the final part holds
    // those 30 and the End packet.
    addCommand(Command_End);
    model.accountBattle(wasLive && _sequence ? _sequence->SerializeAsString() : std::string(), kFinalPart);
    notifyScene(NOTIFY_BATTLE_END_BATTLE);
    if (!wasLive)
        return;

    becomeIdle();
    // Comes before dismissSurvivors, which starts a new action on the playground that would
    // otherwise be stopped with the rest. The tables go last, since the survivors are read from
    // them.
    stopActionsAndEffects();
    dismissSurvivors();
    clearTables();
}

void BattleManager::Clear() {
    _targetSeekers.clear();
    clearTables();
    becomeIdle();
}

void BattleManager::update(float dt) {
    if (!isLive()) {
        advanceReplay(dt);
        return;
    }

    // Indexed, with the size read again each time, so that an erase by removeBuilding during a
    // tick leaves no iterator dangling. The copied pointer keeps the defender alive through its
    // own tick.
    for (std::size_t i = 0; i < _defenders.size(); ++i)
        EntityPtr(_defenders[i])->updateForBt(dt);
    _batchProcessor.update();
    if (GameScene* scene = GameScene::currentScene())
        scene->computer().update();
}

void BattleManager::attackEntity(const EntityPtr& attacker, const EntityPtr& target, bool needFindPath) {
    SelectTargetCommand command;
    command.set_sourceid(attacker->property(ENTITY_PROPERTY_OBJECT_ID));
    command.set_sourcetype(static_cast<int>(attacker->property(ENTITY_PROPERTY_TYPE)));
    command.set_targetid(target->property(ENTITY_PROPERTY_OBJECT_ID));
    command.set_targettype(static_cast<int>(target->property(ENTITY_PROPERTY_TYPE)));
    addCommand(Command_SelectTarget, command);

    target->sendMessage(NOTIFICATION_ENTITY_SELECTED_AS_TARGET, {{PARAMETER_SOURCE, attacker}});
    attacker->sendMessage(NOTIFICATION_ATTACKER_TARGET_SELECTED,
                          {{PARAMETER_TARGET, target}, {PARAMETER_NEED_FIND_PATH, needFindPath}},
                          needFindPath ? Core::Delivery::Immediate : Core::Delivery::Deferred);
}

void BattleManager::selectTarget(const EntityPtr& entity) {
    if (entity && std::ranges::find(_targetSeekers, entity) == _targetSeekers.end())
        _targetSeekers.push_back(entity);
}

void BattleManager::notifyScene(Name id) {
    if (GameScene* scene = GameScene::currentScene())
        scene->sendMessage(id, Core::Delivery::Deferred);
}

void BattleManager::stopActionsAndEffects() {
    if (const GameScene* scene = GameScene::currentScene())
        scene->playground()->stopAllActions();
    EffectsSystem::RemoveAllEffect();
}

void BattleManager::scheduleUpdate() {
    scheduler().scheduleUpdate(this, [this](float dt) { update(dt); });
}

void BattleManager::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void BattleManager::becomeIdle() {
    // Removes the frame update and the upload timer together, as both are registered under this
    // object.
    scheduler().unscheduleAll(this);
    _status = BattleStatus::Idle;
    _batchProcessor.close();
    // Emptied rather than released, so whoever shares it through commandSequence sees it empty
    // too.
    if (_sequence)
        _sequence->Clear();
    _replayIndex = 0;
    _placedCount = 0;
}

void BattleManager::dismissSurvivors() const {
    // Owning copies, so that the action still has its entities after endBattle has cleared the
    // tables.
    std::vector<EntityPtr> survivors;
    for (const auto& [type, enemies] : _enemiesByType)
        for (const auto& [id, record] : enemies)
            survivors.push_back(record->entity());

    const GameScene* scene = GameScene::currentScene();
    if (!scene || survivors.empty())
        return;
    scene->playground()->runAction(engine::call([survivors = std::move(survivors)] {
        for (const EntityPtr& survivor : survivors)
            survivor->sendMessage(NOTIFICATION_CHARACTER_SUICIDE);
    }));
}

}  // namespace kro::Game::Battle
