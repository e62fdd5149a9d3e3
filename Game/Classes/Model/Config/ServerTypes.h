#pragma once

#include <string>

#include "Model/Config/ModelTypes.h"
#include "Protocols/gameModel.pb.h"

/// The server numbers what the configuration names. Whatever is in no table converts to 0 or to the empty text.
namespace kro::Game::Model::Data {

/// The server's building type ids.
namespace BuildingTypeId {
enum : int {
    TownHall = 1,
    AllianceCastle,
    GoldMine,
    GoldStorage,
    ElixirPump,
    ElixirStorage,
    DarkElixirPump,
    DarkElixirStorage,
    WorkerBuilding,
    Cannon,
    ArcherTower,
    Mortar,
    AirDefense,
    WizardTower,
    TeslaTower,
    Bow,
    Wall,
    Mine,
    AirTrap,
    Superbomb,
    Ejector,
    MegaAirTrap,
    TroopHousing,
    Barrack,
    DarkBarrack,
    Laboratory,
    SpellForge,
    KingAltar,
    QueenAltar,
    NpcTownHall = 101,
};
}

/// Added to the server's id of an obstacle, so that buildings and obstacles share one range of object ids.
inline constexpr int kObstacleIdBase = 40'000;

constexpr bool isObstacleId(int objectId) {
    return objectId > kObstacleIdBase;
}

/// Whether a server troop type id is that of a spell.
constexpr bool isSpellTypeId(int typeId) {
    constexpr int kFirstSpell = 16;
    constexpr int kLastSpell = 20;
    return typeId >= kFirstSpell && typeId <= kLastSpell;
}

const std::string& gGetBuildingType(int id);
int gGetBuildingType(const std::string& name);

const std::string& gGetObstacleType(int id);
int gGetObstacleType(const std::string& name);

const std::string& gGetTroopName(int serverId);
int gGetTroopTypeID(const std::string& name);
CharacterType gGetTroopType(const std::string& name);
CharacterType gGetTroopType(int serverId);
int gGetTroopType(CharacterType type);

Data::BuildingStatus gGetClientBuildingStatus(int serverStatus);
Model::BuildingStatus gBuildingStatus(Data::BuildingStatus status);
Data::BuildingStatus gBuildingStatus(Model::BuildingStatus status);

int gGetServerResourceType(Model::ResourceType type);
int gGetServerResourceType(Data::ResourceType type);
Data::ResourceType gGetClientResourceType(int serverType);
Model::ResourceType gGetModelResourceType(int serverType);

}  // namespace kro::Game::Model::Data
