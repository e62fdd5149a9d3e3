#pragma once

#include "Components/ComponentNames.h"

/// The vocabulary of battles and replays. The irregular spellings are meant, and a parameter here is not the
/// components' parameter of the same identifier.
namespace kro::Game::Battle {

// To the game scene, without parameters.

inline constexpr Name NOTIFY_BATTLE_START_BATTLE = "@notify#game#battle#start#battle@";
inline constexpr Name NOTIFY_BATTLE_END_BATTLE = "@notify#game#battle#end#battle@";
inline constexpr Name NOTIFY_BATTLE_START_PLAYBACK = "@notify#game#battle#start#playback@";
inline constexpr Name NOTIFY_BATTLE_PAUSE_PLAYBACK = "@notify#game#battle#pause#playback@";
inline constexpr Name NOTIFY_BATTLE_RESUME_PLAYBACK = "@notify#game#battle#resume#playback@";
inline constexpr Name NOTIFY_BATTLE_END_PLAYBACK = "@notify#game#battle#end#playback@";
inline constexpr Name NOTIFY_BATTLE_SIMULATE_PLACE_CHARACTER = "notify#battle#simulate#place#character@";
inline constexpr Name NOTIFY_BATTLE_SCENENOBODY = "@notify#game#battle#scene#nobody@";

// Replayed commands, to the entity that their source parameters name, or else their target parameters.

inline constexpr Name NOTIFY_BATTLE_COMMAND_START = "@notify#game#battle#command#start@";
inline constexpr Name NOTIFY_BATTLE_COMMAND_END = "@notify#game#battle#command#end@";
inline constexpr Name NOTIFY_BATTLE_COMMAND_PLACE_CHARACTER = "@notify#game#battle#command#placecharacter@";
inline constexpr Name NOTIFY_BATTLE_COMMAND_SPRING_OFF = "@notify#game#battle#command#pop#resource@";
inline constexpr Name NOTIFY_BATTLE_COMMAND_SELECT_TARGET = "@notify#game#battle#select#target@";
inline constexpr Name NOTIFY_BATTLE_COMMAND_PERFORM_ATTACK = "@notify#game#battle#perform#attack@";
inline constexpr Name NOTIFY_BATTLE_COMMAND_MAKE_DAMAGE = "@notify#game#battle#command#makedamage@";
inline constexpr Name NOTIFY_BATTLE_COMMAND_DIE = "@notify#game#battle#command#die@";
inline constexpr Name NOTIFY_BATTLE_COMMAND_BEGIN_MOVE = "@notify#game#battle#command#begin#move@";
inline constexpr Name NOTIFY_BATTLE_COMMAND_END_MOVE = "@notify#game#battle#command#end#move@";
inline constexpr Name NOTIFY_BATTLE_COMMAND_BEGIN_ATTACK = "@notify#game#battle#begin#attack@";
inline constexpr Name NOTIFY_BATTLE_COMMAND_END_ATTACK = "@notify#game#battle#end#attack@";

inline constexpr Key<engine::Point> PARAMETER_POSITION = "@parameter#position@";
inline constexpr Key<std::string> PARAMETER_CHARACTER_TYPE = "@parameter#character#type@";
inline constexpr Key<int> PARAMETER_OBJECT_ID = "@parameter#object#id@";
inline constexpr Key<int> PARAMETER_SOURCE_OBJECT_ID = "@parameter#source#object#id@";
inline constexpr Key<Model::EntityType> PARAMETER_SOURCE_OBJECT_TYPE = "@parameter#source#object#type@";
inline constexpr Key<int> PARAMETER_TARGET_OBJECT_ID = "@parameter#target#object#id@";
inline constexpr Key<Model::EntityType> PARAMETER_TARGET_OBJECT_TYPE = "@parameter#target#object#type@";
inline constexpr Key<int> PARAMETER_VALUE = "@parameter#value@";
inline constexpr Key<std::vector<engine::Point>> PARAMETER_PATH = "@paramter#path@";
inline constexpr Name PARAMETER_SPRING_OFF_DETIAL = "@parameter#spring#off#detial@";
inline constexpr Name PARAMETER_TYPE = "@parameter#type@";

}  // namespace kro::Game::Battle

/// The requests and answers of the battle computer. Each lists its parameters without the `CT_PARAMETER_` prefix.
namespace kro::Game {

inline constexpr Name CT_REQ_INIT = "@ct#req#init@";
/// TARGET.
inline constexpr Name CT_REQ_REMOVEBUILDING = "@ct#req#remove#building@";
inline constexpr Name CT_REQ_REMOVEENEMY = "@ct#req#remove#enemy@";
inline constexpr Name CT_REQ_ADDENEMY = "@ct#req#add#enemy@";
/// ASKER: a building for a troop, and a troop for a defender.
inline constexpr Name CT_REQ_FIND_BUILDING = "ffb";
inline constexpr Name CT_REQ_FIND_CHARACTER = "ffc";
/// Has no handler.
inline constexpr Name CT_REQ_SELECTTARGET = "@ct#req#select#target@";
/// ATTACKER, and TARGET when one was found.
inline constexpr Name CT_ACK_SELECTTARGET = "@ct#ack#select#target@";
/// ATTACKER.
inline constexpr Name CT_ACKACK_SELECTTARGET = "@ct#ackack#select#target@";
/// ATTACKER, TARGET.
inline constexpr Name CT_REQ_CALCPATH = "@ct#req#calc#path@";
/// ATTACKER, TARGET, WALL, PATHID, PATH.
inline constexpr Name CT_ACK_CALCPATH = "@ct#ack#calc#path@";

inline constexpr Key<Components::WeakEntity> CT_PARAMETER_ASKER = "attacker";
inline constexpr Key<Components::WeakEntity> CT_PARAMETER_ATTACKER = "@ct#parameter#attacker@";
inline constexpr Key<Components::WeakEntity> CT_PARAMETER_TARGET = "@ct#parameter#target@";
inline constexpr Key<Components::WeakEntity> CT_PARAMETER_WALL = "@ct#parameter#wall@";
inline constexpr Key<int> CT_PARAMETER_PATHID = "@ct#parameter#pathid@";
inline constexpr Key<std::vector<engine::Point>> CT_PARAMETER_PATH = "@ct#parameter#path@";

}  // namespace kro::Game
