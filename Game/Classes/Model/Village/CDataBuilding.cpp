/*
 * Runs a building's construction, upgrades, boosts and working pace. Three timers drive it: one
 * counts down the construction or upgrade, one the boost, and one the building's own work. The
 * status gates them, since the work timer's ticks count only in normal status. Level and boost
 * both affect the pace, so the code that changes either one also sets the work timer's interval
 * anew.
 */
#include "Model/Village/CDataBuilding.h"

#include <limits>

#include "Model/Config/Arithmetic.h"
#include "Model/ModelNames.h"

namespace kro::Game::Model::Data {

namespace {

/// The queries for the length and the speed-up of a kind of boost.
struct BoostKind {
    // Functions rather than values, so the configuration is read when a boost is used and not when
    // the table is built.
    int (*duration)();
    float (*multiplier)();
};

// Null means that the building cannot be boosted; boostRefusal depends on that.
const BoostKind* boostKindOf(int typeId) {
    using Config = CDataConfig;
    static constexpr BoostKind kProduction{Config::GC_ResourceProductionBoostDuration,
                                           Config::GC_ResourceProductionBoostMultiplier};
    static constexpr BoostKind kBarrack{Config::GC_BarracksBoostDuration, Config::GC_BarracksBoostMultiplier};
    static constexpr BoostKind kForge{Config::GC_SpellFactoryBoostDuration, Config::GC_SpellFactoryBoostMultiplier};
    if (Config::IsResourceCollector(typeId))
        return &kProduction;
    if (typeId == BuildingTypeId::Barrack)
        return &kBarrack;
    return typeId == BuildingTypeId::SpellForge ? &kForge : nullptr;
}

}  // namespace

int CDataBuilding::notify(Name name, CDataEvent::Parameters parameters) {
    parameters.set(PARAMETER_ID, id());
    return raise(name, std::move(parameters));
}

// The query writes into the fallback, which is this method's own copy. If it writes nothing, the
// fallback comes back unchanged.
int CDataBuilding::configured(LevelQuery query, int fallback) const {
    query(typeName(), level(), fallback);
    return fallback;
}

void CDataBuilding::setPosition(int x, int y) {
    _info.mutable_position()->set_x(x);
    _info.mutable_position()->set_y(y);
}

int CDataBuilding::Move(int x, int y) {
    setPosition(x, y);
    return notify(NOTIFY_BUILDING_MOVED, {{PARAMETER_POSITION, _info.position()}});
}

void CDataBuilding::StopTimers() {
    _boostTimer.stop();
    _otherTimer.stop();
    _upgradeTimer.stop();
}

float CDataBuilding::workInterval() const {
    float interval = 1;
    if (isProducer()) {
        const int rate = ResourcePerHour();
        // At 1200 per hour a unit takes 3 seconds. Without a rate the interval is infinite, so no
        // unit falls due.
        interval = rate > 0 ? kSecondsPerHour / static_cast<float>(rate) : std::numeric_limits<float>::infinity();
    }
    // A multiplier of 2 turns 3 seconds into 1.5. Values below 1 count as 1, so a boost neither
    // slows the work nor divides by 0.
    if (const auto* boost = boostKindOf(typeId()); boost && _boostRemain > 0)
        interval /= std::max(1.0f, boost->multiplier());
    return interval;
}

void CDataBuilding::OnDataTimer_Other(float) {
    // Production, training and research stand still during construction or an upgrade.
    if (!isNormal())
        return;
    if (isProducer())
        OnInterval_ResourceCollector();
    else if (IsTraining())
        OnSeconds_Training();
    else if (IsLaboratory())
        OnSeconds_Laboratory();
}

int CDataBuilding::BuildResource(int level) const {
    int cost = 0;
    Building_BuildResource(typeName(), level, cost);
    return cost;
}

int CDataBuilding::BuildTime(int level) const {
    int seconds = 0;
    Building_BuildTime(typeName(), level, seconds);
    return seconds;
}

Model::ResourceType CDataBuilding::BuildResourceType() const {
    auto type = Model::ResourceType::None;
    Building_BuildResourceType(typeName(), type);
    return type;
}

int CDataBuilding::Upgrade() {
    if (!CanUpgrade())
        return kRefused;
    int seconds = 0;
    // A level without a configured build time counts as missing. Nothing has been changed by this
    // point.
    if (!Building_BuildTime(typeName(), nextLevel(), seconds))
        return kNoNextLevel;

    // Set before announceUpgrade, which sends the remaining time and leaves out the progress event
    // when it is 0.
    _upgradeRemain = std::max(0, seconds);
    if (_upgradeRemain > 0) {
        _info.set_status(BuildingStatus_Upgrading);
        announceUpgrade();
        StartTimer_Upgrade();
    } else {
        // An upgrade that takes no time never enters the upgrading status, so the level is raised
        // here and not by completeWork.
        _info.set_level(nextLevel());
        announceUpgrade();
        OnUpgradeCompleted();
    }
    return 0;
}

void CDataBuilding::TriggerEvent_Placed() {
    if (isUnderWork())
        announceUpgrade();
    else
        announceCompletion();
}

void CDataBuilding::announceUpgrade() {
    notify(NOTIFY_BUILDING_UPGRADE_START, {{PARAMETER_REMAINTIME, _upgradeRemain},
                                           {PARAMETER_STATUS, status()},
                                           {PARAMETER_MODELSTATUS, gBuildingStatus(status())}});
    if (_upgradeRemain > 0)
        notify(NOTIFY_BUILDING_UPGRADING, {{PARAMETER_REMAINTIME, _upgradeRemain}});
}

void CDataBuilding::OnDataTimer_Upgrade(float) {
    // Work that was already overdue when it was loaded is for the server to end.
    if (!isUnderWork() || _upgradeRemain < 1)
        return;
    if (--_upgradeRemain > 0)
        notify(NOTIFY_BUILDING_UPGRADING, {{PARAMETER_REMAINTIME, _upgradeRemain}});
    else
        completeWork();
}

int CDataBuilding::completeWork() {
    // Construction keeps its level and only an upgrade raises it: 3 becomes 4, while a new
    // building at 0 stays at 0. The test must come before the status is reset.
    if (status() == BuildingStatus_Upgrading)
        _info.set_level(nextLevel());
    _info.set_status(BuildingStatus_Normal);
    return OnUpgradeCompleted();
}

int CDataBuilding::OnUpgradeCompleted() {
    // A producer at level 0 has just been built, so it starts empty and needs its work timer
    // started. Otherwise only the interval is adapted to the new level.
    if (isProducer() && level() == 0) {
        _uncollected = 0;
        StartTimer_Other();
    } else {
        _otherTimer.setInterval(workInterval());
    }
    // FinishNow can arrive here with seconds still remaining, so the countdown is cleared as well.
    _upgradeRemain = 0;
    _upgradeTimer.stop();
    return announceCompletion();
}

int CDataBuilding::announceCompletion() {
    return notify(NOTIFY_BUILDING_UPGRADE_COMPLETED,
                  {{PARAMETER_TYPEID, typeId()}, {PARAMETER_TYPEID_STR, typeName()}, {PARAMETER_LEVEL, level()}});
}

int CDataBuilding::Cancel() {
    // Kept for the event, so that listeners can tell a cancelled construction from a cancelled
    // upgrade. The level needs no reset, because a timed upgrade raises it only on completion.
    const auto before = status();
    _upgradeTimer.stop();
    _upgradeRemain = 0;
    _info.set_status(BuildingStatus_Normal);
    return notify(NOTIFY_BUILDING_CANCELED,
                  {{PARAMETER_STATUS, before}, {PARAMETER_MODELSTATUS, gBuildingStatus(before)}});
}

bool CDataBuilding::CanFinishNow() const {
    if (!isNormal())
        return true;
    return IsTraining() ? _queue->CanFinishNow() : IsLaboratory() && IsResearching();
}

int CDataBuilding::FinishNowTime() const {
    if (isUnderWork())
        return _upgradeRemain;
    if (IsTraining())
        return TrainingRemainTime();
    return IsLaboratory() && IsResearching() ? _researchRemain : 0;
}

// Work on the building itself goes first, then training, then research, in the same order as in
// CanFinishNow.
int CDataBuilding::FinishNow() {
    if (!CanFinishNow())
        return kRefused;
    if (!isNormal())
        return completeWork();
    return IsTraining() ? finishTraining() : OnResearchCompleted();
}

int CDataBuilding::BoostCost() const {
    return configured(Building_BoostCost, -1);
}

int CDataBuilding::boostRefusal() const {
    if (!isNormal())
        return kRefused;
    if (_boostRemain > 0)
        return kAlreadyBoosted;
    return boostKindOf(typeId()) ? 0 : kRefused;
}

int CDataBuilding::Boost() {
    if (const int refusal = boostRefusal())
        return refusal;
    // boostRefusal has ruled out a null kind. The remaining time must be set before workInterval
    // is called, which applies the multiplier only while it is above 0.
    _boostRemain = boostKindOf(typeId())->duration();
    _otherTimer.setInterval(workInterval());
    notify(NOTIFY_BOOST_START, {{PARAMETER_REMAINTIME, _boostRemain}});
    StartTimer_Boost();
    return 0;
}

void CDataBuilding::OnDataTimer_Boost(float) {
    // Keeps the count from falling below 0: both 1 and 0 give 0.
    _boostRemain = std::max(1, _boostRemain) - 1;
    if (_boostRemain > 0) {
        notify(NOTIFY_BOOST_REMAINTIME, {{PARAMETER_REMAINTIME, _boostRemain}});
        return;
    }
    _boostTimer.stop();
    notify(NOTIFY_BOOST_COMPLETED);
    // The remaining time is 0 by now, so this brings back the unboosted pace.
    _otherTimer.setInterval(workInterval());
}

}  // namespace kro::Game::Model::Data
