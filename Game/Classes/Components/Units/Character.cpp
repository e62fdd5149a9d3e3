/*
 * Sets up a unit from its entity name, publishes its state as entity properties and turns its
 * status into animations. `onAttach` wires the properties and messages; `onActive` then finds the
 * type and starts the unit idling. From there movement messages, property writes and the battle
 * handlers all go through `setCharacterStatus`, which stores the status and plays what shows it.
 */
#include "Components/Units/Character.h"

#include <map>

#include <boost/core/demangle.hpp>

#include "Components/Units/Direction.h"
#include "Engine/Base/Log.h"
#include "Engine/Nodes/Sprite.h"
#include "Model/Config/CharacterConfigElement.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/SceneOwner.h"
#include "Scene/Game/UIBridge/UIManager.h"
#include "Scene/Game/UIBridge/UINames.h"

namespace kro::Game::Components {
namespace {

using Model::CharacterStatus;
using Model::CharacterType;

const Utilities::Creatable<Character> kCreatable{"character"};

// A name listed with `None` still counts as known: `onActive` makes it idle and, for a foreign
// owner, look for a target. A name missing here gets neither.
const std::map<std::string_view, CharacterType> kTypes{
    {"Barbarian", CharacterType::Barbarian},
    {"Archer", CharacterType::Archer},
    {"Goblin", CharacterType::Goblin},
    {"Giant", CharacterType::Giant},
    {"Wall Breaker", CharacterType::WallBreaker},
    {"Balloon", CharacterType::Balloon},
    {"Wizard", CharacterType::Wizard},
    {"Healer", CharacterType::Healer},
    {"Dragon", CharacterType::Dragon},
    {"TORVA", CharacterType::TORVA},
    {"Gargoyle", CharacterType::None},
    {"Boar Rider", CharacterType::None},
    {"Warrior Girl", CharacterType::None},
    {"Golem", CharacterType::None},
    {"Golem Secondary", CharacterType::None},
};

constexpr int kBigFlyerZOrder = -80;
constexpr float kScaleUnderSpell = 1.3f;

// How far above its position a unit is hit.
constexpr float kWalkerHitHeight = 20;
constexpr float kFlyerHitHeight = 80;
constexpr float kHealerHitHeight = 65;

}  // namespace

void Character::onAttach() {
    registerProperty(ENTITY_PROPERTY_CHARACTER_TYPE, &Character::_type);
    // By plain name, so that a value reaches `writeStatus` as it was written.
    const auto status = [this] { return boost::any(_status); };
    registerProperty(Name(ENTITY_PROPERTY_CHARACTER_STATUS), status, &Character::writeStatus);
    registerWritableProperty(ENTITY_PROPERTY_TASK_ID, &Character::_taskId);
    registerProperty(ENTITY_PROPERTY_CENTER, [this] { return entity()->getPosition(); });
    registerProperty(ENTITY_PROPERTY_HIT_POSITION, &Character::hitPosition);
    registerWritableProperty(ENTITY_PROPERTY_CONTAINER, &Character::_tower);
    registerWritableProperty(ENTITY_PROPERTY_HURT_MUTI, &Character::_hurtMuti);
    setEntityProperty(ENTITY_PROPERTY_TYPE, Model::EntityType::Character);

    // `Moveable` sends the first message after turning the unit, and the second on arrival as well
    // as on a stop, so either way the unit ends up idle.
    registerMessageHandler(NOTIFICATION_MOVEABLE_WILL_MOVE_TO_POSITION,
                           [this] { setCharacterStatus(CharacterStatus::Walking); });
    registerMessageHandler(NOTIFICATION_MOVEABLE_FINISHED, [this] { setCharacterStatus(CharacterStatus::Idle); });
    registerMessageHandler(NOTIFICATION_CHARACTER_CHANGE_SIZE, &Character::onNOTIFICATION_CHARACTER_CHANGE_SIZEE);
    registerMessageHandler(NOTIFICATION_ENTITY_MAKESURE_UISHOW, &Character::makeSureUICreate);
    registerBattleHandlers();
}

void Character::describe(Core::LayoutBindings& layout) {
    layout.button("collect", [this] { collect(); });
}

void Character::onActive() {
    const auto known = kTypes.find(entityName());
    if (known == kTypes.end())
        return;
    _type = known->second;
    setCharacterStatus(CharacterStatus::Idle);
    if (_type == CharacterType::Balloon || _type == CharacterType::Dragon)
        entity()->setZOrder(kBigFlyerZOrder);
    if (!isOwnerLocal())
        sendMessage(REQUEST_ATTACKER_SELECT_TARGET, Core::Delivery::Deferred);
}

void Character::setCharacterStatus(CharacterStatus status) {
    // Stored before the early return, so that the property also reads back a status that plays no
    // animation here.
    _status = status;
    const std::string_view action = actionOf(status);
    if (action.empty() || status == CharacterStatus::Building || status == CharacterStatus::Building2)
        return;
    // The direction is read at this moment, so a unit must be turned before its status is set.
    // Action "walk" with up and left gives "walk.up.left".
    const std::string animation = animationName(action, entityProperty(ENTITY_PROPERTY_CURRENT_DIRECTION));
    if (status != CharacterStatus::Celebrate) {
        runAnimation(animation);
        return;
    }
    // A celebration falls back to idle when it ends. The entity may be gone by then, hence the
    // weak reference, and the name test skips the end of a different animation. `action` can be
    // kept as a view because `actionOf` returns literals.
    runAnimation(animation, [this, action, self = weakEntity()](const std::string& finished) {
        if (!self.expired() && finished.find(action) != std::string::npos)
            setCharacterStatus(CharacterStatus::Idle);
    });
}

// The pointer form of `any_cast` gives null instead of throwing on a wrong type. An empty value is
// passed over silently; any other wrong one is logged.
void Character::writeStatus(const boost::any& value) {
    // Read as `Invalid`, a value that holds no status would end the walk under way.
    if (const auto* status = boost::any_cast<CharacterStatus>(&value))
        setCharacterStatus(*status);
    else if (!value.empty())
        engine::log::warning(ENTITY_PROPERTY_CHARACTER_STATUS.text(), " holds ",
                             boost::core::demangle(value.type().name()), " and is ignored");
}

// A Healer at (100, 50) is hit at (100, 115), other flyers there at (100, 130) and walkers at
// (100, 70). Without a config the result is the origin, not the unit's position.
engine::Point Character::hitPosition() const {
    const auto unit = characterConfig();
    if (!unit)
        return {};
    float height = kWalkerHitHeight;
    if (unit->isisFlying())
        height = entityName() == "Healer" ? kHealerHitHeight : kFlyerHitHeight;
    return entity()->getPosition() + engine::Point{0, height};
}

void Character::onNOTIFICATION_CHARACTER_CHANGE_SIZEE(const Core::Message& message) {
    // The scale is set outright, not multiplied, so repeated messages can't make the unit grow
    // step by step.
    if (namedNode<engine::Sprite>("baseSprite"))
        entity()->setScale(message.get(PARAMETER_FIRST_DISPATCH) ? kScaleUnderSpell : 1);
}

void Character::makeSureUICreate() {
    // The overlay is made on first demand and then kept, so the message may be sent any number of
    // times.
    if (_overlay)
        return;
    engine::log::debug("Load character EntityUI : ", entityName());
    _overlay = loadOverlay(*this);
}

void Character::collect() const {
    engine::log::debug("Task Collect Clicked");
    if (const GameScene* scene = GameScene::currentScene(); scene && scene->uiManager())
        scene->uiManager()->sendMessage(UI::MESSAGE_UI_NPCTASK_POPDLG, {{UI::PARAMETER_TASKID, _taskId}});
}

}  // namespace kro::Game::Components
