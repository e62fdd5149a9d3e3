#pragma once

#include "Engine/Actions/Action.h"
#include "Engine/Base/Geometry.h"

namespace kro::Utilities {

/// Jitters a node around where it stands at the start, by up to the strength on each axis, and then puts it back.
class CCShake final : public engine::IntervalAction {
public:
    CCShake(float duration, engine::Point strength) : IntervalAction(duration), _strength(strength) {}

    static engine::Ref<CCShake> actionWithDuration(float duration, float strength) {
        return actionWithDuration(duration, strength, strength);
    }
    static engine::Ref<CCShake> actionWithDuration(float duration, float strengthX, float strengthY) {
        return engine::make<CCShake>(duration, engine::Point{strengthX, strengthY});
    }

    engine::Ref<engine::Action> clone() const override { return engine::make<CCShake>(getDuration(), _strength); }
    void update(float t) override;

private:
    void onStart() override;
    void onStop() override;

    engine::Point _start;
    engine::Point _strength;
};

}  // namespace kro::Utilities
