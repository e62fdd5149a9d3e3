#pragma once

#include <string>

#include "Around/DyncConfigNames.h"
#include "KroFramework/Core/Name.h"
#include "Model/Config/ModelTypes.h"
#include "Protocols/gameModel.pb.h"

namespace kro {
class ResSearchUnion;
}

/// The names of the model's events and of their parameters. Each event lists its parameters without the `PARAMETER_`
/// prefix; "the unit" stands for CHARACTER_TYPEID (the server's id), CHARACTER_TYPE and CHARACTER_NAME. ID is the
/// object id of a building or obstacle. `Facade/EventRoutes.cpp` says how each event reaches the scene.
///
/// Names are compared by value, and the irregular spellings are meant.
namespace kro::Game::Model::Data {

enum class TaskType;
enum class TaskStatus;

/// RESULT_BOOL: whether the game server answered.
inline constexpr Name NETWORK_ONCONNECT = "@network#onconnect#result@";
/// MESSAGE_TYPE (the reply's frame type), MESSAGE_RETCODE, MESSAGE_DETAIL.
inline constexpr Name NETWORK_MESSAGE_ERROR = "@network#message#error@";
/// RESULT_INT, DETAILINFO.
inline constexpr Name NETWORK_CLOSE = "@network#message#close@";
/// No parameters.
inline constexpr Name NETWORK_SPEED_LOW = "@network#speed#low@";

// Loading a village. These never reach the scene.

/// RESULT_INT.
inline constexpr Name NOTIFY_LOGIN_COMPLETED = "@notify#login#completed@";
/// USERID, NICKNAME, EXP, TROPHY, LEVEL, SHIELDEXPIRE, RESOURCE_GOLD, RESOURCE_ELIXIR, RESOURCE_DARKELIXIR,
/// RESOURCE_GEM, ISNESTEDINUSERDATA.
inline constexpr Name NOTIFY_USERINFO = "@notify#userinfo#arrived@";
/// USERID, ID, TYPEID, TYPEID_STR, LEVEL, POSITION, STATUS, CURRENT_HP, CURRENT_AMMO.
inline constexpr Name NOTIFY_BUILDINGINFO = "@notify#buildinginfo#arrived@";
/// USERID, ID, TYPEID, TYPEID_STR, POSITION, LOOTRESOURCEAMOUNT.
inline constexpr Name NOTIFY_OBSTACLEINFO = "@notify#obstacleinfo#arrived@";
/// USERID, the unit, LEVEL, AMOUNT.
inline constexpr Name NOTIFY_TROOPINFO = "@notify#troopinfo#arrived@";
/// USERID. The end of the troops is the end of the village.
inline constexpr Name NOTIFY_BUILDINGINFO_END = "@notify$buildinginfo#end@";
inline constexpr Name NOTIFY_WEAPONLEVEL_END = "@notify#weaponlevel#end@";
inline constexpr Name NOTIFY_TROOPINFO_END = "@notify#troopinfo#end@";

// The player.

/// USERID, RESOURCE_TYPE, RESOURCE_AMOUNT (the new total), RESOURCE_CHANGED, ISDEFENSE.
inline constexpr Name NOTIFY_RESOURCE_CHANGED = "@notify#resource#changed@";
/// USERID, RESOURCE_TYPE, RESOURCE_AMOUNT (the capacity).
inline constexpr Name NOTIFY_RESOURCE_CAPACITY = "@notify#resource#capacity@";
/// USERID, RESOURCE_TYPE, RESOURCE_AMOUNT (the new total), RESOURCE_CHANGED.
inline constexpr Name NOTIFY_PRESENT_RESOURCES = "@notify#present#resources@";
/// The unit, CHARACTER_LEVEL, CHARACTER_AMOUNT.
inline constexpr Name NOTIFY_PRESENT_CHARACTERS = "@notify#present#character@";
/// USERID, EXPERIENCE_AMOUNT (the new total).
inline constexpr Name NOTIFY_EXPERIENCE_CHANGED = "@notify#experience#changed@";
/// USERID, TROPHY_AMOUNT (the new total).
inline constexpr Name NOTIFY_TROPHY_CHANGED = "@notify#tropyhy#changed@";
/// USERID, REMAINTIME.
inline constexpr Name NOTIFY_SHIELD_REMAINTIME = "@notify#shield#remaintime@";
/// WORKER_IDLE, WORKER_TOTAL.
inline constexpr Name NOTIFY_WORKER_CHANGED = "@notify#worker#changed@";
/// RESULT_INT, NICKNAME.
inline constexpr Name NOTIFY_SETUSERNICK_RESULT = "@notify#setusernick#result@";
/// RESULT_INT.
inline constexpr Name NOTIFY_REFCODE_RESULT = "@notify#refcode#result@";
/// No parameters.
inline constexpr Name NOTIFY_GEM_MILEAGE_CHANGE = "@notify#gem#mileage#change@";

// Buildings.

/// ID, REMAINTIME, STATUS and MODELSTATUS (the new status).
inline constexpr Name NOTIFY_BUILDING_UPGRADE_START = "@notify#building#upgrade#start@";
/// ID, TYPEID, TYPEID_STR, LEVEL (the new one).
inline constexpr Name NOTIFY_BUILDING_UPGRADE_COMPLETED = "@notify#building#upgrade#completed@";
/// ID, STATUS and MODELSTATUS (the status before).
inline constexpr Name NOTIFY_BUILDING_CANCELED = "@notify#building#cacneled@";
/// ID, POSITION.
inline constexpr Name NOTIFY_BUILDING_MOVED = "@notify#building#moved@";
/// ID, REMAINTIME.
inline constexpr Name NOTIFY_BUILDING_UPGRADING = "@notify#building#upgrading@";
inline constexpr Name NOTIFY_BOOST_START = "@notify#boost#start@";
inline constexpr Name NOTIFY_BOOST_REMAINTIME = "@notify#boost#remaintime@";
/// ID, CURRENT_HP.
inline constexpr Name NOTIFY_BUILDING_INITIAL_HP = "@notify#building#initial#hp@";
inline constexpr Name NOTIFY_BUILDING_RECOVER_HP = "@notify#building#recover#hp@";
/// ID.
inline constexpr Name NOTIFY_BOOST_COMPLETED = "@notify#boost#completed@";
inline constexpr Name NOTIFY_BUILDING_RECOVER_HP_COMPLETED = "@notify#building#recover#hp#completed@";
/// ID, RESOURCE_TYPE, RESOURCE_AMOUNT (what the building now holds).
inline constexpr Name NOTIFY_BUILDING_RESOURCE_PRODUCE = "@notify#building#resource#produce@";
inline constexpr Name NOTIFY_BUILDING_STORAGE_CHANGED = "@notify#building#storage#changed@";
/// ID, RESOURCE_TYPE, RESOURCE_AMOUNT, RESOURCE_FULL (whether the storages are full too).
inline constexpr Name NOTIFY_BUILDING_RESOURCE_FULL = "@notify#building#resource#full@";
/// ID, RESOURCE_TYPE, RESOURCE_AMOUNT (what was taken).
inline constexpr Name NOTIFY_BUILDING_RESOURCE_COLLECTED = "@notify#building#resource#collected@";
/// ID, RESOURCE_TYPE.
inline constexpr Name NOTIFY_BUILDING_RESOURCE_ICON = "@notify#building#resource#icon@";
/// ID, TYPEID, TYPEID_STR.
inline constexpr Name NOTIFY_TRAP_REPAIR_COMPLETED = "@notify#trap#repair#completed@";
/// ID, AMOUNT (the new ammunition).
inline constexpr Name NOTIFY_RELOAD_AMMO = "@notify#reload#ammo@";

// Obstacles.

/// ID, TYPEID, TYPEID_STR.
inline constexpr Name NOTIFY_OBSTACLE_CLEAR_START = "@notify#obstacle#clear#start@";
/// ID, TYPEID, TYPEID_STR, REMAINTIME.
inline constexpr Name NOTIFY_OBSTACLE_CLEARING = "@notify#obstacle#clearing@";
/// ID, LOOTRESOURCEAMOUNT (the gems found).
inline constexpr Name NOTIFY_OBSTACLE_CLEAR_COMPLETED = "@notify#obstacle#clear#completed@";

// Training and research.

/// ID, CHARACTER_TYPE, CHARACTER_NAME, REMAINTIME (of the first unit), REMAINTIME_TOTAL (of the queue). A queue begins
/// once, and starts for every unit.
inline constexpr Name NOTIFY_CHARACTER_TRAINING_BEGIN = "@notify#character#training#begin@";
inline constexpr Name NOTIFY_CHARACTER_TRAINING_START = "@notify#character#training#start@";
inline constexpr Name NOTIFY_CHARACTER_TRAINING = "@notify#character#training@";
/// ID, the unit, CHARACTER_LEVEL, CHARACTER_AMOUNT.
inline constexpr Name NOTIFY_CHARACTER_TRAINING_COMPLETED = "@notify#character#training#completed@";
/// ID, the unit that finds no room.
inline constexpr Name NOTIFY_CHARACTER_TROOPHOUSING_FULL = "@notify#character#troophousing#full@";
/// ID.
inline constexpr Name NOTIFY_CHARACTER_TRAINING_END = "@notify#character#training#end";
inline constexpr Name NOTIFY_CHARACTER_TROOPHOUSING_FULLUP = "@notify#character#troophousing#fullup@";
inline constexpr Name NOTIFY_CHARACTER_TROOPHOUSING_VACATEUNIT = "@notify#character#troophousing#vacateunit@";
inline constexpr Name NOTIFY_CHARACTER_SPELLFORGE_FULLUP = "@notify#character#spellforge#fullup@";
/// ID, the unit, REMAINTIME.
inline constexpr Name NOTIFY_LABORATORY_RESEARCHING_START = "@notify#character#researching#start@";
inline constexpr Name NOTIFY_LABORATORY_RESEARCHING = "@notify#laboratory#researching@";
/// ID, the unit, CHARACTER_LEVEL (the new one).
inline constexpr Name NOTIFY_LABORATORY_RESEARCHING_COMPLETED = "@notify#laboratory#researching#completed@";

// Battles.

/// BATTLE_STARS.
inline constexpr Name NOTIFY_BATTLE_STARS = "@notify#battle#stars@";
/// BATTLE_DESTROYED_RATE (percent).
inline constexpr Name NOTIFY_BATTLE_DESTROYED_RATE = "@notify#battle#destroyed#rate@";
/// No parameters.
inline constexpr Name NOTIFY_BATTLELOG_ARRIVED = "@notify#battlelog#arrived@";

// Tasks, achievements and magic stones.

/// TASK_TYPE, TASK_ID, TASK_STATUS.
inline constexpr Name NOTIFY_TASK_ARRIVED = "@notify#task#arrived@";
/// TASK_TYPE, TASK_ID.
inline constexpr Name NOTIFY_TASK_ACCEPTED = "@notify#task#accepted@";
inline constexpr Name NOTIFY_TASK_COMPLETED = "@notify#task#completed@";
inline constexpr Name NOTIFY_TASK_CLAIMED = "@notify#task#cliamed@";
/// No parameters.
inline constexpr Name NOTIFY_ACHIEVEMENT_ARRIVED = "@notify#achievement#arrived@";
inline constexpr Name NOTIFY_ACHIEVEMENT_REACHED = "@notify#achievement#reached@";
/// MAGICSTONE_ID, MAGICSTONE_LEVEL, MAGICSTONE_AMOUNT (the change).
inline constexpr Name NOTIFY_MAGICSTONE_CHANGED = "@notify#magicstone#changed@";
/// RESULT_BOOL, MAGICSTONE_ID, MAGICSTONE_LEVEL, MAGICSTONE_AMOUNT.
inline constexpr Name NOTIFY_MAGICSTONE_MERGE_COMPLETED = "@notify#magicstone#merge#completed@";
/// ID, MAGICSTONE_ID, MAGICSTONE_LEVEL.
inline constexpr Name NOTIFY_MAGICSTONE_EMBED = "@notify#magicstone#embed@";
inline constexpr Name NOTIFY_MAGICSTONE_REMOVE = "@notify#magicstone#remove@";

// Chat, mail and leagues.

/// USERID, NICKNAME, CHAT_TYPE, CHAT_MSG, CHAT_TIME.
inline constexpr Name NOTIFY_CHAT_MSG = "@notify#chat#msg@";
/// CHAT_UNREAD_MSG.
inline constexpr Name NOTIFY_CHAT_UNREAD_MSG = "@notify#chat#unread#msg@";
/// No parameters.
inline constexpr Name NOTIFY_INBOX_ARRIVED = "@notify#inbox#arrived@";
inline constexpr Name NOTIFY_LEAGUEINFO_ARRIVED = "@notify#leagueinfo#arrived@";
/// TYPEID (the league, 1 or 2), REMAINTIME.
inline constexpr Name NOTIFY_LEAGUE_REMAINTIME = "@notify#league#remaintime@";

// Unions.

/// UNION_ID, UNION_FLAG, UNION_MEMBERTYPE, UNION_NAME.
inline constexpr Name NOTIFY_UNION_DATA = "@notify#union#data@";
/// RESULT_INT (the badge, counted from 1), NICKNAME (the union's name).
inline constexpr Name NOTIFY_FRESH_ICON = "@notify#fresh#icon@";
/// RESULT_INT.
inline constexpr Name NOTIFY_UNION_CREATE_RESULT = "@notify#union#create#result@";
inline constexpr Name NOTIFY_UNION_JOIN_RESULT = "@notify#union#join#result@";
/// RESULT_INT, UNION_RESSEARCH.
inline constexpr Name NOTIFY_UNION_SEARCH_RESULT = "@notify#union#search#result@";
/// RESULT_INT, UNION_RESMEMBERS as a `kro::ResUnionMembers`.
inline constexpr Name NOTIFY_UNION_MEMBERS_ARRIVED = "@notify#union#members#arrived@";
/// RESULT_INT, UNION_RESMEMBERS as a `kro::ResUnionMemberStatus`.
inline constexpr Name NOTIFY_UNION_ENEMY_STATUS = "@notify#union#enemy#status@";
/// RESULT_INT, MESSAGE_DETAIL.
inline constexpr Name NOTIFY_UNION_ATTACK_RESULT = "@notify#union#attack#result@";
/// USERID, REMAINTIME.
inline constexpr Name NOTIFY_UNION_PRE_ATTACK_REMAINTIME = "@notify#union#pre#attack#remaintime@";
/// USERID, REMAINTIME, UNION_REFRESH_REMAIN.
inline constexpr Name NOTIFY_UNION_ATTACK_REMAINTIME = "@notify#union#attack#remaintime@";
/// UNION_WAR_STATE.
inline constexpr Name NOTIFY_UNION_ATTACK_DURING = "@notify#union#attack#during@";
/// No parameters.
inline constexpr Name NOTIFY_UNION_BE_REMOVED = "@notify#union#be#remove@";

// Parameter keys.

// Times are in seconds, and levels count from 0.
inline constexpr Key<int> PARAMETER_RESULT_INT = "@parameter#result#int@";
inline constexpr Key<int> PARAMETER_EXP = "@parameter#userinfo#exp@";
inline constexpr Key<int> PARAMETER_TROPHY = "@parameter#userinfo#trophy@";
inline constexpr Key<int> PARAMETER_LEVEL = "@parameter#userinfo#level@";
inline constexpr Key<int> PARAMETER_SHIELDEXPIRE = "@parameter#userinfo#shieldexpire@";
inline constexpr Key<int> PARAMETER_RESOURCE_GOLD = "@parameter#userinfo#resource#gold@";
inline constexpr Key<int> PARAMETER_RESOURCE_ELIXIR = "@parameter#userinfo#resource#elixir@";
inline constexpr Key<int> PARAMETER_RESOURCE_DARKELIXIR = "@parameter#userinfo#resource#darkelixir@";
inline constexpr Key<int> PARAMETER_RESOURCE_GEM = "@parameter#userinfo#resource#gem@";
inline constexpr Key<int> PARAMETER_ID = "@parameter#id@";
inline constexpr Key<int> PARAMETER_TYPEID = "@parameter#typeid@";
inline constexpr Key<int> PARAMETER_REMAINTIME = "@parameter#remaintime@";
inline constexpr Key<int> PARAMETER_AMOUNT = "@parameter#amount@";
inline constexpr Key<int> PARAMETER_MESSAGE_TYPE = "@parameter#message#type@";
inline constexpr Key<int> PARAMETER_MESSAGE_RETCODE = "@parameter#message#retcode@";
inline constexpr Key<int> PARAMETER_REMAINTIME_TOTAL = "@parameter#remaintime#total@";
inline constexpr Key<int> PARAMETER_RESOURCE_AMOUNT = "@parameter#resource#amount@";
inline constexpr Key<int> PARAMETER_EXPERIENCE_AMOUNT = "@parameter#experience#amount@";
inline constexpr Key<int> PARAMETER_TROPHY_AMOUNT = "@parameter#trophy#amount@";
inline constexpr Key<int> PARAMETER_CHARACTER_TYPEID = "@parameter#character#typeid@";
inline constexpr Key<int> PARAMETER_CHARACTER_LEVEL = "@parameter#character#level@";
inline constexpr Key<int> PARAMETER_CHARACTER_AMOUNT = "@parameter#character#amount@";
inline constexpr Key<int> PARAMETER_WORKER_IDLE = "@parameter#worker#idle@";
inline constexpr Key<int> PARAMETER_WORKER_TOTAL = "@parameter#worker#total@";
inline constexpr Key<int> PARAMETER_BATTLE_STARS = "@parameter#battle#stars@";
inline constexpr Key<int> PARAMETER_BATTLE_DESTROYED_RATE = "@parameter#battle#destroyed#rate@";
inline constexpr Key<int> PARAMETER_RESOURCE_CHANGED = "@parameter#resource#changed@";
inline constexpr Key<int> PARAMETER_BATTLE_ID = "@parameter#battle#battleid@";
inline constexpr Key<int> PARAMETER_CHAT_UNREAD_MSG = "@parameter#chat#unread#msg@";
inline constexpr Key<int> PARAMETER_CHAT_TYPE = "@parameter#chat#type@";
inline constexpr Key<int> PARAMETER_LOOTRESOURCEAMOUNT = "@parameter#loot#resource#amount@";
inline constexpr Key<int> PARAMETER_TASK_ID = "@parameter#task#id@";
inline constexpr Key<int> PARAMETER_MAGICSTONE_ID = "@parameter#magicstone#id@";
inline constexpr Key<int> PARAMETER_MAGICSTONE_LEVEL = "@parameter#magicstone#level@";
inline constexpr Key<int> PARAMETER_MAGICSTONE_AMOUNT = "@parameter#magicstone#amount@";
inline constexpr Key<int> PARAMETER_UNION_FLAG = "@parameter#union#flag@";
inline constexpr Key<int> PARAMETER_UNION_MEMBERTYPE = "@parameter#union#membertype@";
inline constexpr Key<int> PARAMETER_CURRENT_AMMO = "@parameter#current#ammo@";
inline constexpr Key<int> PARAMETER_UNION_REFRESH_REMAIN = "@parameter#union#refresh#remain@";

inline constexpr Key<bool> PARAMETER_RESULT_BOOL = "@parameter#result#bool@";
inline constexpr Key<bool> PARAMETER_ISNESTEDINUSERDATA = "@parameter#userinfo#isnesteduserdata@";
inline constexpr Key<bool> PARAMETER_RESOURCE_FULL = "@parameter#resource#full@";
inline constexpr Key<bool> PARAMETER_ISDEFENSE = "@parameter#isdefense@";
inline constexpr Key<bool> PARAMETER_UNION_WAR_STATE = "@parameter#union#war#state@";

inline constexpr Key<std::string> PARAMETER_USERID = "@parameter#userinfo#userid@";
inline constexpr Key<std::string> PARAMETER_NICKNAME = "@parameter#userinfo#nickname@";
inline constexpr Key<std::string> PARAMETER_TYPEID_STR = "@parameter#typeid#str@";
inline constexpr Key<std::string> PARAMETER_MESSAGE_DETAIL = "@parameter#message#detail@";
inline constexpr Key<std::string> PARAMETER_CHARACTER_NAME = "@parameter#character#name@";
inline constexpr Key<std::string> PARAMETER_DETAILINFO = "@parameter#detailinfo@";
inline constexpr Key<std::string> PARAMETER_CHAT_MSG = "@parameter#chat#msg@";
inline constexpr Key<std::string> PARAMETER_UNION_ID = "@parameter#union#id@";
inline constexpr Key<std::string> PARAMETER_UNION_NAME = "@parameter#union#name@";
inline constexpr Key<std::string> PARAMETER_UNION_ENEMY_ID = "@parameter#union#enemy#id@";

/// In percent.
inline constexpr Key<float> PARAMETER_CURRENT_HP = "@parameter#current#hp@";

inline constexpr Key<long> PARAMETER_CHAT_TIME = "@parameter#chat#time@";

inline constexpr Key<Data::Point> PARAMETER_POSITION = "@parameter#position@";

inline constexpr Key<Data::BuildingStatus> PARAMETER_STATUS = "@parameter#status@";

inline constexpr Key<Model::BuildingStatus> PARAMETER_MODELSTATUS = "@parameter#modelstatus@";

inline constexpr Key<Model::ResourceType> PARAMETER_RESOURCE_TYPE = "@parameter#resource#type@";

inline constexpr Key<Model::CharacterType> PARAMETER_CHARACTER_TYPE = "@parameter#character#type@";

inline constexpr Key<Data::TaskType> PARAMETER_TASK_TYPE = "@parameter#task#type@";

inline constexpr Key<Data::TaskStatus> PARAMETER_TASK_STATUS = "@parameter#task#status@";

inline constexpr Key<kro::ResSearchUnion> PARAMETER_UNION_RESSEARCH = "@parameter#union#ressearch@";

/// Its type depends on the event.
inline constexpr Name PARAMETER_UNION_RESMEMBERS = "@parameter#union#resmembers@";

// Keys of the dynamic configuration that the web login delivers. Every value is an `int`.

}  // namespace kro::Game::Model::Data
