#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Model/Snapshots/BattleData.h"
#include "Model/Snapshots/Resources.h"
#include "Model/Village/BattleLog.h"
#include "Protocols/gameModel.pb.h"
#include "Protocols/kro.pb.h"

namespace kro::Game::Model {

namespace Data {
class CPlayerData_i;
}

/// From the largest x down, and by rising y within one x.
bool compare_Buildings(const Data::BuildingInfo& a, const Data::BuildingInfo& b);

/// By the server's troop type id.
bool compare_CharactersInfo(const Data::CharacterInfo& a, const Data::CharacterInfo& b);

struct CCompareCharacters {
    bool operator()(const Data::CharacterInfo& a, const Data::CharacterInfo& b) const {
        return compare_CharactersInfo(a, b);
    }
};

/// A snapshot of a player, which is what the scene and the dialogs read. It has its own copy of the player's things,
/// and passes the questions about timers, workers and storages on to the village state that it is attached to.
class PlayerData {
public:
    using Units = std::vector<Data::CharacterInfo>;

    PlayerData();
    PlayerData(const PlayerData&) = delete;
    virtual ~PlayerData() = default;

    /// Takes the copy for a battle, with fresh battle data. It is meant that the experience, the obstacles and the
    /// union are not copied.
    PlayerData& operator=(const PlayerData& other);

    /// Fills the snapshot from a complete `Data::PlayerData`; anything else gives false and changes nothing.
    virtual bool initWithMessage(const std::shared_ptr<google::protobuf::MessageLite>& message);

    /// Leaves the experience, the union and the village state.
    void clear();

    int id() const { return _id; }
    const std::string& userName() const { return _userName; }
    int level() const { return _level; }
    int trophies() const { return _trophies; }
    int exp() const { return _exp; }
    bool islocalPlayer() const { return _isLocalPlayer; }
    void setUserName(const std::string& name) { _userName = name; }
    void setTrophies(int trophies) { _trophies = trophies; }
    void setExp(int exp) { _exp = exp; }

    /// These three are never null.
    const std::shared_ptr<Resources>& resources() const { return _resources; }
    const std::shared_ptr<Resources>& resourcesCapacity() const { return _resourcesCapacity; }
    const std::shared_ptr<BattleData>& battleData() const { return _battleData; }
    void setResource(ResourceType type, int amount) { _resources->setResource(type, amount); }

    /// An operation on one building or obstacle gives false when there is none with that id.
    const std::vector<Data::BuildingInfo>& buildings() const { return _buildings; }
    const Data::BuildingInfo* findBuilding(int id) const;
    Data::BuildingInfo* findBuilding(int id);
    bool addBuilding(const Data::BuildingInfo& building);
    bool removeBuilding(int id);
    void sortBuildings();
    bool setBuildingStatus(int id, Data::BuildingStatus status);
    bool setBuildingLevel(int id, int level);
    bool setBuildingStorage(int id, Data::ResourceType type, int amount);
    bool addAddonItems(int buildingId, int type, int itemId, int level);
    /// Removes all of the building's items, whichever one is named.
    bool removeAddonItems(int buildingId, int type = 0, int itemId = 0);
    /// Gives the building's first item.
    bool haveAddonItems(int buildingId, int& type, int& itemId, int& level) const;

    const std::vector<Data::ObstacleInfo>& obstacles() const { return _obstacles; }
    bool addObstacle(const Data::ObstacleInfo& obstacle);
    bool removeObstacle(int id);

    /// One entry for each type, in the order of `compare_CharactersInfo`.
    const Units& characters() const { return _characters; }
    /// `units` tells how many there are now: an entry of that type grows to that many, and never shrinks.
    bool addCharacter(const Data::CharacterInfo& units);
    bool addCharacter(const std::string& type, int level, int id);
    bool updateCharacterLevel(const std::string& type, int level);
    /// Drops the last units of the entry, and the entry with its last unit.
    bool removeCharacters(const std::string& type, int count);
    void clearCharacters() { _characters.clear(); }

    /// The same for spells.
    const Units& spells() const { return _spells; }
    bool addSpells(const Data::CharacterInfo& units);
    bool addSpells(const std::string& type, int level, int id);
    bool updateSpellsLevel(const std::string& type, int level);
    bool removeSpells(const std::string& type, int count);
    void clearSpells() { _spells.clear(); }

