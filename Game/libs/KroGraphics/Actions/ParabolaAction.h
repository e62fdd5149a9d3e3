#pragma once

#include "Engine/Actions/Action.h"
#include "Engine/Base/Geometry.h"

/// Throws a node from where it stands at the start to an end point. The arc grows with the square of the flight time.
class ParabolaAction final : public engine::IntervalAction {
public:
    ParabolaAction(float duration, engine::Point end) : IntervalAction(duration), _end(end) {}

    static engine::Ref<ParabolaAction> createParabolaAction(float duration, engine::Point end) {
        return engine::make<ParabolaAction>(duration, end);
    }

    engine::Ref<engine::Action> clone() const override { return createParabolaAction(getDuration(), _end); }
    void update(float t) override;

private:
    void onStart() override;

    engine::Point _start;
    engine::Point _end;
};
