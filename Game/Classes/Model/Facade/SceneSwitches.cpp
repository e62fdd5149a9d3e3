/*
 * Moves the player between home, raids, local battles, replays and visits. A raid takes two calls:
 * `searchBattlePrepare` settles the fee and asks for an opponent, and `searchBattle` enters at
 * once if the opponent is there or else leaves its callback for `update` to run. Opponents, battle
 * files and replays all end in `stageVillage`, which sets up the targets and the scene owner. The
 * flags and callbacks in `_switch` tie a request to its reply, so their order against each request
 * matters.
 */
#include <algorithm>

#include "Around/Bridge/CSysUtil.h"
#include "KroFramework/Core/MemPool.h"
#include "KroFramework/Resources/ResourceManager.h"
#include "KroFramework/Utilities/Texts.h"
#include "Model/Battle/BattleIds.h"
#include "Model/Battle/BattleVillage.h"
#include "Model/Battle/Loot.h"
#include "Model/Config/Arithmetic.h"
#include "Model/DataManager/Statistics.h"
#include "Model/GameModel.h"
#include "Model/ModelFrontend.h"
#include "Model/Net/DataLog.h"
#include "Model/Village/UnitIds.h"

namespace kro::Game::Model {

using Around::Jni::CSysUtil;
using Data::LOG;

namespace {

constexpr int kSearchNotSent = -1;
constexpr const char* kLocalBattleFolder = "battlecopy/";

/// Empty callbacks are allowed throughout.
template <class Callback, class... Arguments>
void call(const Callback& callback, const Arguments&... arguments) {
    // Calling an empty `std::function` throws, hence the test.
    if (callback)
        callback(arguments...);
}

// Levels count from 1 in the message and from 0 in the units: 3 becomes 2, while 1 and 0 both
// become 0.
Data::CharacterInfo unitsOf(const Troop& troop) {
    const int level = std::max(troop.weapon_level(), 1) - 1;
    return Data::makeUnits(Data::gGetTroopName(troop.weapon_id()), level, troop.amount());
}

}  // namespace

// `onResult` may run before this returns: with 0 for a local battle, and with -1 when the search
// cannot be sent. When the fee cannot be paid it is not called, and only the return value tells.
bool GameModel::searchBattlePrepare(int battleId, std::function<void(int)> onResult, bool revenge,
                                    const std::string& desiredOpponentId) {
    if (isLocalBattle(battleId)) {
        CSysUtil::TCAgentEvent("G_AloneCopy");
        call(onResult, 0);
        return true;
    }

    // An opponent who is still waiting from an earlier search costs no second fee.
    if (revenge || _switch.opponentReady)
        CSysUtil::TCAgentEvent("G_Revenge");
    else if (!paySearchFee())
        return false;

    // The callback goes into its slot before any request is sent, because `OnSearchOpponent` looks
    // for it there.
    _switch.onSearched = std::move(onResult);
    if (!desiredOpponentId.empty()) {
        UnionWarOpponent(LocalUserID(), desiredOpponentId);
        return true;
    }
    if (_switch.opponentReady)
        return true;

    CSysUtil::TCAgentEvent("G_SearchOpponent", "Call");
    if (SearchOpponent(battleId))
        return true;
    CSysUtil::TCAgentEvent("G_SearchOpponent", "CallFail");
    LOG("searchBattle SearchOpponent fail, battleid:%d", battleId);
    call(std::exchange(_switch.onSearched, nullptr), kSearchNotSent);
    return false;
}

// It is meant that a search that fails does not give the fee back.
bool GameModel::paySearchFee() {
    // The fee follows the town hall level of the live player and is booked as a negative change.
    // It is the refusal of that change that stops the search.
    const int fee = townhallLevels().townhallData(_players.live->townHallLevel(), TownhallLevelsConfig::kAttackCost);
    if (_players.live->changeResource(ResourceType::Gold, -fee))
        return true;
    LOG("searchBattle changeResouce fail, need gold:%d", fee);
    return false;
}

bool GameModel::SearchOpponent(int battleId) {
    return CDataManager::SearchOpponent(LocalUserID(), battleId);
}

bool GameModel::OnSearchOpponent(const Data::Reply& reply) {
    const auto found = reply.succeeded() ? reply.body<ResSearchOpponent>() : std::nullopt;
    // A reply may report success and still have a body that cannot be read. It then counts as
    // `kNoResult`, so that the listener does not get the code for success with no village staged.
    const int result = reply.succeeded() && !found ? Data::Reply::kNoResult : reply.result();
    CSysUtil::TCAgentEvent("G_SearchOpponent_R", found ? "Success" : std::to_string(result));
    if (found) {
        CDataManager::OnSearchOpponent(reply);
        faceOpponent(*found);
    }
    // The flag goes up only after `faceOpponent` has staged the village, since `searchBattle` and
    // `update` take it as leave to enter. It also has to be set before the callback runs, which
    // may call `searchBattle` straight away.
    _switch.opponentReady = found.has_value();
    _battle.accounted = false;

    // The callback leaves its slot first, since it may well start another search.
    if (const auto onSearched = std::exchange(_switch.onSearched, nullptr))
        onSearched(result);
    else if (!found)
        abandonSearch();
    return found.has_value();
}

void GameModel::faceOpponent(const ResSearchOpponent& found) {
    const OpponentInfo& opponent = found.opponent_info();
    LOG("Battle id:%d,userid:%s,name:%s,exp:%d,trophy:%d,wintrophy:%d,losetrophy:%d", found.battle_id(),
        opponent.user_id().c_str(), opponent.name().c_str(), opponent.exp(), opponent.trophy(), opponent.win_trophy(),
        opponent.loose_trophy());

    // The copies are taken before the army is replaced, so they start from the live player and
    // then get the same troops as it does. From the next line on, `localUser` gives the battle's
    // copy.
    SnapLocalUser();
    _scene.mode = SceneMode::ServerBattle;
    _battle.id = found.battle_id();
    setStakes(found.battle_id(), opponent.win_trophy(), opponent.loose_trophy(), found.awards());

    // The server has the last word on the army.
    const std::array attackers{_players.live.get(), _players.battle.get(), _players.self.get()};
    for (UserData* attacker : attackers)
        attacker->clearCharacters();
    for (const Troop& troop : found.attack_troops()) {
        LOG("id:%d,%d,%d", troop.weapon_id(), troop.weapon_level(), troop.amount());
        const Data::CharacterInfo units = unitsOf(troop);
        // Five troops of level 3 thus become five units of level 2 for each of the three players,
        // and the snapshots agree on the army at the start of the raid.
        for (UserData* attacker : attackers) {
            if (Data::isSpellTypeId(troop.weapon_id()))
                attacker->addSpells(units);
            else
                attacker->addCharacter(units);
        }
    }

    stageVillage(BattleVillage::ofOpponent(opponent));
    // `stageVillage` has just attached the new owner to a village state, so it can only be
    // detached afterwards.
    _players.sceneOwner->setVillageState(nullptr);
}

// The clouds have closed and nobody listens for the result, so the switch that waits behind them leads home.
void GameModel::abandonSearch() {
    constexpr float kPromptSeconds = 10;

    ModelFrontend::current().showPrompt(Utilities::getStringByTID("TID_KRO_SERVER_BUSYNOW"), engine::kRed,
                                        kPromptSeconds);
    // This clears the battle id and drops the held events. The switch that `searchBattle` left
    // pending then runs from `update`, once `ownTroopsArrived` is set.
    headHome();
    _switch.ownTroopsPending = true;
    GetUserData(LocalUserID());
}

void GameModel::searchBattle(const std::function<void()>& onReady, int battleId) {
    openAccounts(battleId);
    if (isLocalBattle(battleId)) {
        loadLocalBattle(battleId);
        // A local battle needs no reply, so the callback runs within this call.
        call(onReady);
    } else if (std::exchange(_switch.opponentReady, false)) {
        // The exchange has used the opponent up, so the next raid has to search again.
        beginServerBattle();
        call(onReady);
    } else {
        // The reply is still on its way. `runPendingSwitch` later does what the branch above does
        // now, including `beginServerBattle`.
        _switch.onReady = onReady;
        _switch.pending = true;
    }
}

void GameModel::beginServerBattle() {
    localVillage().setShieldExpire(0);
    OnDataEnergySaving();
}

void GameModel::loadLocalBattle(int battleId) {
    SnapLocalUser();
    _scene.mode = SceneMode::LocalBattle;

    // An id that is not a mission's is looked up as 0. Where no mission is found, only the test
    // battle goes on, with its own file and without a replacement for the name or loot.
    const auto& mission = GetNpcMission(isMission(battleId) ? battleId : 0);
    if (!mission && battleId != kTestBattleId)
        return;
    const auto tree = Core::ResourceManager::sharedInstance()->loadConfiguration(
        kLocalBattleFolder + (mission ? mission->levelfile() : "test.json"));
    if (!tree)
        return;

    if (mission) {
        Resources loot;
        loot.setResource(ResourceType::Gold, mission->gold());
        loot.setResource(ResourceType::Elixir, mission->elixir());
        loadSceneData(*tree, Utilities::getStringByTID(mission->tid()), &loot);
    } else {
        loadSceneData(*tree, {}, nullptr);
    }
    // Staging made a new owner object, so the id can only be written now. Before the load it would
    // have gone to the owner that was replaced.
    _players.sceneOwner->battleData()->battleId = battleId;
    _players.sceneOwner->setVillageState(nullptr);
    OnDataEnergySaving();
}

void GameModel::loadSceneData(const FptNode& tree, const std::string& name, const Resources* loot) {
    stageVillage(BattleVillage::ofFile(tree, name, loot));
}

// The village is taken by value because `makeTargets` raises the loot in its record. The owner is
// built from that changed record, so it has to come second.
void GameModel::stageVillage(BattleVillage village) {
    // A record marked as the local player's own replaces the live player and leaves the battle's
    // targets alone.
    if (village.record.basicinfo().islocalplayer())
        setLocalUser(makePooled<Data::UserData>(village.record));
    else
        makeTargets(village);

    const auto owner = makePooled<PlayerData>();
    owner->initWithMessage(makePooled<Data::PlayerData>(village.record.basicinfo()));
    const auto& membership = village.membership;
    owner->setUnionData(membership.id, membership.flag, membership.name, membership.memberType);
    setCurrentSceneOwner(owner);
}

void GameModel::makeTargets(BattleVillage& village) {
    Data::PlayerData& defender = *village.record.mutable_basicinfo();
    StoreResource(defender);

    // `emplace` keeps an entry that is already there, so without clearing, a building of the last
    // battle would win over a new one with the same id.
    _battle.shots.clear();
    _battle.hitBuildings.clear();
    for (const Data::BuildingInfo& building : defender.buildings())
        _battle.hitBuildings.emplace(building.id(), HitBuilding{building});
    // Only types that pass `countsForDestruction` enter the total: of 60 buildings with 20 that do
    // not pass, 40 count.
    _players.battle->battleData()->buildingTotal = static_cast<int>(
        std::ranges::count_if(defender.buildings(), countsForDestruction, &Data::BuildingInfo::type_id));

    // Only now that the storages have their share does the collectors' join the loot on offer.
    for (Data::Resource& loot : *defender.mutable_resources()) {
        const ResourceType type = ToResourceType(loot.type());
        if (type == ResourceType::None || type == ResourceType::Gems)
            continue;
        // With 1000 in the record and 250 in the collectors, 1250 are on offer. The sum stops at
        // the limit instead of overflowing, and the same figure goes to the village state below.
        loot.set_amount(saturatingAdd(loot.amount(), village.collectorLoot.resources(type)));
        otherVillage().setResource(type, loot.amount());
        LOG("loot resource full, type:%d, amount:%d", loot.type(), loot.amount());
    }
}

void GameModel::playbackBattle(const std::function<void(const std::string&)>& onData, int battleId) {
    _switch.onReplay = onData;
    openAccounts(battleId);
    _scene.ready = false;
    if (Playback(battleId))
        return;
    // No reply will come, so the battle id is cleared and the scene made ready again before the
    // callback learns of it through the empty string.
    _battle.id = 0;
    SetSceneReady(true);
    call(onData, std::string());
}

bool GameModel::OnPlayback(const Data::Reply& reply) {
    if (!CDataManager::OnPlayback(reply))
        return false;
    const ResBattlePlayback battle = reply.body<ResBattlePlayback>().value();

    // The live player stands in for the attacker, with that name and with no trophies or
    // resources. This has to precede the snapshot, which carries it over to both copies.
    _players.live->setUserName(battle.attack_user_name());
    _players.live->setTrophies(0);
    for (const auto type : {ResourceType::Gold, ResourceType::Elixir, ResourceType::DarkElixir})
        _players.live->setResource(type, 0);
    SnapLocalUser();
    setStakes(battle.battle_id(), battle.win_trophy(), battle.loose_trophy(), battle.awards());

    // A replay has one list for troops and spells alike.
    UserData& attacker = *_players.battle;
    attacker.clearCharacters();
    attacker.clearSpells();
    for (const Troop& troop : battle.used_troops()) {
        if (troop.weapon_level() < 1)
            LOG("OnPlayback weapon level <= 0!");
        const Data::CharacterInfo units = unitsOf(troop);
        attacker.addCharacter(units);
        // These units were all placed in the recorded battle, so they belong in its result as well
        // as in the army.
        attacker.battleData()->add_result_characters(units);
    }

    stageVillage(BattleVillage::ofReplay(battle));
    _battle.accounted = false;
    _scene.mode = SceneMode::Replay;

    // The callback stays in its slot, so a copy is called in case it asks for another replay.
    call(std::function(_switch.onReplay), battle.serials());
    return true;
}

void GameModel::visitUser(const std::string& userId, const std::function<void()>& onReady) {
    if (IsLocalUser(userId))
        return call(onReady);

    CSysUtil::TCAgentEvent("G_Visit", "Call");
    // During a visit the live player is the one visited. Going on from there to another village
    // must not overwrite the copy of the local player.
    if (_scene.mode == SceneMode::Home)
        SnapLocalUser();
    _players.battle->setVillageState(nullptr);
    _players.self->setVillageState(nullptr);
    leaveSceneFor(SceneMode::Visit);
    _switch.onVisit = onReady;
    if (GetUserData(userId))
        return;
    // The request was not sent, so the mode goes back to home, and the callback still runs to
    // release whoever waits for it.
    _scene.mode = SceneMode::Home;
    call(std::exchange(_switch.onVisit, nullptr));
}

void GameModel::leaveBattle(const std::function<void()>& onDone) {
    // After a raid, the village is only worth fetching once the server has booked the result.
    _switch.refetchRequested = true;
    // Without a raid there is no submit to wait for, so it counts as answered. The mode has to be
    // read here, because `headHome` overwrites it.
    if (_scene.mode != SceneMode::ServerBattle)
        _switch.submitAnswered = true;
    _switch.onLeft = onDone;
    headHome();
}

void GameModel::headHome() {
    setCurrentSceneOwner(_players.live);
    leaveSceneFor(SceneMode::Home);
    _battle.id = 0;
}

void GameModel::leaveSceneFor(SceneMode mode) {
    _scene.mode = mode;
    _scene.ready = false;
    // Events held for the scene being left are dropped, not passed on to the next one.
    _scene.heldEvents.clear();
}

void GameModel::SetSceneReady(bool ready) {
    _scene.ready = ready;
    if (ready)
        Data::reachStatPoint(Data::StatPoint::SceneReady);
}

// Assigning through the pointers changes the existing objects, so whoever holds one of them sees
// the new content.
void GameModel::SnapLocalUser() {
    *_players.battle = *_players.live;
    *_players.self = *_players.live;
}

}  // namespace kro::Game::Model
