/*
 * Turns a turret frame by frame to an angle and starts its attack when the turn is done. Targets,
 * idle sweeps and the resting direction all lead to rotateTo, which picks the end frame and
 * switches update on. Then update draws the steps, and at the end it asks for the attack if one is
 * waiting. A locally owned turret also plans its next idle sweep there, so the sweeps form a
 * chain. Battle commands turn the turret without asking for an attack.
 */
#include "Components/Defence/Barrel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Components/Combat/CombatRules.h"
#include "Engine/Actions/Actions.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/Random.h"
#include "KroFramework/Utilities/RandomRange.h"
#include "Model/GameModel.h"
#include "Scene/Battle/BattleNames.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/SceneOwner.h"

namespace kro::Game::Components {
namespace {

using namespace engine::actions;
using Core::Delivery;

const Utilities::Creatable<Barrel> kCreatable{"barrel"};

constexpr double kPi = std::numbers::pi;
constexpr double kFullTurn = 2 * kPi;

// An idle turret looks up to a right angle to either side, in steps of ten degrees, every few seconds.
constexpr int kSweepSteps = 9;
constexpr double kSweepStep = kPi / 18;
constexpr float kShortestRest = 3;
constexpr float kLongestRest = 8;

constexpr float kRecoilDistance = 6;
constexpr float kCannonKickTime = 0.05f;
constexpr float kCannonReturnTime = 0.2f;
constexpr float kCannonSquash = 0.9f;
constexpr float kBowKickTime = 0.046f;

}  // namespace

void Barrel::setProperty(const std::string& key, const FptNode& node) {
    if (DEFENSE_PROPERTY_SPRITE_NAME == key) {
        _spriteName = node.data();
    } else if (DEFENSE_PROPERTY_FRAME_START_ANGEL == key) {
        _startDegrees = node.get_value<float>();
    } else if (key == "fps") {
        // At 0 a turn would make no progress and end only through the limit on turn time.
        _framesPerSecond = node.get_value<float>();
    } else if (key == "count") {
        _frameCount = node.get_value<int>();
    } else if (key == "flip") {
        for (const FptEntry& frame : node)
            _flipFrames.push_back(frame.second.get_value<int>());
    } else if (key == "frames") {
        // A ring takes the other settings as they stand, so they come first.
        for (const FptEntry& ring : node)
            _frameSets.emplace_back(ring.second, _spriteName, _frameCount, _flipFrames);
    }
}

void Barrel::onAttach() {
    registerMessageHandler(NOTIFICATION_RANDOM_ACTION_FIRED,
                           [this] { rotateTo(Utilities::random(0, static_cast<float>(kFullTurn)), false); });
    registerMessageHandler(REQUEST_ENTITY_PERFORM_ATTACK, &Barrel::onPerformAttack);
    registerMessageHandler(NOTIFICATION_ATTACKER_TARGET_SELECTED, &Barrel::onTargetSelected);
    registerMessageHandler(Battle::NOTIFY_BATTLE_COMMAND_SELECT_TARGET, &Barrel::onNOTIFY_BATTLE_COMMAND_SELECT_TARGET);
    registerMessageHandler(Battle::NOTIFY_BATTLE_COMMAND_PERFORM_ATTACK,
                           &Barrel::onNOTIFY_BATTLE_COMMAND_PERFORM_ATTACK);
    // Start and end frame are the same here, so the new level's ring is shown at rest.
    registerMessageHandler(NOTIFICATION_ENTITY_LEVEL_CHANGED, [this] { draw(0, _toFrame); });
    registerMessageHandler(NOTIFICATION_BARREL_ROUND_CHANGED, &Barrel::changeBuildingStatus);
    registerMessageHandler(NOTIFICATION_BARREL_OFF_TOWNHALL, &Barrel::onCenterAngle);
    registerMessageHandler(Model::Data::NOTIFY_BUILDING_UPGRADE_COMPLETED, &Barrel::onCenterAngle);
}

void Barrel::onActive() {
    if (const auto config = buildingConfig()) {
        // The attack's waiting time limits each turn, so that a slow turret still gets round in
        // time to fire.
        _maxTurnTime = config->attackDetial()->waitForTime();
        resetCenterAngle();
    }
}

const BarrelFrames* Barrel::frameSet() const {
    const auto index = static_cast<std::size_t>(level());
    // The level is the index, and levels past the end share the last ring: with three rings, level
    // 5 gives min(5, 2) = 2.
    return _frameSets.empty() ? nullptr : &_frameSets[std::min(index, _frameSets.size() - 1)];
}

void Barrel::draw(float progress, int from) const {
    if (const BarrelFrames* ring = frameSet())
        ring->update(*entity(), progress, from, _toFrame);
}

// There are three outcomes: a turn starts, or the frame already fits and the attack is requested
// at once, or an idle turret plans its next sweep. A new turn replaces the wish of the one before,
// so turning with false during a turn also drops its attack.
void Barrel::rotateTo(float angle, bool attackAfterTurn) {
    if (const BarrelFrames* ring = frameSet(); ring && ring->count() > 0)
        _toFrame = BarrelFrames::frameOfAngle(ring->count(), angle, static_cast<float>(_startDegrees * kPi / 180));

    setUpdateEnabled(_toFrame != _currentFrame);
    if (_toFrame != _currentFrame) {
        _attackAfterTurn = attackAfterTurn;
        _elapsed = 0;
        // The current frame changes only when a turn ends, so a turn that interrupts another
        // starts from the frame last reached.
        _fromFrame = _currentFrame;
    } else if (attackAfterTurn) {
        sendMessage(REQUEST_ENTITY_BEGIN_ATTACK, {{PARAMETER_TARGET, _target}}, Delivery::Deferred);
    } else if (isOwnerLocal()) {
        randomMove();
    }
}

void Barrel::update(float dt) {
    _elapsed += dt;
    // The duration goes by the plain difference of the frames, even when the turn takes the way round.
    float progress = _framesPerSecond * _elapsed / static_cast<float>(std::abs(_toFrame - _fromFrame) + 1);
    if (progress >= 1 || _elapsed > _maxTurnTime) {
        // Must come before randomMove, which does nothing while updates are enabled.
        setUpdateEnabled(false);
        if (isOwnerLocal())
            randomMove();
        _currentFrame = _toFrame;
        if (_attackAfterTurn)
            sendMessage(REQUEST_ENTITY_BEGIN_ATTACK,
                        {{PARAMETER_TARGET, _target}, {PARAMETER_TURNOFFSET_TIME, _elapsed}}, Delivery::Deferred);
        progress = 1;
        // Reset only now, because the attack request above carries the elapsed time.
        _elapsed = 0;
    }
    draw(progress, _fromFrame);
}

void Barrel::randomMove() {
    if (!entity() || isUpdateEnabled())
        return;
    // The offset is applied to the resting direction, not to the present angle, so repeated sweeps
    // do not drift away.
    const auto offset =
        static_cast<float>(engine::Random::shared().between(-kSweepSteps, kSweepSteps - 1) * kSweepStep);
    // Every sweep leads to the next, so a second one waiting would double the turret's pace for good.
    entity()->stopAction(_idleSweep.get());
    _idleSweep = entity()->runAction(callAfter(Utilities::random(kShortestRest, kLongestRest),
                                               [this, offset] { rotateTo(_centerAngle + offset, false); }));
}

void Barrel::resetCenterAngle() {
    std::shared_ptr<Core::Entity> townHall;
    if (const PlaygroundLayer* layer = currentPlayground()) {
        const auto& buildings = layer->buildings();
        const auto found = std::ranges::find(buildings, Model::BuildingClass::TownHall, [](const auto& building) {
            return building->entity()->property(ENTITY_PROPERTY_BUILDING_CLASS);
        });
        if (found != buildings.end())
            townHall = (*found)->entity();
    }

    if (!townHall) {
        _toFrame = _currentFrame = 0;
        rotateTo(0, false);
        draw(0, _toFrame);
        return;
    }
    // Half a turn from the town hall's direction, so the turret looks outwards: a town hall at pi
    // / 2 gives -pi / 2. Idle sweeps swing around this angle.
    const double away = angleTo(townHall) - kPi;
    _centerAngle = static_cast<float>(away);
    if (const BarrelFrames* ring = frameSet())
        _toFrame = _currentFrame = static_cast<int>(away / ring->angelPerFrame());
    rotateTo(_centerAngle, false);
}

bool Barrel::hasLivingTarget() const {
    const auto target = _target.lock();
    return target && target->property(ENTITY_PROPERTY_IS_ALIVE);
}

float Barrel::angleTo(const std::weak_ptr<Core::Entity>& other) const {
    // Relies on the request being handled before sendMessage returns, as the answer is read from
    // the property right after it. It overwrites the previous angle.
    sendMessage(REQUEST_ENTITY_CALC_DIRECTION, {{PARAMETER_TARGET, other}});
    return entityProperty(ENTITY_PROPERTY_CURRENT_ANGLE);
}

void Barrel::followTarget() {
    // Read before angleTo replaces it. An unchanged angle starts no turn.
    const float before = entityProperty(ENTITY_PROPERTY_CURRENT_ANGLE);
    if (const float angle = angleTo(_target); angle != before)
        rotateTo(angle, false);
}

void Barrel::onTargetSelected(const Core::Message& message) {
    if (!message.hasParameter(PARAMETER_TARGET))
        return;
    _target = message.get(PARAMETER_TARGET);
    // With no living target there is nothing to turn to, so the request goes out at once and its
    // receiver has to deal with the target.
    if (hasLivingTarget())
        rotateTo(angleTo(_target), true);
    else
        sendMessage(REQUEST_ENTITY_BEGIN_ATTACK, {{PARAMETER_TARGET, _target}}, Delivery::Deferred);
}

void Barrel::onPerformAttack() {
    if (!hasLivingTarget())
        return;
    // Comes before the recoil, which takes its direction from the angle updated here.
    followTarget();
    recoil();
}

void Barrel::recoil() const {
    const std::string name = entityName();
    engine::Node* node = entity()->getObject("barrelNode");
    if (!node) {
        if (name == "Bow")
            engine::log::warning("===================有动作没有完成＝＝＝＝＝＝＝＝＝＝＝＝＝＝");
        return;
    }

    const float angle = entityProperty(ENTITY_PROPERTY_CURRENT_ANGLE);
    // Points against the line of fire: at angle 0 the kick is (-6, 0).
    const engine::Point kick = engine::Point{std::cos(angle), std::sin(angle)} * -kRecoilDistance;
    const engine::Point rest = node->getPosition();
    if (name == "Cannon") {
        const float scaleX = node->getScaleX(), scaleY = node->getScaleY();
        node->runAction(parallel(sequence(moveBy(kCannonKickTime, kick), moveTo(kCannonReturnTime, rest)),
                                 sequence(scaleTo(kCannonKickTime, kCannonSquash * scaleX, scaleY),
                                          scaleTo(kCannonReturnTime, scaleX, scaleY))));
    } else if (name == "Bow" && node->getRunningActionCount() == 0) {
        // Runs only when the node has no other action, so rest is not a position from the middle
        // of a kick. The final place removes rounding left by the two moves.
        node->runAction(sequence(moveBy(kBowKickTime, kick), moveBy(kBowKickTime, -kick), place(rest)));
    }
}

void Barrel::onNOTIFY_BATTLE_COMMAND_SELECT_TARGET(const Core::Message& message) {
    if (!isCommandOf(message, *entity()))
        return;
    if (const auto target = commandTarget(message)) {
        _target = target;
        rotateTo(angleTo(_target), false);  // The attack has a command of its own.
    }
}

void Barrel::onNOTIFY_BATTLE_COMMAND_PERFORM_ATTACK(const Core::Message& message) {
    // Uses the target stored by the earlier select command; of the object type only its presence
    // is checked.
    if (isCommandOf(message, *entity()) && message.hasParameter(Battle::PARAMETER_TARGET_OBJECT_TYPE) &&
        hasLivingTarget())
        followTarget();
}

void Barrel::changeBuildingStatus(const Core::Message& message) {
    if (!message.hasParameter(PARAMETER_FIRST_DISPATCH))
        return;
    const bool turns = message.get(PARAMETER_FIRST_DISPATCH);
    engine::log::debug(turns ? "Statue change continue Loop" : "Statue change stop Loop");
    // Only starting again depends on being able to work; a stop goes through in any case.
    if (turns && !entityProperty(ENTITY_PROPERTY_CAN_WORK))
        return;
    // Also removes a waiting idle sweep. After a restart, the chain resumes when update finishes a
    // turn and calls randomMove.
    entity()->stopAllActions();
    setUpdateEnabled(turns);
}

void Barrel::onCenterAngle() {
    if (entityProperty(ENTITY_PROPERTY_CAN_WORK))
        resetCenterAngle();
}

}  // namespace kro::Game::Components
