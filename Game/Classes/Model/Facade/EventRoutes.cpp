/*
 * Decides for each data event which handler of the model runs and who in the frontend hears of it.
 * OnDataEvent looks up the route by the event's name, runs the handler, and then sends the event
 * to the objects or the UI if the scene mode allows it. While no scene is ready, or while the
 * building concerned is recovering, the event waits in _scene.heldEvents. Held events go out when
 * a later event that passes the mode check finds the scene listening, and the prepare functions
 * drop them when new data is about to load.
 */
#include "Model/Facade/EventLog.h"
#include "Model/GameModel.h"
#include "Model/ModelFrontend.h"

namespace kro::Game::Model {

using Core::Delivery;
using Data::CDataEvent;

namespace {

/// All but `ObjectsAtOnce` get the message on their next pass.
enum class Receivers { Nobody, Objects, ObjectsAtOnce, Ui };

// Gives each mode its own bit, so a set of modes fits in one number: a mode with the value 2
// becomes binary 100. The values must stay below the bit width of unsigned.
constexpr unsigned bit(SceneMode mode) {
    return 1U << static_cast<unsigned>(mode);
}

constexpr unsigned kAlways = ~0U;
constexpr unsigned kAtHome = bit(SceneMode::Home);
constexpr unsigned kAtPeace = kAtHome | bit(SceneMode::Visit);
// Inverting the single bit leaves all other modes set, including ones added later.
constexpr unsigned kUnlessVisiting = ~bit(SceneMode::Visit);

}  // namespace

// What happens to one kind of event. Fields left out of a table entry keep these defaults, so an
// entry with just its receivers applies in all modes and has no handler.
struct GameModel::EventRoute {
    Receivers receivers = Receivers::Objects;
    /// The scene modes in which the scene hears of the event.
    unsigned modes = kAlways;
    /// Runs first, whatever the mode.
    std::function<void(GameModel&, const CDataEvent&)> handler{};
};

// The returned reference points into static data and stays valid. A name that is not in the table
// gets the plain route: to the objects, in every mode, without a handler. An event therefore needs
// an entry only when it differs from that.
const GameModel::EventRoute& GameModel::routeOf(Name name) {
    using namespace Data;
    using namespace EventLog;
    using enum Receivers;
    static const EventRoute kPlainRoute;
    // Built on the first call and shared by all models; the handlers get their model as an
    // argument instead of capturing it.
    static const NameMap<EventRoute> kRoutes{
        {NOTIFY_LOGIN_COMPLETED, {Nobody, kAlways, &GameModel::OnNotifyLoginCompleted}},
        {NOTIFY_USERINFO, {Nobody, kAlways, &GameModel::OnNotifyUserInfo}},
        {NOTIFY_BUILDINGINFO, {Nobody, kAlways, &GameModel::OnNotifyBuildingInfo}},
        {NOTIFY_BUILDINGINFO_END, {Nobody}},
        {NOTIFY_TROOPINFO, {Nobody, kAlways, &GameModel::OnNotifyTroopInfo}},
        {NOTIFY_TROOPINFO_END, {Nobody, kAlways, &GameModel::OnNotifyTroopInfoEnd}},
        {NOTIFY_WEAPONLEVEL_END, {Nobody}},
        {NOTIFY_OBSTACLEINFO, {Nobody, kAlways, &GameModel::OnNotifyObstacleInfo}},

        {NETWORK_ONCONNECT, {Objects, kAlways, &GameModel::OnNetworkConnected}},
        {NETWORK_MESSAGE_ERROR, {Objects, kAlways, &GameModel::OnNetworkMessageError}},
        {NETWORK_CLOSE, {Objects, kAlways, &GameModel::OnNetworkClose}},
        {NETWORK_SPEED_LOW, {Objects, kAlways, &GameModel::OnNetworkSpeedLow}},
        {NOTIFY_BUILDING_UPGRADING, {Objects, kAtHome}},
        {NOTIFY_RESOURCE_CAPACITY, {Objects, kAlways, OnNotifyResourceCapacity}},
        {NOTIFY_RESOURCE_CHANGED, {Objects, kAlways, &GameModel::OnNotifyResourceChanged}},
        {NOTIFY_BUILDING_RESOURCE_PRODUCE, {Objects, kAtHome, &GameModel::OnNotifyBuildingResourceProduce}},
        {NOTIFY_BUILDING_RESOURCE_FULL, {Objects, kAtHome, OnNotifyBuildingResourceFull}},
        {NOTIFY_CHARACTER_TRAINING, {Objects, kAtHome, OnNotifyCharacterTraining}},
        {NOTIFY_LABORATORY_RESEARCHING, {Objects, kAtHome, OnNotifyLaboratoryResearching}},
        {NOTIFY_BUILDING_RESOURCE_ICON, {Objects, kAtHome, OnNotifyBuildingResourceIcon}},
        {NOTIFY_BUILDING_STORAGE_CHANGED, {Objects, kAtPeace, &GameModel::OnNotifyBuildingStorageChanged}},
        {NOTIFY_BUILDING_RESOURCE_COLLECTED, {Objects, kAlways, OnNotifyBuildingResourceCollected}},
        {NOTIFY_CHARACTER_TROOPHOUSING_FULL, {Objects, kAtHome}},
        {NOTIFY_OBSTACLE_CLEAR_COMPLETED, {Objects, kAlways, &GameModel::OnNotifyObstacleClearCompleted}},
        {NOTIFY_BUILDING_RECOVER_HP, {Objects, kAtHome}},
        {NOTIFY_BUILDING_INITIAL_HP, {Objects, kUnlessVisiting, &GameModel::OnNotifyBuildingInitialHp}},
        {NOTIFY_BUILDING_RECOVER_HP_COMPLETED, {Objects, kAlways, &GameModel::OnNotifyBuildingRecoveringHpCompleted}},
        {NOTIFY_PRESENT_RESOURCES, {Objects, kAlways, &GameModel::OnNotifyPresentResources}},
        {NOTIFY_MAGICSTONE_EMBED, {Objects, kAlways, &GameModel::OnNotifyMagicStoneEmbed}},
        {NOTIFY_MAGICSTONE_REMOVE, {Objects, kAlways, &GameModel::OnNotifyMagicStoneRemove}},

        {NOTIFY_BUILDING_UPGRADE_COMPLETED, {ObjectsAtOnce, kAtHome, &GameModel::OnNotifyBuildingUpgradeCompleted}},
        {NOTIFY_BUILDING_CANCELED, {ObjectsAtOnce, kAlways, &GameModel::OnNotifyBuildingCanceled}},
        {NOTIFY_CHARACTER_TRAINING_COMPLETED, {ObjectsAtOnce, kAtHome, OnNotifyCharacterTrainingCompleted}},
        {NOTIFY_LABORATORY_RESEARCHING_COMPLETED,
         {ObjectsAtOnce, kAtHome, &GameModel::OnNotifyLaboratoryResearchingCompleted}},
        {NOTIFY_BUILDING_UPGRADE_START, {ObjectsAtOnce, kAtHome}},
        {NOTIFY_TRAP_REPAIR_COMPLETED, {ObjectsAtOnce}},

        {NOTIFY_SHIELD_REMAINTIME, {Ui, kAtHome, &GameModel::OnShieldRemainTime}},
        {NOTIFY_EXPERIENCE_CHANGED, {Ui, kAlways, &GameModel::OnNotifyExperienceChanged}},
        {NOTIFY_TROPHY_CHANGED, {Ui, kAlways, &GameModel::OnNotifyTrophyChanged}},
        {NOTIFY_WORKER_CHANGED, {Ui, kAlways, OnNotifyWorkerChanged}},
        {NOTIFY_BOOST_REMAINTIME, {Ui, kAlways, OnNotifyBoostRemainTime}},
        {NOTIFY_BATTLE_STARS, {Ui}},
        {NOTIFY_BATTLE_DESTROYED_RATE, {Ui}},
        {NOTIFY_CHAT_UNREAD_MSG, {Ui}},
        {NOTIFY_CHAT_MSG, {Ui}},
        {NOTIFY_SETUSERNICK_RESULT, {Ui, kAlways, &GameModel::OnSetUserNickResult}},
        {NOTIFY_LEAGUE_REMAINTIME, {Ui}},
        {NOTIFY_REFCODE_RESULT, {Ui}},
    };
    const auto found = kRoutes.find(name);
    return found == kRoutes.end() ? kPlainRoute : found->second;
}

int GameModel::OnDataEvent(CDataEvent* event) {
    CDataManager::OnDataEvent(event);
    const EventRoute& route = routeOf(event->name());
    // The handler must run before the checks below, because it can change what they read. The end
    // of a recovery, for instance, removes the building from _scene.recovering here, so that its
    // own event and the ones held for it can pass.
    if (route.handler)
        route.handler(*this, *event);
    // An event that is not meant for the current mode is dropped here, not held for later.
    if (route.receivers == Receivers::Nobody || !(route.modes & bit(_scene.mode)))
        return 0;

    ModelFrontend& frontend = ModelFrontend::current();
    const bool sceneListens = _scene.ready && frontend.hasScene();
    // Older events leave first, so the scene does not get this one ahead of those that waited.
    if (sceneListens)
        sendHeldEvents();

    // A copy is kept, since the event itself belongs to the caller.
    if (!sceneListens || waitsForRecovery(*event))
        _scene.heldEvents.push_back(*event);
    else if (route.receivers == Receivers::Ui)
        frontend.sendMessageToUi(event->name(), event->parameters(), Delivery::Deferred);
    else
        frontend.sendMessageToObj(
            event->name(), event->parameters(),
            route.receivers == Receivers::ObjectsAtOnce ? Delivery::Immediate : Delivery::Deferred);
    return 0;
}

// True for an event about a building that is still recovering. The two events that report the
// recovery itself are let through, or the scene could not show it. The id is read only after the
// check that the event has one, as some events concern no object.
bool GameModel::waitsForRecovery(const CDataEvent& event) const {
    return !_scene.recovering.empty() && event.name() != Data::NOTIFY_BUILDING_RECOVER_HP &&
           event.name() != Data::NOTIFY_BUILDING_INITIAL_HP && event.parameters().contains(Data::PARAMETER_ID) &&
           _scene.recovering.contains(event.get(Data::PARAMETER_ID));
}

// Whatever its own route, an event that was held goes to the objects, on their next pass.
void GameModel::sendHeldEvents() {
    // The list is emptied before the loop because events that must wait longer are put back into
    // it; growing the list while walking through it would break the iteration. Those put back keep
    // their order.
    for (CDataEvent& event : std::exchange(_scene.heldEvents, {})) {
        if (waitsForRecovery(event))
            _scene.heldEvents.push_back(std::move(event));
        else
            ModelFrontend::current().sendMessageToObj(event.name(), event.parameters(), Delivery::Deferred);
    }
}

// Object ids in both lists refer to the village that is about to be replaced, so neither may
// survive into the next one.
void GameModel::OnUserDataPrepare() {
    _scene.heldEvents.clear();
    _scene.recovering.clear();
}

void GameModel::OnPlaybackPrepare() {
    OnUserDataPrepare();
}

}  // namespace kro::Game::Model
