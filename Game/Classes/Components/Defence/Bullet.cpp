/*
 * Carries one shot from the fire request to the hit. The request places the sprite, launch works
 * out the hit point and flight time, fly runs the movement as an action, and the callback at its
 * end calls arrive, which plays the hit effect and asks for the damage. The details of the shot
 * travel by value in that callback, not in the component. An entity whose launch fails is removed
 * at once.
 */
#include "Components/Defence/Bullet.h"

#include <cmath>
#include <numbers>

#include "Components/Combat/CombatRules.h"
#include "Engine/Actions/Actions.h"
#include "KroGraphics/Actions/ParabolaAction.h"
#include "KroGraphics/Effects/PlayEffect.h"
#include "Model/GameModel.h"
#include "Scene/Battle/BattleManager.h"

namespace kro::Game::Components {
namespace {

using namespace engine::actions;
using engine::Point;

const Utilities::Creatable<Bullet> kCreatable{"bullet"};

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kSmallestAngle = 0.00001f;
constexpr float kStraightUpDegrees = -90;
constexpr int kFacingRight = 2;

// A lobbed shot rises nose-up and comes down nose-down, by this much to either side of its course.
constexpr float kArcTilt = kPi / 8;

/// A mortar's shell lands within its reach, wherever the target has got to.
Point fitToRange(const Model::AttackDetial& attack, Point start, Point hit) {
    // A hit point in range stays as it is. Otherwise the course is divided by the root of the
    // measure: 4 halves it, pulling a far point in, and 0.25 doubles it, pushing a near one out. A
    // measure of 0 would divide by zero, so the point is kept.
    if (attack.isPosAvaliable(hit, start))
        return hit;
    const float outer = attack.getTransformDis(hit, start);
    const float inner = attack.getMinTransformDis(hit, start);
    const float squared = outer > 1 ? outer : std::min(inner, 1.f);
    return squared > 0 ? start + (hit - start) / std::sqrt(squared) : hit;
}

}  // namespace

void Bullet::setProperty(const std::string& key, const FptNode& node) {
    if (key != "path")
        return;
    // A path may also give a "height" and a "spilt", but an arc's shape follows from its flight time alone.
    const std::string style = node.get("style", "liner");
    if (style == "liner" || style == "jump")
        _pathStyle = style == "jump" ? PathStyle::Arc : PathStyle::Straight;
}

void Bullet::onAttach() {
    registerMessageHandler(REQUEST_BULLET_FIRE, &Bullet::onREQUEST_BULLET_FIRE);
    registerMessageHandler(NOTIFICATION_MOVEABLE_WILL_MOVE_TO_POSITION, &Bullet::onWillMoveToPosition);
    setEntityProperty(ENTITY_PROPERTY_TYPE, Model::EntityType::Projectile);
}

float Bullet::flightAngle(Point course) {
    // y is negated because the result runs clockwise. A course straight up gives -pi/2, raised to
    // 3pi/2, and one due right gives a full turn instead of 0. Without any course the shot points
    // straight down.
    const float angle = course == Point{} ? kPi / 2 : std::atan2(-course.y, course.x);
    return angle < kSmallestAngle ? angle + 2 * kPi : angle;
}

void Bullet::onREQUEST_BULLET_FIRE(const Core::Message& message) {
    const auto shooter = message.get(PARAMETER_SOURCE).lock();
    if (!shooter || !message.hasParameter(PARAMETER_TARGET) || !message.hasParameter(PARAMETER_HIT_VALUE))
        return;

    // The sprite must be in place before launch, which reads its position as the start of the
    // flight.
    engine::Node* sprite = entity()->getObject("bullet");
    if (sprite)
        sprite->setPosition(message.hasParameter(PARAMETER_POSITION) ? message.get(PARAMETER_POSITION)
                                                                     : centerOf(containerOrSelf(*shooter)));
    if (!sprite || !launch({shooter, message.get(PARAMETER_TARGET), message.get(PARAMETER_HIT_VALUE)}, *sprite))
        entity()->setScheduledForRemove(true);
}

bool Bullet::launch(Shot shot, engine::Node& sprite) {
    const auto target = shot.target.lock();
    const auto config = configOf(*shot.shooter);
    if (!target || !config)
        return false;
    const int level = shot.shooter->property(ENTITY_PROPERTY_LEVEL);
    const auto projectile = Model::GameModel::sharedInstance()->projectileConfigOfName(
        config->levelText(Model::LevelSpecifiedDataType::Projectile, level));
    // A speed of 0 would make the flight time infinite. The checks up to here come before any
    // message or animation, so a failed launch has started nothing.
    if (!projectile || projectile->flySpeed() <= 0)
        return false;

    const std::string shooterName = shot.shooter->property(ENTITY_PROPERTY_NAME);
    const Point start = sprite.getPosition();
    Point hit = target->property(ENTITY_PROPERTY_HIT_POSITION);
    if (shooterName == "Mortar" && shot.shooter->property(ENTITY_PROPERTY_TYPE) == Model::EntityType::Building)
        hit = fitToRange(*config->attackDetial(), start, hit);
    // Kept relative to the target's centre at launch, and taken after the range fit so that it
    // describes the point really flown to.
    shot.hitOffset = hit - target->property(ENTITY_PROPERTY_CENTER);

    entity()->runAnimation("beginFire");
    sendMessage(REQUEST_ENTITY_CALC_DIRECTION, {{PARAMETER_SOURCE_POSITION, start}, {PARAMETER_TARGET, shot.target}});
    sprite.setRotation(shooterName == "Air Defense" ? kStraightUpDegrees : engine::toDegrees(flightAngle(hit - start)));

    const float seconds = distance(start, hit) / static_cast<float>(projectile->flySpeed());
    // A shooter with a Defense takes this time off its wait for the next search. It has to be
    // written before the shot is moved into fly.
    shot.shooter->setProperty(ENTITY_BULLET_FLY_DURATION, seconds);
    fly(sprite, hit, seconds, std::move(shot));

    setEntityProperty(ENTITY_EFFECT_PROPERTY_TARGET, weakEntity());
    sendMessage(REQUEST_PLAY_EFFECT_FOLLOWED, {{PARAMETER_EFFECT_NAME, projectile->particleEmitter()}});
    return true;
}

void Bullet::fly(engine::Node& sprite, Point hitPoint, float seconds, Shot shot) {
    engine::Ref<engine::Action> flight = moveTo(seconds, hitPoint);
    if (_pathStyle == PathStyle::Arc) {
        // Rotation is clockwise, so a smaller angle lifts the nose of a shot flying right. With a
        // course of 360 degrees it starts at 337.5 and ends at 382.5, which is 22.5 below level.
        // Flying left needs the opposite sign.
        const float course = flightAngle(hitPoint - sprite.getPosition());
        const float tilt = entityProperty(ENTITY_PROPERTY_CURRENT_DIRECTION) & kFacingRight ? -kArcTilt : kArcTilt;
        sprite.setRotation(engine::toDegrees(course + tilt));
        flight = parallel(rotateTo(seconds, engine::toDegrees(course - tilt)),
                          ParabolaAction::createParabolaAction(seconds, hitPoint));
    }
    // The callback holds a reference to the component, which may have lost its entity by the time
    // the flight ends, hence the check.
    const auto arrival = [self = engine::Ref(this), shot = std::move(shot)](engine::Node& node) {
        if (self->entity())
            self->arrive(shot, node.getPosition());
    };
    sprite.runAction(sequence(flight, callWithTarget(arrival)));
}

void Bullet::arrive(const Shot& shot, Point place) {
    // Only schedules the removal; the entity is still needed for the messages below.
    entity()->setScheduledForRemove(true);
    sendMessage(NOTIFICATION_MOVEABLE_FINISHED);
    setEntityProperty(ENTITY_EFFECT_PROPERTY_EXPIRED, true);
    if (const auto config = configOf(*shot.shooter))
        EffectsSystem::PlayEffect(
            config->effectOfLevel(Model::EffectType::Hit, shot.shooter->property(ENTITY_PROPERTY_LEVEL)), place);

    Core::Parameters hit{
        {PARAMETER_SOURCE, shot.shooter}, {PARAMETER_HIT_VALUE, shot.hitValue}, {PARAMETER_POSITION, shot.hitOffset}};
    // If the target no longer exists, the request goes out without one and carries just the
    // source, value and offset.
    if (!shot.target.expired()) {
        shot.shooter->setProperty(ENTITY_PROPERTY_DELAYSTOPATTACK, false);
        // A replay has the damage in its record.
        if (!Battle::BattleManager::sharedInstance()->isLive())
            return;
        hit.set(PARAMETER_TARGET, shot.target);
    }
    sendMessage(REQUEST_ENTITY_MAKE_DAMAGE, std::move(hit));
}

void Bullet::onWillMoveToPosition(const Core::Message& message) {
    // The current angle is negated because it runs against the sprite rotation: pi/2 becomes -90
    // degrees. The position itself is not read, only its presence.
    if (message.hasParameter(PARAMETER_POSITION))
        entity()->setRotation(-engine::toDegrees(entityProperty(ENTITY_PROPERTY_CURRENT_ANGLE)));
}

}  // namespace kro::Game::Components
