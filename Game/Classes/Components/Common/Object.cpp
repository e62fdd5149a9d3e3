/*
 * Gives an entity its type, name, ids and map record as properties, and turns four kinds of
 * message into calls of PlayEffect. The effect is either named in the message or looked up by
 * effect type and level in the config of this entity or of the one that caused it. It starts at a
 * fixed point or with an owner object, which it can ask for positions and for its end. One owner
 * serves the effects started while it lives, so setting the expired property ends them together,
 * and effects started later get a new one.
 */
#include "Components/Common/Object.h"

#include "Engine/Base/Log.h"
#include "KroGraphics/Effects/PlayEffect.h"
#include "Model/Config/BuildingConfigElement.h"
#include "Scene/Game/Map/EntityInfo.h"

namespace kro::Game::Components {

using EffectsSystem::PlayEffect;
using Model::EffectType;
using Model::EntityType;

namespace {

const Utilities::Creatable<Object> kCreatable{"object"};

constexpr float kHitEffectInterval = 0.125F;
// A building three cells high has its centre at 20 * 3 = 60 above its position.
constexpr float kCenterHeightPerCell = 20;

/// The entity's effect of that type at its level, or the empty text.
std::string configuredEffect(const Core::Entity& entity, EffectType type) {
    // A missing config and a level without an effect both give the empty text, so a caller that
    // must tell them apart asks configOf itself.
    const auto config = configOf(entity);
    return config ? config->effectOfLevel(type, entity.property(ENTITY_PROPERTY_LEVEL)) : std::string();
}

}  // namespace

/// What running effects hold in place of the component. Effects look for their end only once a frame, so it remembers
/// an expiry for them even when the flag is cleared again at once.
class Object::EffectOwner final : public EffectsSystem::CEffectsObject {
public:
    explicit EffectOwner(Object& object) : _object(&object) {}

    void expire() { _expired = true; }

