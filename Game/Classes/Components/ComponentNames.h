/*
 * Defines the names and keys through which components reach each other without including each
 * other's headers. A component registers a handler under a Name, or a field under a Key; others
 * send the message or read the property through the entity. A Key also carries the type of its
 * value, so the writing and the reading side agree on it. Since the text is the identity, two
 * constants with equal texts are one and the same name, and changing a text matters wherever it is
 * also written out, as in configuration data.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Base/Geometry.h"
#include "KroFramework/Core/Name.h"
#include "Model/Config/ModelTypes.h"

namespace engine {
// Forward declarations are enough for this class and the three below, because they appear here
// only behind pointers. Code that follows such a pointer needs the full header.
class Sprite;
}

namespace kro::Core {
class Entity;
}

namespace kro::Game::Map {
class BuildingInfo;
class EntityInfo;
}  // namespace kro::Game::Map

namespace kro::Game::Model {

/// What a unit is doing, which picks its animation.
enum class CharacterStatus { Invalid, Walking, Attacking, Attacking2, Idle, Celebrate = 7, Building, Building2 };

}  // namespace kro::Game::Model

/// The vocabulary in which the components of an entity talk to each other. Each message lists its parameters without
/// the `PARAMETER_` prefix.
///
/// Names are compared by value, and the irregular spellings are meant: the texts of the status and recovering
/// properties read as if swapped, and the defence's preparation notice shares its text with the worker's move request.
namespace kro::Game::Components {

using WeakEntity = std::weak_ptr<Core::Entity>;
using BuildingInfos = std::vector<std::shared_ptr<Map::BuildingInfo>>;
using StoredResources = std::map<Model::ResourceType, int>;

// Requests ask a component to act.

/// EFFECT_TYPE, optional EFFECT_SELF.
inline constexpr Name REQUEST_OBJECT_PLAY_EFFECT = "@game#request#object#play#effect@";
/// EFFECT_NAME.
inline constexpr Name REQUEST_PLAY_EFFECT_BY_NAME = "@game#request#play#effect#by#name@";
/// EFFECT_TYPE, SOURCE.
inline constexpr Name REQUEST_PLAY_EFFECT_CAUSED_BY_OTHER = "@game#request#play#effect#caused#by#other@";
/// EFFECT_NAME, optional EFFECT_PLAY_ONCE.
inline constexpr Name REQUEST_PLAY_EFFECT_FOLLOWED = "@game#request#play#effect#followed@";
/// PATH, SPEED, COMPLETION, TARGET.
inline constexpr Name REQUEST_PATHMOVEABLE_START_PATH = "@game#request#pathmoveable#start#path@";
/// TARGET, TURNOFFSET_TIME.
inline constexpr Name REQUEST_ENTITY_BEGIN_ATTACK = "@game#request#entity#begin#attack@";
/// TARGET, NOREALDAMAGE, SECONDARYTARGET.
inline constexpr Name REQUEST_ENTITY_PERFORM_ATTACK = "@game#request#entity#perform#attack@";
/// TARGET, SOURCE, HIT_VALUE, POSITION; to the damage batcher only TARGET, HIT_VALUE.
inline constexpr Name REQUEST_ENTITY_MAKE_DAMAGE = "@game#request#entity#make#damage@";
/// SOURCE, TARGET, HIT_VALUE, POSITION, SECONDARYTARGET.
inline constexpr Name REQUEST_BULLET_FIRE = "@game#request#bullet#fire@";
/// TARGET or POSITION, optional SOURCE_POSITION.
inline constexpr Name REQUEST_ENTITY_CALC_DIRECTION = "@game#request#entity#calc#direction@";
/// POSITION, SPEED, COMPLETION.
inline constexpr Name REQUEST_MOVEABLE_SET_DESTINATION = "@request#moveable#set#destination@";
/// TARGET, FIRST_DISPATCH, WORKER_GOHOME, NEED_FIND_PATH.
inline constexpr Name REQUEST_WORKER_MOVE_TO_BUILDING = "@game#request#worker#move#to#building@";

// These have no parameters.

inline constexpr Name REQUEST_JUMPABLE_JUMP = "@game#request#jumpable#jump@";
inline constexpr Name REQUEST_ATTACKER_SELECT_TARGET = "@game#request#select#target@";
// The doubled # belongs to the text and counts in comparisons.
inline constexpr Name REQUEST_MOVEABLE_STOP_MOVING = "@request##moveable#stop#moving@";
inline constexpr Name REQUEST_ENTITY_INITIAL_PLACE = "@game#request#entity#initial#place@";
inline constexpr Name REQUEST_ENTITY_CAN_FINISH_PLACE = "@game#request#entity#can#finish#place@";

// Notifications say what has happened.

/// SOURCE.
inline constexpr Name NOTIFICATION_BUILDING_STATUS_CHANGED = "@notification#building#status#changed@";
inline constexpr Name NOTIFICATION_ENTITY_SELECTED_AS_TARGET = "@game#notification#entity#selected#as#target@";
inline constexpr Name NOTIFICATION_ENTITY_DESELECTED_AS_TARGET = "@game#notification#entity#deselected#as#target@";
inline constexpr Name NOTIFICATION_ENTITY_DIE = "@game#notification#entity#die@";
/// FIRST_DISPATCH.
inline constexpr Name NOTIFICATION_BARREL_ROUND_CHANGED = "@notification#barrel#round#changed@";
// Texts starting with @notification and with @game#notification stand side by side in this list,
// so the prefix cannot be worked out from the constant's name.
inline constexpr Name NOTIFICATION_CHARACTER_CHANGE_SIZE = "@notification#character#change#size@";
/// POSITION.
inline constexpr Name NOTIFICATION_MOVEABLE_WILL_MOVE_TO_POSITION = "@notification#moveable#will#move#to#direction@";
/// TARGET.
inline constexpr Name NOTIFICATION_BUILDING_RELOCATED = "@game#notification#building#relocated@";
/// TARGET, NEED_FIND_PATH, NOREALDAMAGE.
inline constexpr Name NOTIFICATION_ATTACKER_TARGET_SELECTED = "@game#notification#attacker#target#selected@";
/// HIT_VALUE (negative heals); SOURCE from WallBreaker.
inline constexpr Name NOTIFICATION_ENTITY_BEING_ATTACKED = "@game#notification#entity#being#attacked@";
/// HIT_VALUE.
inline constexpr Name NOTIFICATION_ENTITY_LIFE_CHANGED = "@game#notification#entity#life#changed@";
/// ENTITIES.
inline constexpr Name NOTIFICATION_ENTITY_BEGIN_MOVE = "@game#notification#entity#begin#move@";
inline constexpr Name NOTIFICATION_ENTITY_END_MOVE = "@game#notification#entity#end#move@";
/// IS_SUCCESSFUL.
inline constexpr Name NOTIFICATION_ENTITY_FINISH_PLACE = "@game#notification#entity#finish#place@";
/// WALL_GROUP.
inline constexpr Name NOTIFICATION_WALL_CONN_ROTATE_GROUP = "@game#notification#wall#conn#rotate#group@";
/// SOURCE, optional JUST_PLACE_INTO_TROOP_HOUSING.
inline constexpr Name NOTIFICATION_TROOP_HOUSING_ADD_WARRIOR = "@game#notification#troop#housing#add#warrior@";
/// optional SPEED (float, percent).
inline constexpr Name NOTIFICATION_ATTACKER_MAGIC_SPEED_UP = "@game#notification#attacker#magic#speed#up@";

// These have no parameters.

inline constexpr Name NOTIFICATION_CHARACTER_SUICIDE = "@notification#character#suicide@";
inline constexpr Name NOTIFICATION_MOVEABLE_FINISHED = "@notification#moveable#finished@";
// Barrel answers by turning to a random angle anywhere in the full circle, with no attack after
// the turn.
inline constexpr Name NOTIFICATION_RANDOM_ACTION_FIRED = "@notification#random#action#fired@";
inline constexpr Name NOTIFICATION_ATTACKER_STOP_ATTACK = "@game#notification#attacker#stop#attack@";
inline constexpr Name NOTIFICATION_ATTACKER_ATTACK_READY = "@game#notification#attacker#attack#ready@";
inline constexpr Name NOTIFICATION_ATTACKER_NO_MORE_TARGET = "@game#notification#attacker#no#more#target@";
inline constexpr Name NOTIFICATION_TRAPS_HIDE = "@game#notification#traps#hide@";
inline constexpr Name NOTIFICATION_TRAPS_APPEAR = "@game#notification#traps#appear@";
// Barrel answers by working out its resting direction again, facing away from the town hall,
// provided the building can work.
inline constexpr Name NOTIFICATION_BARREL_OFF_TOWNHALL = "@game#notification#barrel#off#townhall@";
inline constexpr Name NOTIFICATION_ENTITY_MAKESURE_UISHOW = "@game#notification#entity#makesure#uishow@";
inline constexpr Name NOTIFICATION_ENTITY_ERASE_UISHOW = "@game#notification#entity#erase#uishow@";
inline constexpr Name NOTIFICATION_WALL_INITIALIZE_DIRECTION = "@game#notification#wall#initialize#direction@";
inline constexpr Name NOTIFICATION_ENTITY_SELECTED = "@game#notification#entity#selected@";
inline constexpr Name NOTIFICATION_ENTITY_DESELECTED = "@game#notification#entity#deselected@";
inline constexpr Name NOTIFICATION_TIP_HIDE = "@game#notification#tip#hide@";
inline constexpr Name NOTIFICATION_TIP_SHOW = "@game#notification#tip#show@";
inline constexpr Name NOTIFICATION_TIP_FULL = "@game#notification#tip#full@";
// Upgradeable sends this after the new skin is on. Barrel then redraws itself with the ring of
// frames for the new level, so sending it earlier would draw on the old skin.
inline constexpr Name NOTIFICATION_ENTITY_LEVEL_CHANGED = "@game#notification#entity#level#changed@";
inline constexpr Name NOTIFICATION_TROOP_HOUSING_CELEBRATE = "@game#notification#troop#housing#celebrate@";
inline constexpr Name NOTIFICATION_HEALER_TARGET_LIFE_FULL = "@game#notification#healer#target#life#full@";
// A search for NOTIFICATION_ misses this constant and the four after it, which share this spelling
// of the prefix.
inline constexpr Name NOTIRICATION_CHARACTER_TASK_BUTTON_ACCEPT = "@game#notification#character#task#button#accept@";
inline constexpr Name NOTIRICATION_CHARACTER_TASK_BUTTON_COMPLETE =
    "@game#notification#character#task#button#complete@";
inline constexpr Name NOTIRICATION_CHARACTER_TASK_BUTTON_HIDE = "@game#notification#character#task#button#hide@";
inline constexpr Name NOTIRICATION_UPDATE_MAGIC_STONE_EFFECT = "@game#notification#update#magic#stone#effect@";
// The text contains "update", which the constant's name does not.
inline constexpr Name NOTIRICATION_MAGIC_STONE_TO_ATTACKER = "@game#notification#update#magic#stone#to#attacker@";
inline constexpr Name NOTIFICATION_BOW_RELOAD = "@game#notification#bow#reload@";
// Because of the shared text, an entity that handles either name receives both messages. A handler
// of the worker's request must therefore check for its parameters before it reads them, as this
// notice has none.
inline constexpr Name NOTIFICATION_DEFENSE_PREPARATION_FINISHED = "@game#request#worker#move#to#building@";

// Parameter keys.

inline constexpr Key<Model::EffectType> PARAMETER_EFFECT_TYPE = "@game#components#parameter#effect#type@";
// Object ignores a request to play an effect by name, or a followed one, when this is missing.
inline constexpr Key<std::string> PARAMETER_EFFECT_NAME = "@game#components#parameter#effect#name@";
/// Only its presence counts.
inline constexpr Key<bool> PARAMETER_EFFECT_SELF = "@game#components#parameter#effect#self@";
/// Only its presence counts.
inline constexpr Key<bool> PARAMETER_EFFECT_PLAY_ONCE = "@game#components#parameter#effect#play#once@";
// A plain point, so it stays what it was when the message was made, even if the source moves on.
inline constexpr Key<engine::Point> PARAMETER_SOURCE_POSITION = "@game#components#parameter#source#position@";
// The text says destination, which is what to look for when names are printed.
inline constexpr Key<engine::Point> PARAMETER_POSITION = "@game#components#parameter#destination@";
// Called without arguments, possibly well after the message was sent. Whatever the function
// captures by pointer or reference must still exist by then.
inline constexpr Key<std::function<void()>> PARAMETER_COMPLETION = "@game#components#parameter#completion@";
// The unit depends on the message: the magic speed-up gives a percentage.
inline constexpr Key<float> PARAMETER_SPEED = "@game#components#parameter#speed@";
inline constexpr Key<bool> PARAMETER_NEED_FIND_PATH = "@game#components#parameter#need#find#path@";
inline constexpr Key<std::vector<engine::Point>> PARAMETER_PATH = "@game#components#parameter#path@";
// Weak, so the receiver has to lock it and expect nothing. Barrel stores it as it is and locks it
// again at each use, because the target can vanish between two shots.
inline constexpr Key<WeakEntity> PARAMETER_TARGET = "@game#components#parameter#target@";
// The entity that caused the event, not the one that receives the message. For an effect caused by
// another, Object takes the config and the level from this entity but plays the effect at its own
// centre.
inline constexpr Key<WeakEntity> PARAMETER_SOURCE = "@game#components#parameter#source@";
// Signed, because the same key carries damage and healing.
inline constexpr Key<int> PARAMETER_HIT_VALUE = "@game#components#parameter#hit#value@";
// A reference, unlike the wall group below. A receiver that wants to keep the list after the
// message must copy it.
inline constexpr Key<const BuildingInfos&> PARAMETER_ENTITIES = "@game#components#parameter#entities@";
// The list itself, whose shared pointers keep the building records alive for as long as a copy of
// it exists.
inline constexpr Key<BuildingInfos> PARAMETER_WALL_GROUP = "@game#components#parameter#wall#group@";
inline constexpr Key<bool> PARAMETER_IS_SUCCESSFUL = "@game#components#parameter#is#successful@";
// From here on the parameter texts begin with @game#component, in the singular, while those above
// have the plural.
inline constexpr Key<bool> PARAMETER_JUST_PLACE_INTO_TROOP_HOUSING =
    "@game#component#parameter#just#place#into#troop#housing@";
// For a change of the barrel round the value decides: true lets the turret go on turning, false
// stops it, and without the parameter Barrel ignores the message.
inline constexpr Key<bool> PARAMETER_FIRST_DISPATCH = "@game#component#parameter#first#dispatch@";
inline constexpr Key<bool> PARAMETER_WORKER_GOHOME = "@game#component#parameter#worker#gohome@";
// Barrel adds the time its turn took when the attack had to wait for that turn. It leaves the
// parameter out when the turret already faced the target or the target was gone, so a receiver
// must treat it as optional.
inline constexpr Key<float> PARAMETER_TURNOFFSET_TIME = "@game#component#parameter#turnoffset#time@";
// This text and the next have no closing @, and that counts in comparisons.
inline constexpr Key<bool> PARAMETER_NOREALDAMAGE = "@game#component#parameter#norealdamage";
// A point in spite of its name, so there is no entity to lock or to ask whether it is alive.
inline constexpr Key<engine::Point> PARAMETER_SECONDARYTARGET = "@game#component#parameter#secondarytarget";

// Properties of Object.

inline constexpr Key<Model::EntityType> ENTITY_PROPERTY_TYPE = "type";
// Plain like "type", because Object::setProperty compares both texts with the keys of the
// configuration. Changing either would stop existing configuration from being read.
inline constexpr Key<std::string> ENTITY_PROPERTY_NAME = "name";
inline constexpr Key<int> ENTITY_PROPERTY_OBJECT_ID = "@game#entity#property#object#id@";
// An int like the object id, so the compiler does not notice when the two are mixed up. Both are 0
// in Object until they are set.
inline constexpr Key<int> ENTITY_PROPERTY_OWNER_ID = "@game#entity#property#owner#id@";
// Where the entity's effects aim. When the target is gone, Object falls back to the position of
// the effect itself.
inline constexpr Key<WeakEntity> ENTITY_EFFECT_PROPERTY_TARGET = "@game#entity#effect#property#target@";
// Added to the entity's centre. It has no influence on effects caused by another entity, nor while
// the entity has a node named "bullet".
inline constexpr Key<engine::Point> ENTITY_EFFECT_OFFSET_POSITION = "@game#entity#effect#offset#position@";
// Added to the target's position, or to the effect's own position when there is no target. Object
// starts with (50, 0).
inline constexpr Key<engine::Point> ENTITY_EFFECT_TARGET_OFFSET_POSITION =
    "@game#entity#effect#target#offset#position@";
// Writing true ends the effects that hold Object's current owner. Writing false straight
// afterwards does not bring them back, so the pair serves to cut off what is running and carry on
// with new effects.
inline constexpr Key<bool> ENTITY_EFFECT_PROPERTY_EXPIRED = "@game#entity#effect#property#expired@";
// Links the entity to its record on the map. Until it is set, Object gives (0, 0) as the centre
// and plays no effects caused by others.
inline constexpr Key<std::weak_ptr<Map::EntityInfo>> ENTITY_PROPERTY_ENTITY_INFO = "@entity#property#entity#info@";

// Properties of Character.

inline constexpr Key<Model::CharacterType> ENTITY_PROPERTY_CHARACTER_TYPE =
    "game#entity#property#characterType@";  ///< read-only
// The numbers of CharacterStatus have a gap: Idle is 4 and Celebrate 7, so 5 and 6 have no name,
// and the two building states are 8 and 9. A number taken from elsewhere has to be checked before
// it is cast.
inline constexpr Key<Model::CharacterStatus> ENTITY_PROPERTY_CHARACTER_STATUS =
    "@game#entity#property#character#status@";
inline constexpr Key<int> ENTITY_PROPERTY_TASK_ID = "@game#entity#property#task#id@";
inline constexpr Key<float> ENTITY_PROPERTY_HURT_MUTI = "@game#entity#property#hurt#muti@";
// Weak, so holding it does not keep the container alive.
inline constexpr Key<WeakEntity> ENTITY_PROPERTY_CONTAINER = "@entity#property#container@";

// Properties of Building.

inline constexpr Key<Model::BuildingClass> ENTITY_PROPERTY_BUILDING_CLASS = "@game#entity#property#building#class@";
// Upgradeable sets this back to Normal once the skin for a level has been put on.
inline constexpr Key<Model::BuildingStatus> ENTITY_PROPERTY_BUILDING_STATUS =
    "@game#entity#property#building#is#recovering@";
// The two keys also differ in type, a bool here and a BuildingStatus above, so a lookup by
// written-out text instead of by constant would meet the wrong type.
inline constexpr Key<bool> ENTITY_PROPERTY_BUILDING_IS_RECOVERING = "@game#entity#property#building#status@";
inline constexpr Key<engine::Size> ENTITY_PROPERTY_BUILDING_SIZE =
    "@game#entity#property#building#size@";  ///< read-only
inline constexpr Key<engine::Size> ENTITY_PROPERTY_BUILDING_SIZE_IN_MAP =
    "@game#entity#property#building#size#in#map@";  ///< read-only
inline constexpr Key<float> ENTITY_PROPERTY_BUILDING_REMAIN_TIME = "@game#entity#property#building#remain#time@";
// Barrel asks this before it starts turning again and before it works out a new resting direction.
// Stopping a turret does not depend on it.
inline constexpr Key<bool> ENTITY_PROPERTY_CAN_WORK = "@entity#property#can#work";  ///< read-only

// Properties of Building or Character.

inline constexpr Key<engine::Point> ENTITY_PROPERTY_CENTER =
    "@game#entity#property#building#center#position@";  ///< read-only
inline constexpr Key<engine::Point> ENTITY_PROPERTY_HIT_POSITION =
    "@game#entity#property#hit#position@";  ///< read-only

// Properties of Upgradeable.

inline constexpr Key<int> ENTITY_PROPERTY_LEVEL = "@game#entity#property#level@";
// 64 bits wide like the field that Upgradeable binds to it, whereas the level is a plain int.
inline constexpr Key<std::int64_t> ENTITY_PROPERTY_EXP = "@game#entity#property#exp@";

// Properties of Attackable.

inline constexpr Key<int> ENTITY_PROPERTY_LIFE = "@game#entity#property#life";
inline constexpr Key<int> ENTITY_PROPERTY_LIFEPAR = "@game#entity#property#lifepar";  ///< read-only
inline constexpr Key<int> ENTITY_PROPERTY_EXTRALIFE = "@game#entity#property#extralife";
// To be asked in addition to locking a weak pointer, since an entity can still exist when it is no
// longer alive. Barrel makes both checks before it turns to a target or fires.
inline constexpr Key<bool> ENTITY_PROPERTY_IS_ALIVE = "@game#entity#property#is#alive";  ///< read-only

// Properties of Storage.

inline constexpr Key<const StoredResources&> ENTITY_PROPERTY_STORAGE_RESOUCES =
    "@game#entity#property#currentStorageLevel";

// Properties of DirectionSupport.

inline constexpr Key<int> ENTITY_PROPERTY_CURRENT_DIRECTION = "@game#entity#property#current#direction";
// In radians. The value is brought up to date by REQUEST_ENTITY_CALC_DIRECTION, so Barrel sends
// that request first and reads the angle afterwards; read alone, it gives the direction worked out
// last.
inline constexpr Key<float> ENTITY_PROPERTY_CURRENT_ANGLE = "@game#entity#property#current#angle";  ///< read-only

// Properties of Attacker.

inline constexpr Key<WeakEntity> ENTITY_PROPERTY_CURRENT_TARGET = "@game#entity#property#current#target@";
// Barrel does not read the target properties: it keeps the target that came with the selection
// message.
inline constexpr Key<WeakEntity> ENTITY_PROPERTY_FINIAL_TARGET = "@game#entity#property#finial#target@";
inline constexpr Key<bool> ENTITY_PROPERTY_ATTACKING = "@game#entity#property#attacking@";
inline constexpr Key<bool> ENTITY_PROPERTY_TARGET_FINDING = "@game#entity#property#target#finding@";
inline constexpr Key<bool> ENTITY_PROPERTY_NEEDMOVE = "@game#entity#property#needmove@";

// Properties of PathMoveable.

inline constexpr Key<int> ENTITY_PROPERTY_PATHID = "@game#entity#property#pathid@";
inline constexpr Key<bool> ENTITY_PROPERTY_MOVING = "@game#entity#property#moving@";
inline constexpr Key<bool> ENTITY_PROPERTY_PATH_CALCING = "@game#entity#property#path#calcing@";

// Properties of Defense or Healer.

inline constexpr Key<bool> ENTITY_PROPERTY_DELAYFINDTARGET = "@game$entity#property#delayfindtarget@";
inline constexpr Key<float> ENTITY_BULLET_FLY_DURATION = "@entity#bullet#fly#duration@";

// Properties of Defense.

inline constexpr Key<bool> ENTITY_PROPERTY_DELAYSTOPATTACK = "@game$entity#property#delaystopattack@";
// The $ after @game is part of the text, here as in the other keys that have it.
inline constexpr Key<bool> ENTITY_PROPERTY_PREPARINGATTACK = "@game$entity#property#preparingattack@";

// Properties of Worker.

inline constexpr Key<bool> ENTITY_PROPERTY_WORKER_IS_GIRL = "@game$entity#property#worker#is#girl@";

// Properties of MagicStone.

inline constexpr Key<std::string> ENTITY_PROPERTY_MAGIC_STONE_TYPE = "@game#entity#property#magic#stone#type@";
inline constexpr Key<int> ENTITY_PROPERTY_MAGIC_STONE_LEVEL = "@game#entity#property#magic#stone#level@";
// A float that can only be read, while the type, a text, and the level can also be written.
inline constexpr Key<float> ENTITY_PROPERTY_MAGIC_STONE_VALUE =
    "@game#entity#property#magic#stone#value@";  ///< read-only

// Properties of Bow.

inline constexpr Key<int> ENTITY_PROPERTY_BOW_BULLET = "@game#entity#property#bow#bullet@";

// Properties of Moveable.

inline constexpr Key<float> ENTITY_PROPERTY_SPEED_MUTI = "@game#entity#property#speed#muti@";

// Properties of LandSupport.

inline constexpr Key<std::shared_ptr<engine::Sprite>> ENTITY_PROPERTY_LAND_SPRITE =
    "@entity#property#land#sprite@";  ///< read-only

// Properties of EntityUI.

inline constexpr Key<Core::Entity*> ENTITY_PROPERTY_UI_OWNER = "@entity#property#ui#owner@";

// Properties of TroopHousing.

inline constexpr Key<int> ENTITY_PROPERTY_TROOP_HOUSING_REMAIN_SPACE =
    "@entity#property#troop#housing#remain#space@";  ///< read-only

// Properties of Healer.

inline constexpr Key<bool> ENTITY_HEALER_HEALING = "@entity#healer#healing";
inline constexpr Key<engine::Point> ENTITY_PROPERTY_HEALER_LAST_TARGET_POS = "@entity#healer#healer#last#target#pos";

// Keys of a component's configuration.

inline constexpr Name DEFENSE_PROPERTY_SPRITE_NAME = "spriteName";
// Names, not Keys, since they are compared with the keys of a configuration node and never looked
// up on an entity. The configuration must spell this one "startAngel". Barrel reads its value as
// degrees and converts it to radians when it picks a frame.
inline constexpr Name DEFENSE_PROPERTY_FRAME_START_ANGEL = "startAngel";
// Barrel takes its number of frames from the key "count", not from this one.
inline constexpr Name DEFENSE_PROPERTY_FRAME_COUNT = "frameCount";

}  // namespace kro::Game::Components
