#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "Model/Village/BattleLog.h"
#include "Model/Village/CDataBuilding.h"
#include "Model/Village/CDataObstacle.h"
#include "Model/Village/CDataTroop.h"
#include "Protocols/kro.pb.h"

namespace kro::Game::Model::Data {

/// What buildings can store, which is all but gems.
inline constexpr std::array kStoredResources{Model::ResourceType::Gold, Model::ResourceType::Elixir,
                                             Model::ResourceType::DarkElixir};

/// What a village asks of the game model. A village without a host is never in a replay, and asks for nothing.
class VillageHost {
public:
    virtual bool isReplaying() const = 0;

    /// Fetches the player's gem mileage from the server.
    virtual bool gotUserGemMileage() = 0;

    /// Gives the awards of a gem-mileage claim to the local village.
    virtual bool showClaimGemGot(const google::protobuf::RepeatedPtrField<kro::GameAward>& awards) = 0;

protected:
    ~VillageHost() = default;
};

/// The state of one village. It hears the events of its buildings, obstacles and troops, adds their village-wide
/// consequences and passes them on to its own listener. Levels count from 0, and times are on the local clock.
class CPlayerData_i : public CDataEntity, public IDataEventListener {
public:
    /// Both times are 0 when there is no war.
    struct UnionWar {
        static constexpr int kRefreshInterval = 15;

        /// The end of the preparation.
        int startTime = 0;
        int endTime = 0;
        /// The seconds until the war dialog may refresh again, counted down during the war.
        int refreshRemain = 0;
    };

    void setHost(VillageHost* host) { _host = host; }

    int OnDataEvent(CDataEvent* event) override;

    // Loading, in this order. The caller has lowered the levels by 1 and raised the obstacle ids by `kObstacleIdBase`.

    /// Keeps the user id, the battle log, the cool-downs, the union war and the gem-mileage records.
    void ClearData();
    /// `first` sets the gems silently and raises `NOTIFY_USERINFO`.
    void SetUserInfo(const kro::UserInfo& info, bool first);
    /// `serverTime` is the reply's time stamp, or 0 for a local record.
    bool AddBuilding(const kro::Building& record, int serverTime);
    /// Spreads the counters over the stores. `NOTIFY_BUILDINGINFO_END` follows, through `OnDataEvent`.
    bool StoreResource();
    bool AddObstacle(const kro::Obstacle& record);
    bool AddWeaponLevel(const kro::WeaponLevel& record);
    bool AddTroop(const kro::Troop& record);
    void OnDataReady();
    bool OnUserPackItems(const google::protobuf::RepeatedPtrField<kro::PackItem>& items);

    /// Hit-point recovery and the shield and union-war countdowns, once the data is ready.
    void OnSeconds() override;
    /// Stops the buildings' timers until the next load.
    void OnDataEnergySaving();
    bool isDataReady() const { return _dataReady; }

    // The player.

    const std::string& userId() const { return _userId; }
    void setUserId(const std::string& id) { _userId = id; }
    const std::string& userName() const { return _userName; }
    void setUserName(const std::string& name) { _userName = name; }
    int renameCount() const { return _renameCount; }
    void setRenameCount(int count) { _renameCount = count; }
    int exp() const { return _exp; }
    void setExp(int exp) { _exp = exp; }
    /// False for an amount below 1, or when nobody listens.
    bool ChangeExp(int amount);
    int trophies() const { return _trophies; }
    void setTrophies(int trophies) { _trophies = trophies; }
    /// Refuses to go below 0.
    bool ChangeTrophies(int delta);
    int shieldExpire() const { return _shieldExpire; }
    void setShieldExpire(int time) { _shieldExpire = time; }
    void AddShieldTime(int seconds);
    /// Takes the times at which the shields' cool-downs end; `CoolTime` gives the seconds until each.
    void setCoolTime(std::vector<int> endTimes) { _coolDownEnds = std::move(endTimes); }
    std::vector<int> CoolTime() const;
    UnionWar& unionWar() { return _unionWar; }
    const UnionWar& unionWar() const { return _unionWar; }

    /// An own village keeps its gold and elixir in its stores, and cannot hold more than they take. `ClearData` unsets
    /// it.
    bool isOwnVillage() const { return _ownVillage; }
    void setOwnVillage(bool own) { _ownVillage = own; }

    // Resources. The dark elixir counter holds the gem mileage, and its capacity is the next mileage target.

