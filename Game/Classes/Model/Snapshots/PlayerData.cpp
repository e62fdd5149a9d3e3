/*
 * Fills, copies and edits one player's snapshot. A protobuf message comes in through
 * `initWithMessage`, which checks its type and hands the record to `initWithRecord`; the small
 * editing methods then change single entries. Troops and spells run through the same helpers on a
 * `Units` list, which look an entry up by type name but insert a new one by server type id, so the
 * list has to stay in that order. Buildings are found by a linear search on their id. A pointer
 * from `findBuilding` points into the vector, so adding, removing or sorting buildings can make it
 * stale.
 */
#include "Model/Snapshots/PlayerData.h"

#include <algorithm>
#include <utility>

#include "KroFramework/Core/MemPool.h"
#include "Model/Village/BuildingExtra.h"

namespace kro::Game::Model {

namespace {

using Units = PlayerData::Units;

Units::iterator findUnits(Units& list, const std::string& type) {
    return std::ranges::find(list, type, &Data::CharacterInfo::type);
}

// The list must already be sorted, since the place is found by binary search. The result points at
// the new element; an older iterator may be dead, because the insertion can move the whole vector.
Units::iterator insertSorted(Units& list, const Data::CharacterInfo& units) {
    return list.insert(std::ranges::upper_bound(list, units, CCompareCharacters()), units);
}

bool addUnits(Units& list, const Data::CharacterInfo& units) {
    const auto entry = findUnits(list, units.type());
    if (entry == list.end()) {
        insertSorted(list, units);
        return true;
    }
    for (int i = 0; entry->ids_size() < units.ids_size(); ++i)
        entry->add_ids(units.ids(i));
    return true;
}

bool addUnit(Units& list, const std::string& type, int level, int id) {
    auto entry = findUnits(list, type);
    if (entry == list.end()) {
        // The bare type is enough to find the place, since the order depends on nothing else.
        // Level and id are then set below for a new and an old entry alike.
        Data::CharacterInfo none;
        none.set_type(type);
        entry = insertSorted(list, none);
    }
    // An entry has a single level, so the new unit's level also becomes that of the units already
    // in it.
    entry->set_level(level);
    entry->add_ids(id);
    return true;
}

bool setUnitLevel(Units& list, const std::string& type, int level) {
    const auto entry = findUnits(list, type);
    if (entry != list.end())
        entry->set_level(level);
    return entry != list.end();
}

bool removeUnits(Units& list, const std::string& type, int count) {
    const auto entry = findUnits(list, type);
    if (entry == list.end())
        return false;
    // The clamp keeps the new size between 0 and the old one: of 5 units, a count of 2 leaves 3, a
    // count of 9 leaves none, and a negative count removes nothing.
    entry->mutable_ids()->Truncate(entry->ids_size() - std::clamp(count, 0, entry->ids_size()));
    // This also drops an entry that `takeUnit` had emptied before, even for a count of 0.
    if (entry->ids().empty())
        list.erase(entry);
    return true;
}

// Erases only the first record with that id and keeps the order of the others.
template <class Record>
bool removeById(std::vector<Record>& records, int id) {
    const auto record = std::ranges::find(records, id, &Record::id);
    if (record == records.end())
        return false;
    records.erase(record);
    return true;
}

}  // namespace

bool compare_Buildings(const Data::BuildingInfo& a, const Data::BuildingInfo& b) {
    // The x values are swapped between the pairs and the y values are not, which turns the order
    // round for x only. So (5, 2) comes before (5, 7), and both come before (3, 0).
    return std::pair(b.position().x(), a.position().y()) < std::pair(a.position().x(), b.position().y());
}

bool compare_CharactersInfo(const Data::CharacterInfo& a, const Data::CharacterInfo& b) {
    return Data::gGetTroopTypeID(a.type()) < Data::gGetTroopTypeID(b.type());
}

PlayerData::PlayerData()
    : _resources(makePooled<Resources>()),
      _resourcesCapacity(makePooled<Resources>()),
      _battleData(makePooled<BattleData>()) {}

PlayerData& PlayerData::operator=(const PlayerData& other) {
    // Without this, assigning a snapshot to itself would throw away its battle data.
    if (this == &other)
        return *this;
    _id = other._id;
    _userName = other._userName;
    _level = other._level;
    _trophies = other._trophies;
    _isLocalPlayer = other._isLocalPlayer;
    // New objects, not shared pointers: spending in the copy must not change the amounts of the
    // original.
    _resources = makePooled<Resources>(*other._resources);
    _resourcesCapacity = makePooled<Resources>(*other._resourcesCapacity);
    _battleData = makePooled<BattleData>();
    _characters = other._characters;
    _spells = other._spells;
    _buildings = other._buildings;
    // Only the pointer is copied, so both snapshots ask and change the same village.
    _village = other._village;
    return *this;
}

bool PlayerData::initWithMessage(const std::shared_ptr<google::protobuf::MessageLite>& message) {
    // The cast gives null for a null message as well as for one of another type, and both end in
    // false.
    const auto* record = dynamic_cast<const Data::PlayerData*>(message.get());
    return record && initWithRecord(*record);
}

bool UserData::initWithMessage(const std::shared_ptr<google::protobuf::MessageLite>& message) {
    const auto* record = dynamic_cast<const Data::UserData*>(message.get());
    // Only the basic part has to be complete. The shield is set after that part was accepted, so a
    // refused message keeps the old shield.
    if (!record || !initWithRecord(record->basicinfo()))
        return false;
    _shieldTime = record->shieldtime();
    return true;
}

bool PlayerData::initWithRecord(const Data::PlayerData& record) {
    // This has to stand before the first assignment, or a refused record would leave a half-filled
    // snapshot.
    if (!record.IsInitialized())
        return false;
    _id = record.id();
    _userName = record.username();
    _level = record.level();
    _trophies = record.trophies();
    _exp = record.exp();
    _isLocalPlayer = record.islocalplayer();
    // A new object, so whoever still holds the old pointer keeps the old amounts. `clear` empties
    // the objects in place instead, and there such a holder sees the zeros.
    _resources = makePooled<Resources>();
    // Amounts of the same type add up.
    for (const auto& resource : record.resources())
        _resources->addResource(resource);
    // Starts at zero; `resourceStorageCapacity` stores a type's capacity here when it has asked
    // the village.
    _resourcesCapacity = makePooled<Resources>();
    _battleData = makePooled<BattleData>();
    _characters.assign(record.characters().begin(), record.characters().end());
    std::ranges::stable_sort(_characters, compare_CharactersInfo);
    _buildings.assign(record.buildings().begin(), record.buildings().end());
    _obstacles.assign(record.obstacles().begin(), record.obstacles().end());
    return true;
}

void PlayerData::clear() {
    _id = 0;
    _userName.clear();
    _level = 0;
    _trophies = 0;
    _isLocalPlayer = false;
    _resources->clear();
    _resourcesCapacity->clear();
    _battleData->clear();
    _characters.clear();
    _spells.clear();
    _buildings.clear();
    _obstacles.clear();
}

const Data::BuildingInfo* PlayerData::findBuilding(int id) const {
    const auto building = std::ranges::find(_buildings, id, &Data::BuildingInfo::id);
    return building == _buildings.end() ? nullptr : &*building;
}

Data::BuildingInfo* PlayerData::findBuilding(int id) {
    // `as_const` picks the const overload; without it this method would call itself for ever.
    // Casting the const away is allowed, since this object is not const here.
    return const_cast<Data::BuildingInfo*>(std::as_const(*this).findBuilding(id));
}

bool PlayerData::addBuilding(const Data::BuildingInfo& building) {
    _buildings.push_back(building);
    return true;
}

bool PlayerData::removeBuilding(int id) {
    return removeById(_buildings, id);
}

void PlayerData::sortBuildings() {
    std::ranges::stable_sort(_buildings, compare_Buildings);
}

bool PlayerData::setBuildingStatus(int id, Data::BuildingStatus status) {
    auto* building = findBuilding(id);
    if (building)
        building->set_status(status);
    return building != nullptr;
}

bool PlayerData::setBuildingLevel(int id, int level) {
    auto* building = findBuilding(id);
    if (building)
        building->set_level(level);
    return building != nullptr;
}

bool PlayerData::setBuildingStorage(int id, Data::ResourceType type, int amount) {
    auto* building = findBuilding(id);
    if (!building)
        return false;
    auto& storage = *building->mutable_storage();
    // The amount replaces the stored one and is not added to it. A type that the building does not
    // hold yet gets a new entry.
    const auto found = std::find_if(storage.begin(), storage.end(), [&](auto& held) { return held.type() == type; });
    auto& entry = found == storage.end() ? *storage.Add() : *found;
    entry.set_type(type);
    entry.set_amount(amount);
    return true;
}

bool PlayerData::addAddonItems(int buildingId, int type, int itemId, int level) {
    auto* building = findBuilding(buildingId);
    if (building)
        *building->add_addon() = Data::makeAddonItem(type, itemId, level);
    return building != nullptr;
}

bool PlayerData::removeAddonItems(int buildingId, int, int) {
    auto* building = findBuilding(buildingId);
    // True means that the building exists, even if it had no items.
    if (building)
        building->clear_addon();
    return building != nullptr;
}

bool PlayerData::haveAddonItems(int buildingId, int& type, int& itemId, int& level) const {
    const auto* building = findBuilding(buildingId);
    // On false the three outputs keep what the caller had in them.
    if (!building || building->addon().empty())
        return false;
    const auto& item = building->addon(0);
    type = item.type();
    itemId = item.id();
    level = item.level();
    return true;
}

bool PlayerData::addObstacle(const Data::ObstacleInfo& obstacle) {
    _obstacles.push_back(obstacle);
    return true;
}

bool PlayerData::removeObstacle(int id) {
    return removeById(_obstacles, id);
}

bool PlayerData::addCharacter(const Data::CharacterInfo& units) {
    return addUnits(_characters, units);
}

bool PlayerData::addCharacter(const std::string& type, int level, int id) {
    return addUnit(_characters, type, level, id);
}

bool PlayerData::updateCharacterLevel(const std::string& type, int level) {
    return setUnitLevel(_characters, type, level);
}

bool PlayerData::removeCharacters(const std::string& type, int count) {
    return removeUnits(_characters, type, count);
}

bool PlayerData::addSpells(const Data::CharacterInfo& units) {
    return addUnits(_spells, units);
}

bool PlayerData::addSpells(const std::string& type, int level, int id) {
    return addUnit(_spells, type, level, id);
}

bool PlayerData::updateSpellsLevel(const std::string& type, int level) {
    return setUnitLevel(_spells, type, level);
}

bool PlayerData::removeSpells(const std::string& type, int count) {
    return removeUnits(_spells, type, count);
}

std::optional<int> PlayerData::takeUnit(const std::string& type) {
    // Troops are searched before spells. An empty entry counts as not found, so the search goes on
    // to the next list.
    for (Units* army : {&_characters, &_spells}) {
        const auto entry = std::ranges::find(*army, type, &Data::CharacterInfo::type);
        if (entry == army->end() || entry->ids().empty())
            continue;
        const int id = *entry->ids().rbegin();
        entry->mutable_ids()->RemoveLast();
        return id;
    }
    return std::nullopt;
}

// Of the union info only the name changes; its other fields and the member list stay as they were.
void PlayerData::setUnionData(const std::string& unionId, int flag, const std::string& unionName, int memberType) {
    _unionId = unionId;
    _unionFlag = flag;
    _unionInfo.set_name(unionName);
    _unionMemberType = memberType;
}

}  // namespace kro::Game::Model
