#pragma once

#include <memory>

#include "Model/Config/Arithmetic.h"
#include "Model/Snapshots/Resources.h"
#include "Model/Village/CDataEntity.h"
#include "Model/Village/DataTimer.h"
#include "Model/Village/TrainingQueues.h"

namespace kro {
class Building;
}

namespace kro::Game::Model::Data {

struct BuildingExtra;
class ServerTime;

/// One building of a village, with its countdowns. The village decides whether an action is affordable, and the
/// building whether its own state allows it. An action gives 0 for success and a negative code for a refusal.
class CDataBuilding : public CDataEntity {
public:
    enum class WorkerStatus { None, Idle, Working };

    static constexpr int kRefused = -1;
    static constexpr int kAlreadyBoosted = -2;
    static constexpr int kNoNextLevel = -3;
    static constexpr float kFullHp = 100;

    /// The record's level counts from 0.
    CDataBuilding(const kro::Building& record, CTrainingCharacters::CampRoom campRoom);

    /// Applies the JSON of the server's record, whose times are as of `serverTime`. Invalid JSON counts as none.
    void SetExtraData(const std::string& json, int serverTime);

    /// Credits the production of the time away and starts the timers.
    void OnDataReady();
    void StopTimers();

    const BuildingInfo& info() const { return _info; }
    int id() const { return _info.id(); }
    int typeId() const { return _info.type_id(); }
    const std::string& typeName() const { return _info.type(); }
    int level() const { return _info.level(); }
    int nextLevel() const { return saturatingAdd(level(), 1); }
    Data::BuildingStatus status() const { return _info.status(); }

    bool IsTrap() const { return CDataConfig::IsTrap(typeId()); }
    bool IsWorkerBuilding() const { return typeId() == BuildingTypeId::WorkerBuilding; }
    bool IsLaboratory() const { return typeId() == BuildingTypeId::Laboratory; }
    bool IsDarkElixirStorage() const { return typeId() == BuildingTypeId::DarkElixirStorage; }
    bool isProducer() const { return IsResourceCollector(typeId()); }
    bool isNormal() const { return status() == BuildingStatus_Normal; }
    bool isConstructing() const { return status() == BuildingStatus_Constructing; }
    /// Constructing or upgrading.
    bool isUnderWork() const { return isConstructing() || status() == BuildingStatus_Upgrading; }

    int Move(int x, int y);

    // Construction and upgrades. A cost or time that is not configured is 0.
    int BuildResource(int level) const;
    int BuildTime(int level) const;
    Model::ResourceType BuildResourceType() const;
    int UpdateRemainTime() const { return _upgradeRemain; }
    bool CanUpgrade() const { return isNormal(); }
    int Upgrade();
    int Cancel();

    /// Ends the construction or upgrade, or else the training or research.
    int FinishNow();
    bool CanFinishNow() const;
    /// The seconds that `FinishNow` would skip.
    int FinishNowTime() const;

    /// In gems; -1 when the building has no boost.
    int BoostCost() const;
    int BoostRemainTime() const { return _boostRemain; }
    bool CanBoost() const { return boostRefusal() == 0; }
    int Boost();

    // Production.
    Model::ResourceType ProducesResource() const { return Building_ProducesResource(typeName()); }
    /// What a producer yields, going by its type id.
    Model::ResourceType ResourceType() const;
    int ResourcePerHour() const;
    /// Takes up to `limit`; the rest stays for later unless it is discarded.
    int Collect(int limit, int& collected, bool discardRest);

    /// What a store holds of that resource, or what a producer holds, whatever is asked.
    int ResourceCurrent(Model::ResourceType type) const;

    // Storing. The town hall stores gold and elixir, and each storage its own resource.
    bool CanStore(Model::ResourceType type) const;
    /// -1 when it is not configured.
    int MaxStored(Model::ResourceType type) const;
    int Stored(Model::ResourceType type) const { return _stored.resources(type); }
    /// Of a storage's own resource; 0 for any other building.
    int MaxStoredResource() const { return IsStorage(typeId()) ? MaxStored(ResourceTypeFromTypeID(typeId())) : 0; }
    int ResourceStored() const { return IsStorage(typeId()) ? Stored(ResourceTypeFromTypeID(typeId())) : 0; }
    /// These give the amount moved, or a negative code when the capacity is unknown or already exceeded.
    int Store(Model::ResourceType type, int amount);
    int Withdraw(Model::ResourceType type, int amount);