    int Resource(Model::ResourceType type) const { return _counters.resources(type); }
    /// Sets the counter alone, without an event.
    void setResource(Model::ResourceType type, int amount) { _counters.setResource(type, amount); }
    bool IsResourceEnough(Model::ResourceType type, int amount) const;
    /// A gain is cut to the room in the stores, and `applied` tells the change made. A loss is all or nothing.
    bool ChangeResource(Model::ResourceType type, int delta, int* applied = nullptr);
    /// Over the built stores; the first two give -1 for what is not stored.
    int ResourceStorageCapacity(Model::ResourceType type) const;
    int ResourceStorageRemainCapacity(Model::ResourceType type) const;
    int ResourceStorageAvailable(Model::ResourceType type) const;
    int ResourceCurrent(int buildingId, Model::ResourceType type) const;
    /// The town hall fills first and empties last; the storages share evenly. These leave the counters alone.
    bool StoreResource(Model::ResourceType type, int amount, int& stored);
    bool WithdrawResource(Model::ResourceType type, int amount, int& taken);

    const kro::ResGemMileageConfig& gemMileageConfig() const { return _mileageConfig; }
    void setGemMileageConfig(const kro::ResGemMileageConfig& config) { _mileageConfig = config; }
    const kro::ResUserGemMileage& userMileage() const { return _mileage; }
    void setUserMileage(const kro::ResUserGemMileage& mileage);
    void gotAward(const kro::ResClaimGemMileageAward& claim);

    // Buildings and obstacles. A query about an unknown id gives null, 0 or an empty list.

    const std::vector<DataRef<CDataBuilding>>& buildings() const { return _buildings; }
    const std::vector<DataRef<CDataObstacle>>& obstacles() const { return _obstacles; }
    CDataBuilding* GetBuilding(int id) const;
    CDataObstacle* GetObstacle(int id) const;
    CDataBuilding* GetTownHall() const;
    int TownHallLevel() const;
    std::vector<CDataBuilding*> GetBuildings(int typeId, bool withConstructing = false) const;
    /// Counts those under construction too.
    int BuildingsNum(int typeId) const;
    int BuildingsNum(const std::string& typeName) const { return BuildingsNum(GetBuildingType(typeName)); }
    /// Only the built ones.
    int GoldStorageNum() const { return static_cast<int>(GetBuildings(BuildingTypeId::GoldStorage).size()); }
    int ElixirStorageNum() const { return static_cast<int>(GetBuildings(BuildingTypeId::ElixirStorage).size()); }
    int DarkElixirStorageNum() const {
        return static_cast<int>(GetBuildings(BuildingTypeId::DarkElixirStorage).size());
    }
    /// Among the built ones; -1 without one.
    int HighestLevelOfBarrack() const { return highestLevelOf(BuildingTypeId::Barrack); }
    int HighestLevelOfSpellsForge() const { return highestLevelOf(BuildingTypeId::SpellForge); }
    int WorkingBuildingNum() const;
    int MaxBuildingID() const;
    /// The smallest positive id that is free.
    int NewBuildingID() const;
    int UpdateRemainTime(int buildingId) const;
    int BoostRemainTime(int buildingId) const;
    bool RemoveBuilding(int id);
    bool RemoveObstacle(int id);

    // Workers. The actions only check that one is idle; the scene employs it.

    int WorkerBuildingNum(int& idle) const;
    std::vector<int> WorkingWorkerBuildings() const;
    /// A job is the id of a building or obstacle. These give the worker building's id, or 0 when nothing changed.
    int EmployWorker(int jobId);
    int DismissWorker(int jobId);

    // The army. Type ids are the server's, and a unit is one place of housing space.

    const std::vector<DataRef<CDataTroop>>& troops() const { return _troops; }
    CDataTroop* GetTroop(int typeId) const;
    bool AddTroop(int typeId, int level, int amount);
    bool RemoveTroop(int typeId, int amount);
    int UnitOfTroopHousing() const;
    int UnitOfSpells() const;
    int MaxUnitOfTroopHousing() const { return housingOf(BuildingTypeId::TroopHousing); }
    int MaxUnitOfSpells() const { return housingOf(BuildingTypeId::SpellForge); }
    /// Of all barracks, or of one building.
    int UnitTraining() const;
    int UnitTraining(int buildingId) const;
    int MaxUnitProduction() const;
    const std::vector<CharacterInfo>& TrainingCharacters(int buildingId) const;
    int TrainingRemainTime(int buildingId) const;

    /// The researched level; 0, and never raised, for a type that the server has not listed.
    int WeaponLevel(int typeId) const;
    int WeaponLevel(const std::string& name) const { return WeaponLevel(GetTroopTypeID(name)); }
    int CharacterLevel(const std::string& name) const { return WeaponLevel(name); }
    int IncWeaponLevel(int typeId);
    void UpdateWeaponLevel(int typeId, int level);
    bool IsResearching(std::string& name, int& level, int& remain) const;

    // The player's actions. Each checks, pays and applies; one that fails has changed nothing, except that `Exchange`
    // keeps the gems when the stores then refuse.

