#pragma once

#include "Components/Common/GameComponent.h"
#include "Components/Defence/BarrelFrames.h"
#include "Engine/Actions/Action.h"

namespace kro::Game::Components {

/// Turns a defence's turret: to its target before the attack begins, after it with every shot, and idly to and fro,
/// facing away from the town hall, in the player's own village. Angles are radians, anticlockwise from +x.
class Barrel : public GameComponent {
public:
    void setProperty(const std::string& key, const FptNode& node) override;
    void onActive() override;
    void update(float dt) override;

    void rotateTo(float angle, bool attackAfterTurn);
    void randomMove();
    void resetCenterAngle();

protected:
    void onAttach() override;

private:
    void onTargetSelected(const Core::Message& message);
    void onPerformAttack();
    void onNOTIFY_BATTLE_COMMAND_SELECT_TARGET(const Core::Message& message);
    void onNOTIFY_BATTLE_COMMAND_PERFORM_ATTACK(const Core::Message& message);
    void changeBuildingStatus(const Core::Message& message);
    void onCenterAngle();

    /// The ring of the building's level; null when none is configured.
    const BarrelFrames* frameSet() const;
    void draw(float progress, int from) const;
    bool hasLivingTarget() const;
    float angleTo(const std::weak_ptr<Core::Entity>& other) const;
    void followTarget();
    void recoil() const;

    std::string _spriteName;
    float _startDegrees = 0;
    float _framesPerSecond = 12;
    int _frameCount = 0;
    std::vector<int> _flipFrames;
    std::vector<BarrelFrames> _frameSets;

    std::weak_ptr<Core::Entity> _target;
    int _fromFrame = 0;
    int _toFrame = 0;
    int _currentFrame = 0;  // Where the last finished turn ended.
    float _elapsed = 0;
    float _maxTurnTime = 0;
    float _centerAngle = 0;
    bool _attackAfterTurn = false;
    engine::WeakRef<engine::Action> _idleSweep;
};

}  // namespace kro::Game::Components
