/*
 * Holds an entity's identity together with the state its effects need. Messages and property
 * writes come in through what onAttach registers, which is why the handlers can stay private. The
 * public position and expiry methods are what the nested EffectOwner forwards to.
 */
#pragma once

#include "Components/Common/GameComponent.h"
#include "KroFramework/Utilities/TimeGate.h"
#include "KroGraphics/Effects/CEffectsObject.h"

namespace kro::Game::Components {

/// Says what an entity is, and plays the effects that are asked of it.
class Object : public GameComponent, public EffectsSystem::CEffectsObject {
public:
    void setProperty(const std::string& key, const FptNode& node) override;

    /// (0, 0) for an entity that is not on the map.
    engine::Point getObjectCenter() const;

    engine::Point getEffectPosition() override;
    engine::Point getTargetPosition() override;
    int getObjectID() override { return _objectId; }
    bool isExpire() override { return _expired; }

private:
    class EffectOwner;

    void onAttach() override;
    void onPlayEffect(const Core::Message& message);
    void onPlayEffectByName(const Core::Message& message);
    void onPlayEffectCausedByOther(const Core::Message& message);
    void onPlayEffectFollowed(const Core::Message& message);

    void setExpired(bool expired);
    std::shared_ptr<EffectsSystem::CEffectsObject> effectOwner();

    // While this is None, getObjectCenter gives (0, 0).
    Model::EntityType _type = Model::EntityType::None;
    std::string _name;
    int _objectId = 0;
    int _ownerId = 0;
    // Weak, so each use has to lock it and cope with a record that is gone.
    std::weak_ptr<Map::EntityInfo> _entityInfo;

    bool _expired = false;
    engine::Point _effectOffset;
    engine::Point _targetOffset{50, 0};
    WeakEntity _effectTarget;
    std::weak_ptr<EffectOwner> _effectOwner;
    // Gate for hit effects alone, kept per component so that one entity's hits do not hold back
    // another's.
    Utilities::TimeStamp _hitEffectGate;
};

}  // namespace kro::Game::Components
