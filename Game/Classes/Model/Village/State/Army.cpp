/*
 * Keeps the village's army: the troops and spells in store, their levels, and the housing and
 * training figures of the buildings behind them. Troops and spells share one list with one entry
 * per type, and the type id decides which housing sum an entry counts towards. Levels live in a
 * map of their own and are copied into a troop when units are added, so they must be loaded before
 * the troop records.
 */
#include "Model/ModelNames.h"
#include "Model/Village/CPlayerData_i.h"

namespace kro::Game::Model::Data {

CDataTroop* CPlayerData_i::GetTroop(int typeId) const {
    const auto found = std::ranges::find(_troops, typeId, &CDataTroop::typeId);
    return found == _troops.end() ? nullptr : found->get();
}

bool CPlayerData_i::AddTroop(const kro::Troop& record) {
    return AddTroop(record.weapon_id(), WeaponLevel(record.weapon_id()), record.amount());
}

// Merges into the type's entry or makes an empty one first, and sets the level for the units
// already there too. The amount may be negative: 5 units and an amount of -8 leave 0.
bool CPlayerData_i::AddTroop(int typeId, int level, int amount) {
    auto* troop = GetTroop(typeId);
    if (!troop) {
        troop = _troops.emplace_back(makeData<CDataTroop>(typeId, level, 0)).get();
        // The listener is set before the event below is raised, so that it also hears of a new
        // entry.
        troop->SetEventListener(this);
    }
    troop->level = level;
    troop->count = std::max(0, saturatingAdd(troop->count, amount));
    troop->TriggerEvent_TroopInfo(_userId);
    return true;
}

// Returns true when the type has an entry, even if it holds fewer units than asked for. The entry
// stays at 0, and no event is raised here.
bool CPlayerData_i::RemoveTroop(int typeId, int amount) {
    auto* troop = GetTroop(typeId);
    if (troop)
        troop->count = std::max(0, saturatingSub(troop->count, amount));
    return troop != nullptr;
}

int CPlayerData_i::PresentCharacters(int typeId, int count) {
    const int level = WeaponLevel(typeId);
    // The units are added first, because the check for a full camp compares the new totals. Room
    // is not tested here.
    AddTroop(typeId, level, count);
    notifyIfFull(isSpellTypeId(typeId));
    return raise(NOTIFY_PRESENT_CHARACTERS,
                 unitParameters(typeId, {{PARAMETER_CHARACTER_LEVEL, level}, {PARAMETER_CHARACTER_AMOUNT, count}}));
}

// Sums size times count over the troops and skips spells: 4 troops of size 5 take 20.
int CPlayerData_i::UnitOfTroopHousing() const {
    return sumOf(_troops, [](const auto& troop) {
        return isSpellTypeId(troop->typeId)
                   ? 0
                   : saturatingMul(Character_HousingSpace(GetTroopName(troop->typeId)), troop->count);
    });
}

int CPlayerData_i::UnitOfSpells() const {
    return sumOf(_troops, [](const auto& troop) {
        return isSpellTypeId(troop->typeId)
                   ? saturatingMul(Spells_HousingSpace(GetTroopName(troop->typeId)), troop->count)
                   : 0;
    });
}

int CPlayerData_i::housingOf(int typeId) const {
    return sumOf(GetBuildings(typeId), &CDataBuilding::UnitOfTroopHousing);
}

// Full means at or above the maximum. Only the kind of unit that was added is tested, and each
// building that houses it is told.
void CPlayerData_i::notifyIfFull(bool spells) {
    if (spells && UnitOfSpells() >= MaxUnitOfSpells())
        notifyEach(BuildingTypeId::SpellForge, NOTIFY_CHARACTER_SPELLFORGE_FULLUP);
    if (!spells && UnitOfTroopHousing() >= MaxUnitOfTroopHousing())
        notifyEach(BuildingTypeId::TroopHousing, NOTIFY_CHARACTER_TROOPHOUSING_FULLUP);
}

int CPlayerData_i::UnitTraining() const {
    return sumOf(GetBuildings(BuildingTypeId::Barrack), &CDataBuilding::UnitTraining);
}

int CPlayerData_i::UnitTraining(int buildingId) const {
    const auto* building = GetBuilding(buildingId);
    return building ? building->UnitTraining() : 0;
}

int CPlayerData_i::MaxUnitProduction() const {
    return sumOf(GetBuildings(BuildingTypeId::Barrack), &CDataBuilding::MaxUnitProduction);
}

const std::vector<CharacterInfo>& CPlayerData_i::TrainingCharacters(int buildingId) const {
    // An unknown building needs an empty list that outlives the call, because a reference is
    // returned.
    static const std::vector<CharacterInfo> kNone;
    const auto* building = GetBuilding(buildingId);
    return building ? building->TrainingCharacters() : kNone;
}

int CPlayerData_i::TrainingRemainTime(int buildingId) const {
    const auto* building = GetBuilding(buildingId);
    return building ? building->TrainingRemainTime() : 0;
}

bool CPlayerData_i::AddWeaponLevel(const kro::WeaponLevel& record) {
    // A negative index would read the last level of every table.
    _weaponLevels.emplace(record.weapon_id(), std::max(0, record.weapon_level()));
    return true;
}

int CPlayerData_i::WeaponLevel(int typeId) const {
    const auto found = _weaponLevels.find(typeId);
    return found == _weaponLevels.end() ? 0 : found->second;
}

// Raises only a level that is recorded. An unknown type is not added and gives 0.
int CPlayerData_i::IncWeaponLevel(int typeId) {
    if (const auto found = _weaponLevels.find(typeId); found != _weaponLevels.end())
        found->second = saturatingAdd(found->second, 1);
    return WeaponLevel(typeId);
}

void CPlayerData_i::UpdateWeaponLevel(int typeId, int level) {
    if (auto* troop = GetTroop(typeId)) {
        troop->level = level;
        return;
    }
    for (auto* barrack : GetBuildings(BuildingTypeId::Barrack))
        barrack->UpdateCharacterLevel(typeId, level);
}

bool CPlayerData_i::IsResearching(std::string& name, int& level, int& remain) const {
    // Only the first laboratory is asked. The level is filled in only when research is running.
    const auto laboratory = std::ranges::find_if(_buildings, &CDataBuilding::IsLaboratory);
    if (laboratory == _buildings.end() || !(*laboratory)->IsResearching(name, remain))
        return false;
    level = WeaponLevel(name);
    return true;
}

}  // namespace kro::Game::Model::Data
