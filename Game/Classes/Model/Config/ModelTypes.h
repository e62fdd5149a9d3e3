#pragma once

namespace kro::Game::Model {

/// `Data::ResourceType` is its twin in the records; the two are different types inside a `boost::any`.
enum class ResourceType { None, Gold, Elixir, DarkElixir, Gems };

/// `Data::BuildingStatus` is its twin in the records, which lacks the last two: only the scene uses those.
enum class BuildingStatus { Invalid, Normal, Constructing, Upgrading, Destroyed, Clearing, UnableAttack };

enum class BuildingClass { None, Defense, Resource, Worker, Army, TownHall, Wall, Trap = 8, Obstacle };

enum class EntityType { None, Character, Building, Obstacle, Projectile, Trap };

/// Troops and spells as the client numbers them; the server's numbers differ (see `gGetTroopType`).
enum class CharacterType {
    None,
    Balloon,
    Dragon,
    Barbarian,
    Wizard,
    Healer,
    TORVA,
    Goblin,
    Giant,
    Archer,
    WallBreaker,
    LighningStorm,
    Jump,
    HealingWave,
    Haste,
    Freeze,
};

/// The bits of a target type.
inline constexpr int kTargetsGround = 1;
inline constexpr int kTargetsAir = 2;

/// The per-level values of an element, named for their keys. They are ints unless marked.
enum class LevelSpecifiedDataType {
    UnitOfType = 1,
    LaboratoryLevel = 2,
    TrainingCost = 3,
    UpgradeTimeH = 4,  ///< float, in seconds despite the key
    UpgradeCost = 5,
    Damage = 6,
    DamageRadius = 7,
    ExportName = 9,       ///< text; a troop's "Animation"
    IconExportName = 10,  ///< text; troops only
    Projectile = 11,      ///< text
    BuildTime = 12,       ///< float seconds; the training time of a troop or spell
    TownHallLevel = 13,
    RegenTime = 14,  ///< float seconds
    BuildCost = 15,
    RearmCost = 16,
    Hitpoints = 17,
    BoostCost = 18,
    ResourcePerHour = 19,
    ResourceMax = 20,
    MaxStoredGold = 21,
    MaxStoredElixir = 22,
    HousingSpace = 23,
    MaxStoredDarkElixir = 24,
    UnitProduction = 25,
    ResourceIconLimit = 26,
    ExportNameBase = 27,     ///< text
    DefenderCharacter = 28,  ///< text
    DefenderCount = 29,
    BoostTimeMS = 30,
    FreezeTimeMS = 31,
    NumberOfHits = 32,
    RandomRadius = 33,
    TimeBetweenHitsMS = 34,
    Radius = 35,
    SpeedBoost = 36,
    SpeedBoost2 = 37,
    SpellIconExportName = 38,  ///< text; a spell's "IconExportName"
    BigPicture = 39,           ///< text
    ExportNameTriggered = 40,  ///< text
    ExportNameBroken = 41,     ///< text
    DamageBoostPercent = 42,
    AmmoCost = 43,
};

enum class EffectType {
    Deploy = 1,
    Die,
    Hit,
    Attack,
    Attack2,
    PickUp,
    Placing,
    Destroy,
    PreDeploy,
    Charging,
    Deploy2,
    Broken,
    Appear,
};

}  // namespace kro::Game::Model
