/*
 * Converts between the server's numbers, the names in the configuration and the enums of the
 * records and the model. Names and ids go through `rowOf`, a linear search in one of three
 * constant tables that answers a miss with an empty row. Statuses and resources need no table:
 * `sameNumber` keeps their number and turns one out of range into 0.
 */
#include "Model/Config/ServerTypes.h"

#include <algorithm>
#include <span>

namespace kro::Game::Model::Data {

namespace {

// The defaults double as the answer for an unknown key: 0, the empty text and `None`. Only the
// troop table fills `character`.
struct TypeRow {
    int id = 0;
    std::string name;
    CharacterType character = CharacterType::None;
};

// Names match by exact text, spaces and case included: "Air Defense" gives 13, but "AirDefense"
// gives 0. A changed name here breaks the lookup for whoever passes the old one.
const TypeRow g_BuildingType[]{
    {BuildingTypeId::TownHall, "Town Hall"},
    {BuildingTypeId::AllianceCastle, "Alliance Castle"},
    {BuildingTypeId::GoldMine, "Gold Mine"},
    {BuildingTypeId::GoldStorage, "Gold Storage"},
    {BuildingTypeId::ElixirPump, "Elixir Pump"},
    {BuildingTypeId::ElixirStorage, "Elixir Storage"},
    {BuildingTypeId::DarkElixirPump, "Dark Elixir Pump"},
    {BuildingTypeId::DarkElixirStorage, "Dark Elixir Storage"},
    {BuildingTypeId::WorkerBuilding, "Worker Building"},
    {BuildingTypeId::Cannon, "Cannon"},
    {BuildingTypeId::ArcherTower, "Archer Tower"},
    {BuildingTypeId::Mortar, "Mortar"},
    {BuildingTypeId::AirDefense, "Air Defense"},
    {BuildingTypeId::WizardTower, "Wizard Tower"},
    {BuildingTypeId::TeslaTower, "Tesla Tower"},
    {BuildingTypeId::Bow, "Bow"},
    {BuildingTypeId::Wall, "Wall"},
    {BuildingTypeId::Mine, "Mine"},
    {BuildingTypeId::AirTrap, "AirTrap"},
    {BuildingTypeId::Superbomb, "Superbomb"},
    {BuildingTypeId::Ejector, "Ejector"},
    {BuildingTypeId::MegaAirTrap, "MegaAirTrap"},
    {BuildingTypeId::TroopHousing, "Troop Housing"},
    {BuildingTypeId::Barrack, "Barrack"},
    {BuildingTypeId::DarkBarrack, "Dark Barrack"},
    {BuildingTypeId::Laboratory, "Laboratory"},
    {BuildingTypeId::SpellForge, "Spell Forge"},
    {BuildingTypeId::KingAltar, "Hero Altar Barbarian King"},
    {BuildingTypeId::QueenAltar, "Hero Altar Archer Queen"},
    {BuildingTypeId::NpcTownHall, "npc_Town Hall"},
};

// The ids are the server's and do not follow the order of `CharacterType`: Goblin is 3 here and 7
// there. Ids 11 to 15 have no row, and the spells fill 16 to 20, the range that `isSpellTypeId`
// tests, so a new spell outside it needs a change there too.
const TypeRow g_TroopType[]{
    {1, "Barbarian", CharacterType::Barbarian},
    {2, "Archer", CharacterType::Archer},
    {3, "Goblin", CharacterType::Goblin},
    {4, "Giant", CharacterType::Giant},
    {5, "Wall Breaker", CharacterType::WallBreaker},
    {6, "Balloon", CharacterType::Balloon},
    {7, "Wizard", CharacterType::Wizard},
    {8, "Healer", CharacterType::Healer},
    {9, "Dragon", CharacterType::Dragon},
    {10, "TORVA", CharacterType::TORVA},
    {16, "LighningStorm", CharacterType::LighningStorm},
    {17, "HealingWave", CharacterType::HealingWave},
    {18, "Haste", CharacterType::Haste},
    {19, "Jump", CharacterType::Jump},
    {20, "Freeze", CharacterType::Freeze},
};

// These ids come without `kObstacleIdBase`. An object id of 40005 must lose the base first to find
// row 5, "tree_3_01"; passed as it is, it finds nothing.
const TypeRow g_ot[]{
    {1, "stone_3_01"},  {2, "stone_3_02"},  {3, "stone_3_03"},  {4, "stone_3_04"},  {5, "tree_3_01"},
    {6, "tree_3_02"},   {7, "tree_3_03"},   {8, "tree_3_04"},   {9, "tree_2_01"},   {10, "tree_2_02"},
    {11, "tree_2_03"},  {12, "tree_2_04"},  {13, "tree_2_05"},  {14, "tree_2_06"},  {15, "torch_2_01"},
    {16, "torch_2_02"}, {17, "stone_2_01"}, {18, "stone_2_02"}, {19, "stone_2_03"}, {20, "stone_2_04"},
    {21, "stone_2_05"}, {22, "stone_2_06"}, {23, "stone_2_07"}, {24, "grass_2_01"}, {25, "grass_2_02"},
};

// Finds the first row whose given field equals the value. The span is only a view, and both the
// tables and the unknown row are static, so callers may keep the reference that they get from it.
template <class Field>
const TypeRow& rowOf(std::span<const TypeRow> table, Field TypeRow::*field, const Field& value) {
    static const TypeRow kUnknown;
    const auto row = std::ranges::find(table, value, field);
    return row == table.end() ? kUnknown : *row;
}

// The server, the records and the model number statuses and resources alike, up to the last that they all know.
template <class To, class From>
To sameNumber(From value, int last) {
    // The range check comes before the cast, so a number that the target does not know never
    // becomes an enum value. With a last number of 4, 3 stays 3, while 5 and -1 become 0.
    const int number = static_cast<int>(value);
    return static_cast<To>(number >= 0 && number <= last ? number : 0);
}

// Raising these limits needs the same number for the new value in each enum that is converted,
// since only the number is carried over.
constexpr int kLastStatus = BuildingStatus_Destroyed;
constexpr int kLastResource = ResourceType_Gems;

}  // namespace

const std::string& gGetBuildingType(int id) {
    return rowOf(g_BuildingType, &TypeRow::id, id).name;
}

int gGetBuildingType(const std::string& name) {
    // The reverse of the lookup by id, over the same rows, so a round trip gives the same id back.
    return rowOf(g_BuildingType, &TypeRow::name, name).id;
}

const std::string& gGetObstacleType(int id) {
    return rowOf(g_ot, &TypeRow::id, id).name;
}

int gGetObstacleType(const std::string& name) {
    return rowOf(g_ot, &TypeRow::name, name).id;
}

const std::string& gGetTroopName(int serverId) {
    return rowOf(g_TroopType, &TypeRow::id, serverId).name;
}

int gGetTroopTypeID(const std::string& name) {
    return rowOf(g_TroopType, &TypeRow::name, name).id;
}

CharacterType gGetTroopType(const std::string& name) {
    // Gives the client's number for a name, where `gGetTroopTypeID` gives the server's; the two
    // must not be mixed.
    return rowOf(g_TroopType, &TypeRow::name, name).character;
}

CharacterType gGetTroopType(int serverId) {
    return rowOf(g_TroopType, &TypeRow::id, serverId).character;
}

int gGetTroopType(CharacterType type) {
    // No row holds `None`, so it gives 0, as does a character without a row.
    return rowOf(g_TroopType, &TypeRow::character, type).id;
}

Data::BuildingStatus gGetClientBuildingStatus(int serverStatus) {
    return sameNumber<Data::BuildingStatus>(serverStatus, kLastStatus);
}

Model::BuildingStatus gBuildingStatus(Data::BuildingStatus status) {
    return sameNumber<Model::BuildingStatus>(status, kLastStatus);
}

Data::BuildingStatus gBuildingStatus(Model::BuildingStatus status) {
    // `Clearing` and `UnableAttack` lie past the last shared status and become 0, so they do not
    // survive a trip through the records.
    return sameNumber<Data::BuildingStatus>(status, kLastStatus);
}

int gGetServerResourceType(Model::ResourceType type) {
    return sameNumber<int>(type, kLastResource);
}

int gGetServerResourceType(Data::ResourceType type) {
    return sameNumber<int>(type, kLastResource);
}

// The target type is in the name because overloads cannot differ by return type alone.
Data::ResourceType gGetClientResourceType(int serverType) {
    return sameNumber<Data::ResourceType>(serverType, kLastResource);
}

Model::ResourceType gGetModelResourceType(int serverType) {
    return sameNumber<Model::ResourceType>(serverType, kLastResource);
}

}  // namespace kro::Game::Model::Data