    // Training, in a barrack or a spell forge.
    bool IsTraining() const { return _queue && !_queue->empty(); }
    const std::vector<CharacterInfo>& TrainingCharacters() const;
    int QueuedCount(int typeId) const { return _queue ? _queue->countOf(GetTroopName(typeId)) : 0; }
    int UnitTraining() const { return _queue ? _queue->UnitTraining() : 0; }
    int TrainingRemainTime() const;
    int TrainingTotalTime() const { return TrainingRemainTime(); }
    /// The queue is always up to date, so this is the local time now.
    int ArmyRefreshTime() const;
    int MaxUnitProduction() const;
    /// The room that an army camp or a spell forge offers.
    int UnitOfTroopHousing() const;
    /// A negative count removes units from the queue.
    int CreateWeapon(int typeId, int level, int count);
    void UpdateCharacterLevel(int typeId, int level);

    // Research, in a laboratory.
    bool IsResearching() const { return _researchTypeId > 0; }
    bool IsResearching(std::string& name, int& remain) const;
    int ResearchID() const { return _researchTypeId; }
    int ResearchRemainTime() const { return _researchRemain; }
    int ResearchingRemainTime() const { return _researchRemain; }
    /// These start no timer and raise no event.
    void SetResearchID(int typeId) { _researchTypeId = typeId; }
    void SetResearchRemainTime(int seconds) { _researchRemain = seconds; }
    int Research(int typeId, int level);

    WorkerStatus WorkerBuildingStatus() const { return _workerStatus; }
    void SetWorkerBuildingStatus(WorkerStatus status) { _workerStatus = status; }

    /// In percent. A trap below 100 needs re-arming.
    float hp() const { return _hp; }
    void OnSeconds_RecoverHp();
    int RepairCost() const;
    int Repair();

    int AmmoCount() const { return Building_AmmoCount(typeName()); }
    Model::ResourceType AmmoResourceType() const;
    /// Of a full load.
    int AmmoCost() const;
    int ReloadAmmoCost() const;
    int ReloadAmmo();

    /// A building holds at most one item.
    int AddonItem_Embed(int type, int id, int level);
    int AddonItem_Remove(int& type, int& id, int& level);

    void TriggerEvent_BuildingInfo(const std::string& userId);
    /// Announces a building that the player has just placed.
    void TriggerEvent_Placed();

    /// Raises an event about this building, and gives the listener's result.
    int notify(Name name, CDataEvent::Parameters parameters = {});

private:
    using LevelQuery = bool (*)(const std::string&, int, int&);

    static constexpr int kSecondsPerHour = 3600;

    /// The value for this type and level.
    int configured(LevelQuery query, int fallback = 0) const;
    void SetTypeID(int typeId);
    void setPosition(int x, int y);
    void loadProduction(const BuildingExtra& extra, const ServerTime& clock);
    void loadResearch(const BuildingExtra& extra, const ServerTime& clock);
    void loadTraining(const BuildingExtra& extra, const ServerTime& clock);

    // The other timer drives the building's own work: a unit of resource, or a second of training or research.
    void StartTimer_Upgrade() { _upgradeTimer.start(this, &CDataBuilding::OnDataTimer_Upgrade, 1); }
    void StartTimer_Other() { _otherTimer.start(this, &CDataBuilding::OnDataTimer_Other, workInterval()); }
    void StartTimer_Boost() { _boostTimer.start(this, &CDataBuilding::OnDataTimer_Boost, 1); }
    void OnDataTimer_Upgrade(float);
    void OnDataTimer_Other(float);
    void OnDataTimer_Boost(float);
    float workInterval() const;
    int boostRefusal() const;

    void announceUpgrade();
    int completeWork();
    int OnUpgradeCompleted();
    int announceCompletion();

    int creditTimeAway();
    void OnInterval_ResourceCollector();
    void notifyResource(Name name, Model::ResourceType type, int amount);
    void changeStored(Model::ResourceType type, int change, const std::string& label);

    int enqueue(int typeId, int level, int count);
    void dequeue(int typeId, int count);
    void OnSeconds_Training();
    int finishTraining();
    void OnTrainingIdle();
    void notifyHead(Name name);
    void notifyTrained(const std::string& unitName, int amount);

    void OnSeconds_Laboratory();
    int OnResearchCompleted();
    void notifyResearch(Name name);
    void notifyStone(Name name, const AddonItem& stone);

    BuildingInfo _info;
    TimerSlot _upgradeTimer;
    TimerSlot _otherTimer;
    TimerSlot _boostTimer;
    int _upgradeRemain = 0;
    int _boostRemain = 0;

    int _uncollected = 0;
    // As loaded. Afterwards the timer counts the production, and nothing reads this.
    int _lastCollectTime = 0;
    int _lastFullTime = 0;
    Resources _stored;

    std::unique_ptr<CTrainingBase> _queue;
    int _researchTypeId = 0;
    int _researchRemain = 0;

    WorkerStatus _workerStatus = WorkerStatus::None;
    float _hp = kFullHp;
    float _recoveryPerSecond = kFullHp;
};

}  // namespace kro::Game::Model::Data
