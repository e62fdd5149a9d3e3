#pragma once

#include "Engine/Base/Geometry.h"

namespace kro::EffectsSystem {

/// The owner of an effect. Its effects hold it, and ask it in every frame.
class CEffectsObject {
public:
    virtual ~CEffectsObject() = default;

    /// Where its effects appear now.
    virtual engine::Point getEffectPosition() = 0;

    /// What it aims at now.
    virtual engine::Point getTargetPosition() = 0;

    virtual int getObjectID() = 0;

    /// True ends its effects at once.
    virtual bool isExpire() = 0;
};

}  // namespace kro::EffectsSystem
