#pragma once

#include <string>

/// The names of the model's events and of their parameters. Each event lists its parameters without the `PARAMETER_`
/// prefix; "the unit" stands for CHARACTER_TYPEID (the server's id), CHARACTER_TYPE and CHARACTER_NAME. ID is the
/// object id of a building or obstacle. `Facade/EventRoutes.cpp` says how each event reaches the scene.
///
/// Names are compared by value, and the irregular spellings are meant.
namespace kro::Game::Model::Data {

/// RESULT_BOOL: whether the game server answered.
inline const std::string NETWORK_ONCONNECT = "@network#onconnect#result@";
/// MESSAGE_TYPE (the reply's frame type), MESSAGE_RETCODE, MESSAGE_DETAIL.
inline const std::string NETWORK_MESSAGE_ERROR = "@network#message#error@";
/// RESULT_INT, DETAILINFO.
inline const std::string NETWORK_CLOSE = "@network#message#close@";
/// No parameters.
inline const std::string NETWORK_SPEED_LOW = "@network#speed#low@";

// Loading a village. These never reach the scene.

/// RESULT_INT.
inline const std::string NOTIFY_LOGIN_COMPLETED = "@notify#login#completed@";
/// USERID, NICKNAME, EXP, TROPHY, LEVEL, SHIELDEXPIRE, RESOURCE_GOLD, RESOURCE_ELIXIR, RESOURCE_DARKELIXIR,
/// RESOURCE_GEM, ISNESTEDINUSERDATA.
inline const std::string NOTIFY_USERINFO = "@notify#userinfo#arrived@";
/// USERID, ID, TYPEID, TYPEID_STR, LEVEL, POSITION, STATUS, CURRENT_HP, CURRENT_AMMO.
inline const std::string NOTIFY_BUILDINGINFO = "@notify#buildinginfo#arrived@";
/// USERID, ID, TYPEID, TYPEID_STR, POSITION, LOOTRESOURCEAMOUNT.
inline const std::string NOTIFY_OBSTACLEINFO = "@notify#obstacleinfo#arrived@";
/// USERID, the unit, LEVEL, AMOUNT.
inline const std::string NOTIFY_TROOPINFO = "@notify#troopinfo#arrived@";
/// USERID. The end of the troops is the end of the village.
inline const std::string NOTIFY_BUILDINGINFO_END = "@notify$buildinginfo#end@";
inline const std::string NOTIFY_WEAPONLEVEL_END = "@notify#weaponlevel#end@";
inline const std::string NOTIFY_TROOPINFO_END = "@notify#troopinfo#end@";

// The player.

/// USERID, RESOURCE_TYPE, RESOURCE_AMOUNT (the new total), RESOURCE_CHANGED, ISDEFENSE.
inline const std::string NOTIFY_RESOURCE_CHANGED = "@notify#resource#changed@";
/// USERID, RESOURCE_TYPE, RESOURCE_AMOUNT (the capacity).
inline const std::string NOTIFY_RESOURCE_CAPACITY = "@notify#resource#capacity@";
/// USERID, RESOURCE_TYPE, RESOURCE_AMOUNT (the new total), RESOURCE_CHANGED.
inline const std::string NOTIFY_PRESENT_RESOURCES = "@notify#present#resources@";
/// The unit, CHARACTER_LEVEL, CHARACTER_AMOUNT.
inline const std::string NOTIFY_PRESENT_CHARACTERS = "@notify#present#character@";
/// USERID, EXPERIENCE_AMOUNT (the new total).
inline const std::string NOTIFY_EXPERIENCE_CHANGED = "@notify#experience#changed@";
/// USERID, TROPHY_AMOUNT (the new total).
inline const std::string NOTIFY_TROPHY_CHANGED = "@notify#tropyhy#changed@";
/// USERID, REMAINTIME.
inline const std::string NOTIFY_SHIELD_REMAINTIME = "@notify#shield#remaintime@";
/// WORKER_IDLE, WORKER_TOTAL.
inline const std::string NOTIFY_WORKER_CHANGED = "@notify#worker#changed@";
/// RESULT_INT, NICKNAME.
inline const std::string NOTIFY_SETUSERNICK_RESULT = "@notify#setusernick#result@";
/// RESULT_INT.
inline const std::string NOTIFY_REFCODE_RESULT = "@notify#refcode#result@";
/// No parameters.
inline const std::string NOTIFY_GEM_MILEAGE_CHANGE = "@notify#gem#mileage#change@";

// Buildings.

/// ID, REMAINTIME, STATUS and MODELSTATUS (the new status).
inline const std::string NOTIFY_BUILDING_UPGRADE_START = "@notify#building#upgrade#start@";
/// ID, TYPEID, TYPEID_STR, LEVEL (the new one).
inline const std::string NOTIFY_BUILDING_UPGRADE_COMPLETED = "@notify#building#upgrade#completed@";
/// ID, STATUS and MODELSTATUS (the status before).
inline const std::string NOTIFY_BUILDING_CANCELED = "@notify#building#cacneled@";
/// ID, POSITION.
inline const std::string NOTIFY_BUILDING_MOVED = "@notify#building#moved@";
/// ID, REMAINTIME.
inline const std::string NOTIFY_BUILDING_UPGRADING = "@notify#building#upgrading@";
inline const std::string NOTIFY_BOOST_START = "@notify#boost#start@";
inline const std::string NOTIFY_BOOST_REMAINTIME = "@notify#boost#remaintime@";
/// ID, CURRENT_HP.
inline const std::string NOTIFY_BUILDING_INITIAL_HP = "@notify#building#initial#hp@";
inline const std::string NOTIFY_BUILDING_RECOVER_HP = "@notify#building#recover#hp@";
/// ID.
inline const std::string NOTIFY_BOOST_COMPLETED = "@notify#boost#completed@";
inline const std::string NOTIFY_BUILDING_RECOVER_HP_COMPLETED = "@notify#building#recover#hp#completed@";
/// ID, RESOURCE_TYPE, RESOURCE_AMOUNT (what the building now holds).
inline const std::string NOTIFY_BUILDING_RESOURCE_PRODUCE = "@notify#building#resource#produce@";
inline const std::string NOTIFY_BUILDING_STORAGE_CHANGED = "@notify#building#storage#changed@";
/// ID, RESOURCE_TYPE, RESOURCE_AMOUNT, RESOURCE_FULL (whether the storages are full too).
inline const std::string NOTIFY_BUILDING_RESOURCE_FULL = "@notify#building#resource#full@";
/// ID, RESOURCE_TYPE, RESOURCE_AMOUNT (what was taken).
inline const std::string NOTIFY_BUILDING_RESOURCE_COLLECTED = "@notify#building#resource#collected@";
/// ID, RESOURCE_TYPE.
inline const std::string NOTIFY_BUILDING_RESOURCE_ICON = "@notify#building#resource#icon@";
/// ID, TYPEID, TYPEID_STR.
inline const std::string NOTIFY_TRAP_REPAIR_COMPLETED = "@notify#trap#repair#completed@";
/// ID, AMOUNT (the new ammunition).
inline const std::string NOTIFY_RELOAD_AMMO = "@notify#reload#ammo@";

// Obstacles.

/// ID, TYPEID, TYPEID_STR.
inline const std::string NOTIFY_OBSTACLE_CLEAR_START = "@notify#obstacle#clear#start@";
/// ID, TYPEID, TYPEID_STR, REMAINTIME.
inline const std::string NOTIFY_OBSTACLE_CLEARING = "@notify#obstacle#clearing@";
/// ID, LOOTRESOURCEAMOUNT (the gems found).
inline const std::string NOTIFY_OBSTACLE_CLEAR_COMPLETED = "@notify#obstacle#clear#completed@";

// Training and research.

/// ID, CHARACTER_TYPE, CHARACTER_NAME, REMAINTIME (of the first unit), REMAINTIME_TOTAL (of the queue). A queue begins
/// once, and starts for every unit.
inline const std::string NOTIFY_CHARACTER_TRAINING_BEGIN = "@notify#character#training#begin@";
inline const std::string NOTIFY_CHARACTER_TRAINING_START = "@notify#character#training#start@";
inline const std::string NOTIFY_CHARACTER_TRAINING = "@notify#character#training@";
/// ID, the unit, CHARACTER_LEVEL, CHARACTER_AMOUNT.
inline const std::string NOTIFY_CHARACTER_TRAINING_COMPLETED = "@notify#character#training#completed@";
/// ID, the unit that finds no room.
inline const std::string NOTIFY_CHARACTER_TROOPHOUSING_FULL = "@notify#character#troophousing#full@";
/// ID.
inline const std::string NOTIFY_CHARACTER_TRAINING_END = "@notify#character#training#end";
inline const std::string NOTIFY_CHARACTER_TROOPHOUSING_FULLUP = "@notify#character#troophousing#fullup@";
inline const std::string NOTIFY_CHARACTER_TROOPHOUSING_VACATEUNIT = "@notify#character#troophousing#vacateunit@";
inline const std::string NOTIFY_CHARACTER_SPELLFORGE_FULLUP = "@notify#character#spellforge#fullup@";
/// ID, the unit, REMAINTIME.
inline const std::string NOTIFY_LABORATORY_RESEARCHING_START = "@notify#character#researching#start@";
inline const std::string NOTIFY_LABORATORY_RESEARCHING = "@notify#laboratory#researching@";
/// ID, the unit, CHARACTER_LEVEL (the new one).
inline const std::string NOTIFY_LABORATORY_RESEARCHING_COMPLETED = "@notify#laboratory#researching#completed@";

// Battles.

/// BATTLE_STARS.
inline const std::string NOTIFY_BATTLE_STARS = "@notify#battle#stars@";
/// BATTLE_DESTROYED_RATE (percent).
inline const std::string NOTIFY_BATTLE_DESTROYED_RATE = "@notify#battle#destroyed#rate@";
/// No parameters.
inline const std::string NOTIFY_BATTLELOG_ARRIVED = "@notify#battlelog#arrived@";

// Tasks, achievements and magic stones.

/// TASK_TYPE, TASK_ID, TASK_STATUS.
inline const std::string NOTIFY_TASK_ARRIVED = "@notify#task#arrived@";
/// TASK_TYPE, TASK_ID.
inline const std::string NOTIFY_TASK_ACCEPTED = "@notify#task#accepted@";
inline const std::string NOTIFY_TASK_COMPLETED = "@notify#task#completed@";
inline const std::string NOTIFY_TASK_CLAIMED = "@notify#task#cliamed@";
/// No parameters.
inline const std::string NOTIFY_ACHIEVEMENT_ARRIVED = "@notify#achievement#arrived@";
inline const std::string NOTIFY_ACHIEVEMENT_REACHED = "@notify#achievement#reached@";
/// MAGICSTONE_ID, MAGICSTONE_LEVEL, MAGICSTONE_AMOUNT (the change).
inline const std::string NOTIFY_MAGICSTONE_CHANGED = "@notify#magicstone#changed@";
/// RESULT_BOOL, MAGICSTONE_ID, MAGICSTONE_LEVEL, MAGICSTONE_AMOUNT.
inline const std::string NOTIFY_MAGICSTONE_MERGE_COMPLETED = "@notify#magicstone#merge#completed@";
/// ID, MAGICSTONE_ID, MAGICSTONE_LEVEL.
inline const std::string NOTIFY_MAGICSTONE_EMBED = "@notify#magicstone#embed@";
inline const std::string NOTIFY_MAGICSTONE_REMOVE = "@notify#magicstone#remove@";

// Chat, mail and leagues.

/// USERID, NICKNAME, CHAT_TYPE, CHAT_MSG, CHAT_TIME.
inline const std::string NOTIFY_CHAT_MSG = "@notify#chat#msg@";
/// CHAT_UNREAD_MSG.
inline const std::string NOTIFY_CHAT_UNREAD_MSG = "@notify#chat#unread#msg@";
/// No parameters.
inline const std::string NOTIFY_INBOX_ARRIVED = "@notify#inbox#arrived@";
inline const std::string NOTIFY_LEAGUEINFO_ARRIVED = "@notify#leagueinfo#arrived@";
/// TYPEID (the league, 1 or 2), REMAINTIME.
inline const std::string NOTIFY_LEAGUE_REMAINTIME = "@notify#league#remaintime@";

// Unions.

/// UNION_ID, UNION_FLAG, UNION_MEMBERTYPE, UNION_NAME.
inline const std::string NOTIFY_UNION_DATA = "@notify#union#data@";
/// RESULT_INT (the badge, counted from 1), NICKNAME (the union's name).
inline const std::string NOTIFY_FRESH_ICON = "@notify#fresh#icon@";
/// RESULT_INT.
inline const std::string NOTIFY_UNION_CREATE_RESULT = "@notify#union#create#result@";
inline const std::string NOTIFY_UNION_JOIN_RESULT = "@notify#union#join#result@";
/// RESULT_INT, UNION_RESSEARCH.
inline const std::string NOTIFY_UNION_SEARCH_RESULT = "@notify#union#search#result@";
/// RESULT_INT, UNION_RESMEMBERS as a `kro::ResUnionMembers`.
inline const std::string NOTIFY_UNION_MEMBERS_ARRIVED = "@notify#union#members#arrived@";
/// RESULT_INT, UNION_RESMEMBERS as a `kro::ResUnionMemberStatus`.
inline const std::string NOTIFY_UNION_ENEMY_STATUS = "@notify#union#enemy#status@";
/// RESULT_INT, MESSAGE_DETAIL.
inline const std::string NOTIFY_UNION_ATTACK_RESULT = "@notify#union#attack#result@";
/// USERID, REMAINTIME.
inline const std::string NOTIFY_UNION_PRE_ATTACK_REMAINTIME = "@notify#union#pre#attack#remaintime@";
/// USERID, REMAINTIME, UNION_REFRESH_REMAIN.
inline const std::string NOTIFY_UNION_ATTACK_REMAINTIME = "@notify#union#attack#remaintime@";
/// UNION_WAR_STATE.
inline const std::string NOTIFY_UNION_ATTACK_DURING = "@notify#union#attack#during@";
/// No parameters.
inline const std::string NOTIFY_UNION_BE_REMOVED = "@notify#union#be#remove@";

// Parameter keys, by the exact type of their value.

/// `int`. Times are in seconds, and levels count from 0.
inline const std::string PARAMETER_RESULT_INT = "@parameter#result#int@";
inline const std::string PARAMETER_EXP = "@parameter#userinfo#exp@";
inline const std::string PARAMETER_TROPHY = "@parameter#userinfo#trophy@";
inline const std::string PARAMETER_LEVEL = "@parameter#userinfo#level@";
inline const std::string PARAMETER_SHIELDEXPIRE = "@parameter#userinfo#shieldexpire@";
inline const std::string PARAMETER_RESOURCE_GOLD = "@parameter#userinfo#resource#gold@";
inline const std::string PARAMETER_RESOURCE_ELIXIR = "@parameter#userinfo#resource#elixir@";
inline const std::string PARAMETER_RESOURCE_DARKELIXIR = "@parameter#userinfo#resource#darkelixir@";
inline const std::string PARAMETER_RESOURCE_GEM = "@parameter#userinfo#resource#gem@";
inline const std::string PARAMETER_ID = "@parameter#id@";
inline const std::string PARAMETER_TYPEID = "@parameter#typeid@";
inline const std::string PARAMETER_REMAINTIME = "@parameter#remaintime@";
inline const std::string PARAMETER_AMOUNT = "@parameter#amount@";
inline const std::string PARAMETER_MESSAGE_TYPE = "@parameter#message#type@";
inline const std::string PARAMETER_MESSAGE_RETCODE = "@parameter#message#retcode@";
inline const std::string PARAMETER_REMAINTIME_TOTAL = "@parameter#remaintime#total@";
inline const std::string PARAMETER_RESOURCE_AMOUNT = "@parameter#resource#amount@";
inline const std::string PARAMETER_EXPERIENCE_AMOUNT = "@parameter#experience#amount@";
inline const std::string PARAMETER_TROPHY_AMOUNT = "@parameter#trophy#amount@";
inline const std::string PARAMETER_CHARACTER_TYPEID = "@parameter#character#typeid@";
inline const std::string PARAMETER_CHARACTER_LEVEL = "@parameter#character#level@";
inline const std::string PARAMETER_CHARACTER_AMOUNT = "@parameter#character#amount@";
inline const std::string PARAMETER_WORKER_IDLE = "@parameter#worker#idle@";
inline const std::string PARAMETER_WORKER_TOTAL = "@parameter#worker#total@";
inline const std::string PARAMETER_BATTLE_STARS = "@parameter#battle#stars@";
inline const std::string PARAMETER_BATTLE_DESTROYED_RATE = "@parameter#battle#destroyed#rate@";
inline const std::string PARAMETER_RESOURCE_CHANGED = "@parameter#resource#changed@";
inline const std::string PARAMETER_BATTLE_ID = "@parameter#battle#battleid@";
inline const std::string PARAMETER_CHAT_UNREAD_MSG = "@parameter#chat#unread#msg@";
inline const std::string PARAMETER_CHAT_TYPE = "@parameter#chat#type@";
inline const std::string PARAMETER_LOOTRESOURCEAMOUNT = "@parameter#loot#resource#amount@";
inline const std::string PARAMETER_TASK_ID = "@parameter#task#id@";
inline const std::string PARAMETER_MAGICSTONE_ID = "@parameter#magicstone#id@";
inline const std::string PARAMETER_MAGICSTONE_LEVEL = "@parameter#magicstone#level@";
inline const std::string PARAMETER_MAGICSTONE_AMOUNT = "@parameter#magicstone#amount@";
inline const std::string PARAMETER_UNION_FLAG = "@parameter#union#flag@";
inline const std::string PARAMETER_UNION_MEMBERTYPE = "@parameter#union#membertype@";
inline const std::string PARAMETER_CURRENT_AMMO = "@parameter#current#ammo@";
inline const std::string PARAMETER_UNION_REFRESH_REMAIN = "@parameter#union#refresh#remain@";
/// `bool`
inline const std::string PARAMETER_RESULT_BOOL = "@parameter#result#bool@";
inline const std::string PARAMETER_ISNESTEDINUSERDATA = "@parameter#userinfo#isnesteduserdata@";
inline const std::string PARAMETER_RESOURCE_FULL = "@parameter#resource#full@";
inline const std::string PARAMETER_ISDEFENSE = "@parameter#isdefense@";
inline const std::string PARAMETER_UNION_WAR_STATE = "@parameter#union#war#state@";
/// `std::string`
inline const std::string PARAMETER_USERID = "@parameter#userinfo#userid@";
inline const std::string PARAMETER_NICKNAME = "@parameter#userinfo#nickname@";
inline const std::string PARAMETER_TYPEID_STR = "@parameter#typeid#str@";
inline const std::string PARAMETER_MESSAGE_DETAIL = "@parameter#message#detail@";
inline const std::string PARAMETER_CHARACTER_NAME = "@parameter#character#name@";
inline const std::string PARAMETER_DETAILINFO = "@parameter#detailinfo@";
inline const std::string PARAMETER_CHAT_MSG = "@parameter#chat#msg@";
inline const std::string PARAMETER_UNION_ID = "@parameter#union#id@";
inline const std::string PARAMETER_UNION_NAME = "@parameter#union#name@";
inline const std::string PARAMETER_UNION_ENEMY_ID = "@parameter#union#enemy#id@";
/// `float`, in percent
inline const std::string PARAMETER_CURRENT_HP = "@parameter#current#hp@";
/// `long`
inline const std::string PARAMETER_CHAT_TIME = "@parameter#chat#time@";
/// `Data::Point`
inline const std::string PARAMETER_POSITION = "@parameter#position@";
/// `Data::BuildingStatus`
inline const std::string PARAMETER_STATUS = "@parameter#status@";
/// `Model::BuildingStatus`
inline const std::string PARAMETER_MODELSTATUS = "@parameter#modelstatus@";
/// `Model::ResourceType`
inline const std::string PARAMETER_RESOURCE_TYPE = "@parameter#resource#type@";
/// `Model::CharacterType`
inline const std::string PARAMETER_CHARACTER_TYPE = "@parameter#character#type@";
/// `Data::TaskType`
inline const std::string PARAMETER_TASK_TYPE = "@parameter#task#type@";
/// `Data::TaskStatus`
inline const std::string PARAMETER_TASK_STATUS = "@parameter#task#status@";
/// `kro::ResSearchUnion`
inline const std::string PARAMETER_UNION_RESSEARCH = "@parameter#union#ressearch@";
/// `kro::ResUnionMembers` or `kro::ResUnionMemberStatus`, as the event says
inline const std::string PARAMETER_UNION_RESMEMBERS = "@parameter#union#resmembers@";

// Keys of the dynamic configuration that the web login delivers. Every value is an `int`.

inline const std::string DYNC_CFG_RESOURCE_PRODUCT_BOOST_MINS = "ResourceProductionBoostMins";
inline const std::string DYNC_CFG_BARRACKS_BOOST_MINS = "BarracksBoostMins";
inline const std::string DYNC_CFG_SPELLFACTORY_BOOST_MINS = "SpellFactoryBoostMins";
inline const std::string DYNC_CFG_RESOURCE_PRODUCT_BOOST_MULTIPLIER = "ResourceProductionBoostMultiplier";
inline const std::string DYNC_CFG_BARRACKS_BOOST_MULTIPLIER = "BarracksBoostMultiplier";
inline const std::string DYNC_CFG_SPELLFACTORY_BOOST_MULTIPLIER = "SpellFactoryBoostMultiplier";
inline const std::string DYNC_CFG_RESOURCE_PRODUCT_BOOST_COST = "ResourceProductionBoostCost";
inline const std::string DYNC_CFG_BARRACKS_BOOST_COST = "BarracksBoostCost";
inline const std::string DYNC_CFG_SPELLFACTORY_BOOST_COST = "SpellFactoryBoostCost";
inline const std::string DYNC_CFG_NEWUSER_STAT_POINT = "NewUserStatPoint";

}  // namespace kro::Game::Model::Data