    /// Takes the last unit of a troop or spell type for a battle and gives its id. The entry stays, even when empty.
    std::optional<int> takeUnit(const std::string& type);

    void setUnionData(const std::string& unionId, int flag, const std::string& unionName, int memberType);
    const std::string& unionId() const { return _unionId; }
    int unionFlag() const { return _unionFlag; }
    int unionMemberType() const { return _unionMemberType; }
    /// `setUnionData` fills only its name.
    kro::UnionInfo& unionInfo() { return _unionInfo; }
    const kro::UnionInfo& unionInfo() const { return _unionInfo; }
    kro::ResUnionMembers& unionMembers() { return _unionMembers; }
    const kro::ResUnionMembers& unionMembers() const { return _unionMembers; }

    /// The village belongs to the data manager, and may be null.
    Data::CPlayerData_i* villageState() const { return _village; }
    void setVillageState(Data::CPlayerData_i* village) { _village = village; }

    /// The rest go to the operation of the same name in `Data::CPlayerData_i`. Without a village they give 0, false or
    /// an empty list, unless a comment tells otherwise.

    /// Without a village, the capacity last asked for.
    int resourceStorageCapacity(ResourceType type) const;
    int resourceStorageRemainCapacity(ResourceType type) const;
    int resourceStorageAvailable(ResourceType type) const;
    /// Without a village, what the snapshot's building stores.
    int resourceCurrent(int buildingId, ResourceType type) const;
    /// A change of 0 always succeeds.
    bool changeResource(ResourceType type, int delta);

    int townHallLevel() const;
    int BuildingsNum(const std::string& type) const;
    int updateRemainTime(int buildingId) const;
    int boostRemainTime(int buildingId) const;
    int finishNowTimeToPrice(int objectId) const;
    int finishNowBuildingFastest(int& price) const;
    int repairTrapsCost(ResourceType& type) const;

    int workerBuildingNum(int& idle) const;
    std::vector<int> workingWorkerBuildings() const;
    int employWorker(int objectId);
    int dismissWorker(int objectId);

    int unitTraining() const;
    int unitTraining(int barrackId) const;
    int trainingRemainTime(int barrackId) const;
    const Units& TrainingCharacters(int barrackId) const;
    int unitOfTroopHousing() const;
    int unitOfSpells() const;
    int maxUnitOfTroopHousing() const;
    int maxUnitOfSpells() const;
    int characterLevel(const std::string& type) const;
    /// Without a village, -1.
    int highestLevelOfBarrack() const;
    int highestLevelOfSpellsForge() const;
    bool IsResearching(std::string& type, int& level, int& remain) const;

    const std::vector<Data::BattleLog>& BattleLog() const;
    bool disableRevenge(int battleId);
    const std::vector<kro::PackItem>& GetPackItems() const;
    bool presentCharacters(int typeId, int count);
    bool presentMagicStone(int id, int level, int count);
    int renameCnt() const;

protected:
    bool initWithRecord(const Data::PlayerData& record);

private:
    int _id = 0;
    std::string _userName;
    int _level = 0;
    int _trophies = 0;
    int _exp = 0;
    bool _isLocalPlayer = false;
    std::shared_ptr<Resources> _resources;
    std::shared_ptr<Resources> _resourcesCapacity;
    std::shared_ptr<BattleData> _battleData;
    std::vector<Data::BuildingInfo> _buildings;
    std::vector<Data::ObstacleInfo> _obstacles;
    Units _characters;
    Units _spells;
    std::string _unionId;
    int _unionFlag = 0;
    int _unionMemberType = 0;
    kro::UnionInfo _unionInfo;
    kro::ResUnionMembers _unionMembers;
    Data::CPlayerData_i* _village = nullptr;
};

/// The snapshot of a player who can have a shield. Assignment copies the shield too.
class UserData : public PlayerData {
public:
    /// Takes a `Data::UserData`.
    bool initWithMessage(const std::shared_ptr<google::protobuf::MessageLite>& message) override;

    /// The seconds of shield that are left.
    float shieldTime() const { return _shieldTime; }
    void setShieldTime(float seconds) { _shieldTime = seconds; }

private:
    float _shieldTime = 0;
};

}  // namespace kro::Game::Model