    engine::Point getEffectPosition() override { return _object->getEffectPosition(); }
    engine::Point getTargetPosition() override { return _object->getTargetPosition(); }
    int getObjectID() override { return _object->getObjectID(); }
    // An owner made while the component's flag is still set has no expiry of its own, yet reports
    // one through the component.
    bool isExpire() override { return _expired || _object->isExpire(); }

private:
    engine::Ref<Object> _object;
    bool _expired = false;
};

void Object::setProperty(const std::string& key, const FptNode& node) {
    if (ENTITY_PROPERTY_NAME == key)
        _name = node.text();
    else if (ENTITY_PROPERTY_TYPE == key)
        _type = static_cast<EntityType>(node.get_value<int>());
}

void Object::onAttach() {
    registerWritableProperty(ENTITY_PROPERTY_TYPE, &Object::_type);
    registerWritableProperty(ENTITY_PROPERTY_NAME, &Object::_name);
    registerWritableProperty(ENTITY_PROPERTY_OBJECT_ID, &Object::_objectId);
    // Has a setter, unlike the other properties, because a change must also reach the owner held
    // by running effects.
    registerProperty(ENTITY_EFFECT_PROPERTY_EXPIRED, &Object::_expired, &Object::setExpired);
    registerWritableProperty(ENTITY_PROPERTY_OWNER_ID, &Object::_ownerId);
    registerWritableProperty(ENTITY_PROPERTY_ENTITY_INFO, &Object::_entityInfo);
    registerWritableProperty(ENTITY_EFFECT_PROPERTY_TARGET, &Object::_effectTarget);
    registerWritableProperty(ENTITY_EFFECT_OFFSET_POSITION, &Object::_effectOffset);
    registerWritableProperty(ENTITY_EFFECT_TARGET_OFFSET_POSITION, &Object::_targetOffset);

    registerMessageHandler(REQUEST_OBJECT_PLAY_EFFECT, &Object::onPlayEffect);
    registerMessageHandler(REQUEST_PLAY_EFFECT_BY_NAME, &Object::onPlayEffectByName);
    registerMessageHandler(REQUEST_PLAY_EFFECT_CAUSED_BY_OTHER, &Object::onPlayEffectCausedByOther);
    registerMessageHandler(REQUEST_PLAY_EFFECT_FOLLOWED, &Object::onPlayEffectFollowed);
}

// A unit's centre comes from its map record, a building's from the node position and the config. A
// missing config or another type also gives (0, 0), so the type has to be set first.
engine::Point Object::getObjectCenter() const {
    const auto record = _entityInfo.lock();
    if (!record || !entity())
        return {};

    switch (_type) {
        case EntityType::Character: return record->centerPosition();
        case EntityType::Building:
        case EntityType::Obstacle:
        case EntityType::Trap:
            if (const auto building = buildingConfig())
                return entity()->getPosition() + engine::Point{0, kCenterHeightPerCell * building->sizeInMap().height};
            engine::log::debug("PlayEffectByName type readConfig Error Maybe Type is Obstacle");
            return {};
        default: engine::log::debug("PlayEffectByName type Error"); return {};
    }
}

engine::Point Object::getEffectPosition() {
    if (!entity())
        return {};
    const engine::Node* bullet = namedNode("bullet");
    // The offset moves the centre only; a node named "bullet" is taken as it stands.
    return bullet ? bullet->getPosition() : getObjectCenter() + _effectOffset;
}

engine::Point Object::getTargetPosition() {
    const auto target = _effectTarget.lock();
    // The target offset is added in both cases. Without a live target, an effect at (100, 40) with
    // the default offset (50, 0) aims at (150, 40).
    return (target ? target->getPosition() : getEffectPosition()) + _targetOffset;
}

void Object::onPlayEffect(const Core::Message& message) {
    const std::string effect = configuredEffect(*entity(), message.get(PARAMETER_EFFECT_TYPE));
    if (effect.empty())
        return;
    // The animation comes on top of the effect below and uses the same text.
    if (message.hasParameter(PARAMETER_EFFECT_SELF)) {
        engine::log::debug("play itself effect: ", effect);
        runAnimation(effect);
    }
    PlayEffect(effect, effectOwner());
}

void Object::onPlayEffectByName(const Core::Message& message) {
    // The point is worked out once and no owner is passed, so the effect gets nothing through
    // which to follow the entity or see its expiry.
    if (message.hasParameter(PARAMETER_EFFECT_NAME))
        PlayEffect(message.get(PARAMETER_EFFECT_NAME), getObjectCenter() + _effectOffset);
}

void Object::onPlayEffectCausedByOther(const Core::Message& message) {
    const EffectType type = message.get(PARAMETER_EFFECT_TYPE);
    // Only hits pass through the time gate; other types are played on each request.
    if (type == EffectType::Hit && !Utilities::isTimeReachLimit(_hitEffectGate, kHitEffectInterval, /*log=*/true))
        return;
    const auto source = message.get(PARAMETER_SOURCE).lock();
    // The source may be gone by the time the message is handled, and without a map record the
    // effect would land at (0, 0).
    if (!source || _entityInfo.expired())
        return;

    if (!configOf(*source))
        engine::log::debug("getConfig fail");
    else if (const std::string effect = configuredEffect(*source, type); !effect.empty())
        PlayEffect(effect, getObjectCenter());
}

void Object::onPlayEffectFollowed(const Core::Message& message) {
    if (!message.hasParameter(PARAMETER_EFFECT_NAME))
        return;
    const bool once = message.hasParameter(PARAMETER_EFFECT_PLAY_ONCE);
    PlayEffect(message.get(PARAMETER_EFFECT_NAME), effectOwner(), /*factor=*/1,
               once ? EffectsSystem::kPlayOnce : EffectsSystem::kPlayForever);
}

void Object::setExpired(bool expired) {
    // Clearing a set flag expires the owner too, otherwise effects started while it was set would
    // come back to life. The exchange forgets the old owner first, so after true and then false
    // the old effects still end, while the next one gets an owner that is not expired.
    if (expired || _expired) {
        if (const auto running = std::exchange(_effectOwner, {}).lock())
            running->expire();
    }
    _expired = expired;
}

std::shared_ptr<EffectsSystem::CEffectsObject> Object::effectOwner() {
    // Held weakly, so the owner lives only as long as somebody else keeps it.
    auto owner = _effectOwner.lock();
    if (!owner)
        _effectOwner = owner = std::make_shared<EffectOwner>(*this);
    return owner;
}

}  // namespace kro::Game::Components
