/*
 * Keeps a village's player data and reacts to the events of its parts. Those events enter through
 * OnDataEvent, which applies their village-wide consequences, sometimes adding values to the
 * event, and then hands the same event on to the village's own listener. Changes that the village
 * makes itself go straight to that listener, mostly through notify. OnSeconds drives recovery and
 * the countdowns, but does nothing between ClearData and OnDataReady.
 */
#include "Model/Village/CPlayerData_i.h"

#include "Engine/Base/Log.h"
#include "Model/ModelNames.h"
#include "Model/Net/DataLog.h"
#include "Model/Village/ServerTime.h"

namespace kro::Game::Model::Data {

// The result is the listener's own, or -1 without one, which is how ChangeExp can tell whether its
// event was delivered.
int CPlayerData_i::notify(Name name, CDataEvent::Parameters parameters) {
    parameters.set(PARAMETER_USERID, _userId);
    return raise(name, std::move(parameters));
}

int CPlayerData_i::OnDataEvent(CDataEvent* event) {
    // Built once and shared by all villages. An event whose name is not listed is passed on
    // unchanged.
    static const NameMap<void (CPlayerData_i::*)(CDataEvent&)> kConsequences{
        {NOTIFY_BUILDING_UPGRADE_COMPLETED, &CPlayerData_i::onUpgradeCompleted},
        {NOTIFY_BUILDINGINFO_END, &CPlayerData_i::onBuildingsLoaded},
        {NOTIFY_LABORATORY_RESEARCHING_COMPLETED, &CPlayerData_i::onResearchCompleted},
        {NOTIFY_CHARACTER_TRAINING_COMPLETED, &CPlayerData_i::onTrainingCompleted},
        {NOTIFY_BUILDING_RESOURCE_FULL, &CPlayerData_i::onProducerFull},
        {NOTIFY_OBSTACLE_CLEAR_COMPLETED, &CPlayerData_i::onObstacleCleared},
    };
    // The consequence runs before the event is forwarded, so the listener sees the values it added
    // and an updated village. Events raised by the consequence therefore arrive first: the
    // experience change of an upgrade precedes the upgrade's own completion.
    if (const auto consequence = kConsequences.find(event->name()); consequence != kConsequences.end())
        (this->*consequence->second)(*event);
    return SendEntityEvent(event);
}

// At most one branch applies to a type, but experience is granted for every type. ChangeExp
// ignores an amount below 1.
void CPlayerData_i::onUpgradeCompleted(CDataEvent& event) {
    const int typeId = event.get(PARAMETER_TYPEID);
    if (IsStorage(typeId)) {
        notifyCapacity(ResourceTypeFromTypeID(typeId));
    } else if (typeId == BuildingTypeId::TownHall) {
        // The town hall stores some of each resource, and holds more at each level.
        for (const auto type : kStoredResources)
            notifyCapacity(type);
    } else if (IsWorkerBuilding(typeId)) {
        notifyWorkers();
    } else if (IsTroophousing(typeId)) {
        notifyEach(BuildingTypeId::TroopHousing, NOTIFY_CHARACTER_TROOPHOUSING_VACATEUNIT);
    }
    ChangeExp(EPC_levelExpPointsBuildings(GetBuildingType(typeId), event.get(PARAMETER_LEVEL)));
}

void CPlayerData_i::onBuildingsLoaded(CDataEvent&) {
    for (const auto type : kStoredResources)
        notifyCapacity(type);
}

void CPlayerData_i::onResearchCompleted(CDataEvent& event) {
    const int typeId = event.get(PARAMETER_CHARACTER_TYPEID);
    // The level is raised first, so that the event and UpdateWeaponLevel both carry the new one.
    const int level = IncWeaponLevel(typeId);
    event.AddValue(PARAMETER_CHARACTER_LEVEL, level);
    UpdateWeaponLevel(typeId, level);
}

void CPlayerData_i::onTrainingCompleted(CDataEvent& event) {
    const int typeId = event.get(PARAMETER_CHARACTER_TYPEID);
    event.AddValue(PARAMETER_CHARACTER_LEVEL, WeaponLevel(typeId));
    // The event brings the type and the amount, and the level is the village's researched one. The
    // units are added before the check for full housing.
    AddTroop(typeId, WeaponLevel(typeId), event.get(PARAMETER_CHARACTER_AMOUNT));
    notifyIfFull(isSpellTypeId(typeId));
}

void CPlayerData_i::onProducerFull(CDataEvent& event) {
    const auto type = event.get(PARAMETER_RESOURCE_TYPE);
    // True for no room left, and also for the -1 that stands for a resource that is not stored.
    event.AddValue(PARAMETER_RESOURCE_FULL, ResourceStorageRemainCapacity(type) < 1);
}

void CPlayerData_i::onObstacleCleared(CDataEvent& event) {
    if (const int loot = event.get(PARAMETER_LOOTRESOURCEAMOUNT); loot > 0)
        ChangeResource(Model::ResourceType::Gems, loot);
    // Happens before the event is forwarded, so the listener should rely on the event's parameters
    // and not look the obstacle up by its id.
    RemoveObstacle(event.get(PARAMETER_ID));
}

void CPlayerData_i::ClearData() {
    _ownVillage = false;
    _dataReady = false;
    // Makes the first tick after the next load look for damaged buildings.
    _recoveryPending = true;
    _userName.clear();
    _exp = 0;
    _trophies = 0;
    _shieldExpire = 0;
    _counters.clear();

    // Whoever still holds one of them must not see it go on counting.
    OnDataEnergySaving();
    for (const auto& obstacle : _obstacles)
        obstacle->StopTimer_Clear();
    _buildings.clear();
    _obstacles.clear();
    _troops.clear();
    _weaponLevels.clear();
    _workerOfJob.clear();
    _pack.clear();
}

// Negative amounts and times from the server are raised to 0. The rename count is taken as it is.
void CPlayerData_i::SetUserInfo(const kro::UserInfo& info, bool first) {
    _userId = info.user_id();
    _userName = info.name();
    _exp = std::max(0, info.exp());
    _trophies = std::max(0, info.trophy());
    _shieldExpire = std::max(0, info.shield_expire());
    _renameCount = info.rename_cnt();
    for (const auto& resource : info.resources()) {
        const auto type = gGetModelResourceType(resource.resource_type());
        const int amount = std::max(0, resource.resource_amount());
        // On a later update gems go through ChangeResource as a difference: with 100 held and 130
        // reported, the change is 30. The other resources are just overwritten.
        if (type == Model::ResourceType::Gems && !first)
            ChangeResource(type, amount - Resource(type));
        else
            setResource(type, amount);
    }
    if (!first)
        return;
    // A village keeps no player level: the screens work it out from the experience.
    notify(NOTIFY_USERINFO, {{PARAMETER_NICKNAME, _userName},
                             {PARAMETER_EXP, _exp},
                             {PARAMETER_TROPHY, _trophies},
                             {PARAMETER_LEVEL, 0},
                             {PARAMETER_SHIELDEXPIRE, _shieldExpire},
                             {PARAMETER_RESOURCE_GOLD, _counters.gold()},
                             {PARAMETER_RESOURCE_ELIXIR, _counters.elixir()},
                             {PARAMETER_RESOURCE_DARKELIXIR, _counters.darkElixir()},
                             {PARAMETER_RESOURCE_GEM, _counters.gems()},
                             {PARAMETER_ISNESTEDINUSERDATA, true}});
}

void CPlayerData_i::OnDataReady() {
    // Set before the two checks, so their listeners already find the data ready. It also lets
    // OnSeconds start working.
    _dataReady = true;
    notifyIfFull(/*spells=*/false);
    notifyIfFull(/*spells=*/true);
}

void CPlayerData_i::OnDataEnergySaving() {
    for (const auto& building : _buildings)
        building->StopTimers();
}

void CPlayerData_i::OnSeconds() {
    if (!_dataReady)
        return;
    RecoverAllBuildings();
    notifyShield();
    tickUnionWar();
}

void CPlayerData_i::RecoverAllBuildings() {
    // Takes the flag down, and the loop puts it back for each damaged building that is not a trap.
    // Once a pass finds none, later ticks return here at once, until the flag is set again.
    if (!std::exchange(_recoveryPending, false))
        return;
    // A copy, since a listener may add or remove buildings.
    for (const auto& building : std::vector(_buildings)) {
        if (!building->IsTrap() && building->hp() < CDataBuilding::kFullHp) {
            // Set whatever the recovery achieves, so a building that gets full on this tick still
            // causes one more pass.
            _recoveryPending = true;
            building->OnSeconds_RecoverHp();
        }
    }
}

void CPlayerData_i::tickUnionWar() {
    const int now = localNow();
    // There is no return in this block: with an end time set, a tick of the preparation goes on to
    // the code below. Without a war the start is 0 and the block is skipped.
    if (now <= _unionWar.startTime) {
        engine::log::debug("check Union War End Time: cur time ", now, " ,Expire Time", _unionWar.startTime);
        notify(NOTIFY_UNION_PRE_ATTACK_REMAINTIME, {{PARAMETER_REMAINTIME, secondsUntil(_unionWar.startTime)}});
    }
    if (_unionWar.endTime == 0)
        return;
    engine::log::debug("check Union War End Time: cur time ", now, " ,end Time", _unionWar.endTime);
    if (now >= _unionWar.endTime) {
        // Raised before the times are zeroed, so a listener can still read them. The zeroed end
        // time then stops later ticks above, and the end is reported once.
        raise(NOTIFY_UNION_ATTACK_DURING, {{PARAMETER_UNION_WAR_STATE, false}});
        _unionWar.startTime = _unionWar.endTime = 0;
        return;
    }
    // Counts only from within 1 to 15: a value of 15 reaches 0 after 15 ticks and stays there,
    // while a larger one is left alone.
    if (_unionWar.refreshRemain > 0 && _unionWar.refreshRemain <= UnionWar::kRefreshInterval)
        --_unionWar.refreshRemain;
    notify(NOTIFY_UNION_ATTACK_REMAINTIME, {{PARAMETER_REMAINTIME, secondsUntil(_unionWar.endTime)},
                                            {PARAMETER_UNION_REFRESH_REMAIN, _unionWar.refreshRemain}});
}

bool CPlayerData_i::ChangeExp(int amount) {
    if (amount < 1)
        return false;
    // The experience is kept even if the result is false because the event was not delivered, so
    // false does not mean that nothing changed.
    _exp = saturatingAdd(_exp, amount);
    return notify(NOTIFY_EXPERIENCE_CHANGED, {{PARAMETER_EXPERIENCE_AMOUNT, _exp}}) == 0;
}

bool CPlayerData_i::ChangeTrophies(int delta) {
    const int trophies = saturatingAdd(_trophies, delta);
    // With 10 trophies a change of -10 gives 0 and is accepted, while -15 is refused, with no
    // change and no event.
    if (trophies < 0)
        return false;
    _trophies = trophies;
    notify(NOTIFY_TROPHY_CHANGED, {{PARAMETER_TROPHY_AMOUNT, _trophies}});
    return true;
}

void CPlayerData_i::AddShieldTime(int seconds) {
    // Extends from the later of the present end and now. Adding 600 at time 1200 gives 1800 if the
    // shield ended at 1000, but 2100 if it runs until 1500.
    _shieldExpire = saturatingAdd(std::max(_shieldExpire, localNow()), seconds);
    notifyShield();
}

void CPlayerData_i::notifyShield() {
    // A remainder of 0 is still sent, so the listener can see the countdown end. A negative one
    // sends nothing.
    if (const int remain = secondsUntil(_shieldExpire); remain >= 0)
        notify(NOTIFY_SHIELD_REMAINTIME, {{PARAMETER_REMAINTIME, remain}});
}

std::vector<int> CPlayerData_i::CoolTime() const {
    // Sized beforehand because transform writes into existing elements. The results keep the order
    // of the end times.
    std::vector<int> seconds(_coolDownEnds.size());
    std::ranges::transform(_coolDownEnds, seconds.begin(), secondsUntil);
    return seconds;
}

bool CPlayerData_i::AddBattleLog(const kro::BattleLog& record, bool sort) {
    LOG("Battle log, id:%d,type:%d,userid:%s,name:%s,trophies:%d", record.battle_id(), record.type(),
        record.user_id().c_str(), record.user_name().c_str(), record.user_trophy());
    _battleLog.push_back(Data::BattleLog::fromRecord(record));
    // Stable, so entries that compare equal stay in the order in which they were added.
    if (sort)
        std::ranges::stable_sort(_battleLog, compare_BattleLog);
    return true;
}

bool CPlayerData_i::OnBattleLog(const kro::ResBattleLog& reply) {
    // The reply replaces the whole log, and an empty one leaves it empty but still raises the
    // event. Records are added unsorted and sorted once at the end.
    _battleLog.clear();
    for (const auto& record : reply.battle_logs())
        AddBattleLog(record, /*sort=*/false);
    std::ranges::stable_sort(_battleLog, compare_BattleLog);
    TriggerEvent_BattleLogArrived();
    return true;
}

void CPlayerData_i::TriggerEvent_BattleLogArrived() {
    raise(NOTIFY_BATTLELOG_ARRIVED);
}

bool CPlayerData_i::DisableRevenge(int battleId) {
    const auto entry = std::ranges::find(_battleLog, battleId, &Data::BattleLog::battleId);
    if (entry == _battleLog.end())
        return false;
    // Changes the entry in place and raises no event, so a caller has to refresh what it shows.
    entry->revengeOpen = false;
    return true;
}

}  // namespace kro::Game::Model::Data
