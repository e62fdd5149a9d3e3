/*
 * Describes one kind of character as plain values that are filled once and then read through
 * getters. `initialize` must run before the getters mean anything; until then they give the
 * defaults written beside the fields. The three protected overrides supply the base class with
 * this type's table keys.
 */
#pragma once

#include "Model/Config/ObjectConfigElement.h"

namespace kro::Game::Model {

// Both values are read in the constructor and have no setters, so one instance can be shared
// without being changed.
class CharacterMovementOffset {
public:
    explicit CharacterMovementOffset(const FptNode& node);

    float amount() const { return _amount; }
    float speed() const { return _speed; }

private:
    float _amount;
    float _speed;
};

/// An entry of "characters.json". Its build resource is its training resource.
class CharacterConfigElement : public ObjectConfigElement {
public:
    void initialize(const FptNode& node) override;

    const std::string& icon() const { return _icon; }
    int housingSpace() const { return _housingSpace; }
    bool isisJumper() const { return _isJumper; }
    // Null until `initialize` has run.
    const std::shared_ptr<CharacterMovementOffset>& movementOffset() const { return _movementOffset; }
    const std::string& tombStone() const { return _tombStone; }
    // The reference points into this element, so copy the value if it must outlive the element.
    const BuildingClass& preferedTargetBuildingClass() const { return _preferedTargetBuildingClass; }
    bool isisFlying() const { return _isFlying; }
    bool isselfAsAoeCenter() const { return _selfAsAoeCenter; }
    ResourceType upgradeResource() const { return _upgradeResource; }
    // Has no field of its own here; it reads the inherited build resource, which `initialize`
    // fills from "TrainingResource".
    ResourceType trainingResource() const { return buildResource(); }
    /// Counted from 1.
    int barrackLevel() const { return _barrackLevel; }
    int preferedTargetDamageMod() const { return _preferedTargetDamageMod; }
    int dieDamageDelay() const { return _dieDamageDelay; }
    /// The figure that the player is shown.
    float speed() const { return _speed; }
    /// In points per second.
    float realSpeed() const;
    /// In seconds.
    int trainingTime() const { return _trainingTime; }
    int attackAnimationNum() const { return _attackAnimationNum; }

protected:
    std::span<const LevelDataKey> levelSpecialDataTranslateTable() const override;
    const AttackDetial::Keys& attackDetialTranslateTable() const override;
    const EffectKeys& effectTranslateTable() const override;

private:
    std::string _icon;
    int _housingSpace = 0;
    bool _isJumper = false;
    std::shared_ptr<CharacterMovementOffset> _movementOffset;
    std::string _tombStone;
    BuildingClass _preferedTargetBuildingClass = BuildingClass::None;
    bool _isFlying = false;
    bool _selfAsAoeCenter = false;
    ResourceType _upgradeResource = ResourceType::None;
    int _barrackLevel = 0;
    int _preferedTargetDamageMod = 0;
    int _dieDamageDelay = 0;
    float _speed = 0;
    int _trainingTime = 0;
    // The same 1 is the fallback in `initialize`, so keep the two equal.
    int _attackAnimationNum = 1;
};

}  // namespace kro::Game::Model
