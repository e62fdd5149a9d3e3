/*
 * Turns what the server sent about a building into live state, in steps that build on each other.
 * The constructor takes the plain record and decides whether there is a training queue.
 * SetExtraData then overlays the optional JSON values, converting server times to the local clock.
 * OnDataReady comes last, because it credits the production of the time away and starts the timers
 * from the values loaded before. A value that the JSON lacks leaves the default in place.
 */
#include "Model/Config/MagicStoneConfig.h"
#include "Model/ModelNames.h"
#include "Model/Net/DataLog.h"
#include "Model/Village/BuildingExtra.h"
#include "Model/Village/CDataBuilding.h"
#include "Model/Village/ServerTime.h"
#include "Protocols/kro.pb.h"

namespace kro::Game::Model::Data {

namespace {

// In percent per second, for a building without a regeneration time.
constexpr float kDefaultRecovery = 5;

// The server tells neither for a queued unit; its level is looked up when it is finished.
constexpr int kLoadedUnitLevel = 1;
constexpr int kLoadedUnitId = 0;

}  // namespace

// The collect time starts as now, so a producer whose JSON names no last collection is credited
// only from this moment on.
CDataBuilding::CDataBuilding(const kro::Building& record, CTrainingCharacters::CampRoom campRoom)
    : _lastCollectTime(localNow()) {
    _info.set_id(record.id());
    SetTypeID(record.building_type_id());
    _info.set_level(record.level());
    _info.set_status(GetClientBuildingStatus(record.status()));
    setPosition(record.position().posx(), record.position().posy());

    // Any other type keeps a null queue, which IsTraining and loadTraining take to mean that it
    // cannot train. The type id must be set before this test.
    if (typeId() == BuildingTypeId::Barrack)
        _queue = std::make_unique<CTrainingCharacters>(std::move(campRoom));
    else if (typeId() == BuildingTypeId::SpellForge)
        _queue = std::make_unique<CTrainingSpells>();
}

// Keeps the id and the name in step: the type checks go by the id, while configured looks values
// up by the name.
void CDataBuilding::SetTypeID(int typeId) {
    _info.set_type_id(typeId);
    _info.set_type(GetBuildingType(typeId));
}

void CDataBuilding::SetExtraData(const std::string& json, int serverTime) {
    const auto extra = BuildingExtra::parse(json);
    if (!extra)
        return;
    const ServerTime clock(serverTime);

    if (extra->hp) {
        _hp = std::clamp(static_cast<float>(*extra->hp), 0.0f, kFullHp);
        // Traps are left out because OnSeconds_RecoverHp does nothing for them; they are restored
        // by Repair.
        if (_hp < kFullHp && !IsTrap())
            notify(NOTIFY_BUILDING_INITIAL_HP, {{PARAMETER_CURRENT_HP, _hp}});
    }
    if (extra->upgradeCompleteTime) {
        // Not cut off at 0. Overdue work keeps a remainder below 1, which OnDataTimer_Upgrade
        // leaves alone.
        _upgradeRemain = secondsUntil(clock.toLocal(*extra->upgradeCompleteTime));
        LOG("id:%d,type:%s,upgradeRemainTime:%d", id(), typeName().c_str(), _upgradeRemain);
    }
    if (extra->boostExpire) {
        // An expired boost becomes 0, so OnDataReady starts no boost timer for it: 30 seconds past
        // the expiry gives max(0, -30) = 0.
        _boostRemain = std::max(0, secondsUntil(clock.toLocal(*extra->boostExpire)));
        LOG("id:%d,type:%s,boost duration:%d", id(), typeName().c_str(), _boostRemain);
    }
    loadProduction(*extra, clock);
    loadResearch(*extra, clock);
    loadTraining(*extra, clock);
    // This appends, so a second call would add the items again. Their events wait for OnDataReady.
    _info.mutable_addon()->Add(extra->addon.begin(), extra->addon.end());
    if (const auto& info = extra->unionInfo; info && !info->id.empty()) {
        raise(NOTIFY_UNION_DATA, {{PARAMETER_UNION_ID, info->id},
                                  {PARAMETER_UNION_FLAG, info->flag},
                                  {PARAMETER_UNION_MEMBERTYPE, info->memberType},
                                  {PARAMETER_UNION_NAME, info->name}});
    }
    if (extra->ammo)
        _info.set_ammocur(*extra->ammo);
}

void CDataBuilding::loadProduction(const BuildingExtra& extra, const ServerTime& clock) {
    if (extra.lastCollect) {
        _lastCollectTime = clock.toLocal(*extra.lastCollect);
        LOG("id:%d,type:%s,lastCollect:%d,%d", id(), typeName().c_str(), *extra.lastCollect, _lastCollectTime);
    }
    if (extra.storage) {
        _uncollected = std::max(0, *extra.storage);
        LOG("id:%d,type:%s,storage:%d", id(), typeName().c_str(), _uncollected);
    }
}

void CDataBuilding::loadResearch(const BuildingExtra& extra, const ServerTime& clock) {
    // Research needs both the weapon and its end; with only one of them the laboratory stays idle.
    if (!extra.researchWeaponId || !extra.researchCompleteTime)
        return;
    _researchTypeId = *extra.researchWeaponId;
    _researchRemain = secondsUntil(clock.toLocal(*extra.researchCompleteTime));
    notifyResearch(NOTIFY_LABORATORY_RESEARCHING_START);
}

// The queue is filled first, then given its start time, and only then announced, so that listeners
// find it complete. With no units or no start time nothing is announced.
void CDataBuilding::loadTraining(const BuildingExtra& extra, const ServerTime& clock) {
    if (!_queue)
        return;
    for (const auto& [unitTypeId, count] : extra.buildQueue) {
        const auto& name = GetTroopName(unitTypeId);
        // A count of 3 becomes three single additions. BuildingExtra::parse has already limited
        // the count, which bounds this loop.
        for (int i = 0; i < count; ++i)
            _queue->AddCharacter(name, kLoadedUnitLevel, kLoadedUnitId);
    }
    if (_queue->empty() || !extra.armyRefresh)
        return;
    const int startTime = clock.toLocal(*extra.armyRefresh);
    LOG("id:%d,type:%s,armyRefresh:%d", id(), typeName().c_str(), startTime);
    _queue->SetStartTrainingTime(startTime);
    notifyHead(NOTIFY_CHARACTER_TRAINING_BEGIN);
    notifyHead(NOTIFY_CHARACTER_TRAINING_START);
}

void CDataBuilding::OnDataReady() {
    // Only a producer in normal status is credited; one that is being built or upgraded gets
    // nothing for the time away.
    const int leftover = isProducer() && isNormal() ? creditTimeAway() : 0;
    if (IsWorkerBuilding())
        _workerStatus = WorkerStatus::Idle;

    if (isUnderWork())
        StartTimer_Upgrade();
    if (_boostRemain > 0) {
        notify(NOTIFY_BOOST_START, {{PARAMETER_REMAINTIME, _boostRemain}});
        StartTimer_Boost();
    }
    // A producer's timer starts even while it is under work, since OnDataTimer_Other ignores the
    // ticks until the status is normal.
    if (isProducer() || IsResearching() || IsTraining())
        StartTimer_Other();
    // The seconds that creditTimeAway could not turn into a whole unit count toward the next one,
    // so rounding loses no time.
    if (isNormal())
        _otherTimer.advance(static_cast<float>(leftover));

    const int regenTime = configured(Building_RegenTime);
    // The configured time is for a recovery from 0 to 100 percent: 50 seconds give 2 percent per
    // second.
    _recoveryPerSecond = regenTime > 0 ? kFullHp / static_cast<float>(regenTime) : kDefaultRecovery;

    for (const auto& item : _info.addon()) {
        if (item.type() == kMagicStoneItemType)
            notifyStone(NOTIFY_MAGICSTONE_EMBED, item);
    }
}

void CDataBuilding::TriggerEvent_BuildingInfo(const std::string& userId) {
    notify(NOTIFY_BUILDINGINFO, {{PARAMETER_USERID, userId},
                                 {PARAMETER_TYPEID, typeId()},
                                 {PARAMETER_TYPEID_STR, typeName()},
                                 {PARAMETER_LEVEL, level()},
                                 {PARAMETER_POSITION, _info.position()},
                                 {PARAMETER_STATUS, status()},
                                 {PARAMETER_CURRENT_HP, _hp},
                                 {PARAMETER_CURRENT_AMMO, _info.ammocur()}});
}

}  // namespace kro::Game::Model::Data
