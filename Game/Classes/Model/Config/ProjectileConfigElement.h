/*
 * Adds flight, emitter and trajectory values to the common element, each held once and not per
 * level.
 */
#pragma once

#include "Model/Config/ObjectConfigElement.h"

namespace kro::Game::Model {

/// An entry of "projectiles.json".
class ProjectileConfigElement : public ObjectConfigElement {
public:
    void initialize(const FptNode& node) override;

    const std::string& particleEmitter() const { return _particleEmitter; }
    // Held apart from the level lists, so `levelText` with `ExportName` gives the empty text for a
    // projectile.
    const std::string& exportName() const { return _exportName; }
    /// In points per second.
    int flySpeed() const;
    int startOffset() const { return _startOffset; }
    int startHeight() const { return _startHeight; }

    /// The shape of the trajectory.
    int widthX() const { return _widthX; }
    int upY() const { return _upY; }
    int middleY() const { return _middleY; }
    int downY() const { return _downY; }

protected:
    std::span<const LevelDataKey> levelSpecialDataTranslateTable() const override;
    const AttackDetial::Keys& attackDetialTranslateTable() const override;
    const EffectKeys& effectTranslateTable() const override;

private:
    std::string _particleEmitter;
    std::string _exportName;
    // The number as the table gives it; `flySpeed` converts it on each call, so it must not be
    // used as points per second.
    int _speed = 0;
    int _startOffset = 0;
    int _startHeight = 0;
    int _widthX = 0;
    int _upY = 0;
    int _middleY = 0;
    int _downY = 0;
};

}  // namespace kro::Game::Model