    bool CreateBuilding(int typeId, int x, int y, int newId);
    bool Upgrade(int id) { return Upgrade(std::vector{id}); }
    bool Upgrade(const std::vector<int>& ids);
    bool Cancel(int id);
    bool Boost(int id);
    bool Move(int id, int x, int y);
    bool Collect(int id, int& collected);
    /// A sale happens on the server alone.
    bool Sell(int) { return false; }
    /// Starts clearing an obstacle.
    bool Remove(int obstacleId);
    bool Research(int buildingId, int typeId);
    /// A negative count takes units out of the queue, for a refund.
    bool CreateWeapon(int buildingId, int typeId, int count);
    /// Buys a resource with gems.
    bool Exchange(Model::ResourceType type, int amount);

    /// Takes a building or an obstacle.
    bool FinishNow(int id);
    int FinishNowTimeToPrice(int id) const;
    /// The id of the job that frees a worker soonest, or 0.
    int FinishNowBuildingFastest(int& price) const;

    bool RepairTraps();
    int RepairTrapsCost(Model::ResourceType& type) const;
    bool ReloadAmmo(int id);
    int ReloadAmmoCost(int id) const;

    // Magic stones. A stone's id is its colour.

    /// By level, the highest first, and then by id.
    const std::vector<kro::PackItem>& packItems() const { return _pack; }
    bool MagicStone_Buy(int id, int level, int count);
    /// Only pays: the stones change with the server's answer, `OnMagicStoneMerge`, whose level is the merged one.
    bool MagicStone_Merge(int id, int level);
    bool OnMagicStoneMerge(int result, int id, int level);
    bool MagicStone_Embed(int id, int level, int buildingId);
    bool MagicStone_Remove(int buildingId);
    bool MagicStone_Add(int id, int level, int count);
    bool MagicStone_Dec(int id, int level, int count);

    // Gifts. The last two give 0 when their event was delivered.

    bool MagicStone_Present(int id, int level, int count) { return MagicStone_Add(id, level, count); }
    int PresentCharacters(int typeId, int count);
    int PresentResources(Model::ResourceType type, int amount);

    // The battle log, newest first.

    const std::vector<Data::BattleLog>& battleLog() const { return _battleLog; }
    bool OnBattleLog(const kro::ResBattleLog& reply);
    bool AddBattleLog(const kro::BattleLog& record, bool sort);
    bool DisableRevenge(int battleId);

private:
    /// Raises an event that carries the user id.
    int notify(Name name, CDataEvent::Parameters parameters = {});
    void notifyEach(int typeId, Name name);
    void notifyCapacity(Model::ResourceType type);
    void notifyResourceChanged(Model::ResourceType type, int change);
    void notifyWorkers();
    void notifyShield();
    void notifyIfFull(bool spells);
    void TriggerEvent_BattleLogArrived();

    void onUpgradeCompleted(CDataEvent& event);
    void onBuildingsLoaded(CDataEvent& event);
    void onResearchCompleted(CDataEvent& event);
    void onTrainingCompleted(CDataEvent& event);
    void onProducerFull(CDataEvent& event);
    void onObstacleCleared(CDataEvent& event);
    void RecoverAllBuildings();
    void tickUnionWar();

    bool goesThroughStores(Model::ResourceType type) const;
    bool canPay(Model::ResourceType type, int amount) const;
    bool pay(Model::ResourceType type, int amount);
    void addMileage(int gems);
    int mileageTarget() const;
    bool moveThroughStores(Model::ResourceType type, int& delta);
    /// The built ones. The stores are the storages and the town hall.
    std::vector<CDataBuilding*> storesOf(Model::ResourceType type) const;
    std::vector<CDataBuilding*> storagesOf(Model::ResourceType type) const;

    bool hasIdleWorker(int& total) const;
    bool canUpgradeAll(const std::vector<int>& ids) const;
    bool makeUpgrated(CDataBuilding& building);
    bool collectFrom(CDataBuilding& producer, int& collected, bool discardRest);
    std::vector<CDataBuilding*> readyTraps() const;
    int highestLevelOf(int typeId) const;
    int housingOf(int typeId) const;
    kro::PackItem* findStones(int id, int level, int spare = 0, int used = 0);
    void sortPack();

    VillageHost* _host = nullptr;
    bool _ownVillage = false;
    bool _dataReady = false;
    bool _recoveryPending = true;

    std::string _userId;
    std::string _userName;
    int _renameCount = 0;
    int _exp = 0;
    int _trophies = 0;
    int _shieldExpire = 0;
    std::vector<int> _coolDownEnds;
    UnionWar _unionWar;

    Resources _counters;
    kro::ResGemMileageConfig _mileageConfig;
    kro::ResUserGemMileage _mileage;

    std::vector<DataRef<CDataBuilding>> _buildings;
    std::vector<DataRef<CDataObstacle>> _obstacles;
    std::vector<DataRef<CDataTroop>> _troops;
    std::map<int, int> _weaponLevels;
    std::map<int, int> _workerOfJob;
    std::vector<kro::PackItem> _pack;
    std::vector<Data::BattleLog> _battleLog;
};

}  // namespace kro::Game::Model::Data
