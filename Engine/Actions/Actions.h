#pragma once

#include <concepts>
#include <functional>
#include <vector>

#include "Engine/Actions/Action.h"
#include "Engine/Base/Color.h"
#include "Engine/Base/Geometry.h"

namespace engine {

class Animation;

using ActionList = std::vector<Ref<Action>>;

/// Runs another action faster or slower.
class SpeedAction final : public Action {
public:
    SpeedAction(Ref<Action> action, float factor) : _action(std::move(action)), _factor(factor) {}

    /// Also in mid-run; at 0 or below the action stands still.
    void setSpeed(float factor) { _factor = factor; }

    Ref<Action> clone() const override;
    float getDuration() const override;

private:
    void onStart() override;
    bool onStep(double& time) override;
    std::span<const Ref<Action>> parts() const override { return {&_action, 1}; }

    Ref<Action> _action;
    float _factor;
};

/// The ready-made actions. Durations are in seconds.
///
///     using namespace engine::actions;
///     node->runAction(sequence(delay(0.2f), parallel(fadeOut(1), moveBy(1, {0, 40})), call([this] { close(); })));
inline namespace actions {

/// One after another. Time left over by one goes to the next, so a long frame skips nothing and nothing drifts. Null
/// entries are left out, and an empty list ends at once.
Ref<Action> sequence(ActionList steps);

/// All together, for as long as the longest takes.
Ref<Action> parallel(ActionList branches);

template <std::convertible_to<Ref<Action>>... Steps>
Ref<Action> sequence(Steps... steps) {
    return sequence(ActionList{std::move(steps)...});
}

template <std::convertible_to<Ref<Action>>... Branches>
Ref<Action> parallel(Branches... branches) {
    return parallel(ActionList{std::move(branches)...});
}

Ref<Action> repeat(Ref<Action> action, int times);
/// An action that takes no time is repeated once a frame.
Ref<Action> repeatForever(Ref<Action> action);
Ref<SpeedAction> speed(Ref<Action> action, float factor);
/// Acts on `target`, if that still lives, but pauses and stops with the node that runs it.
Ref<Action> targeted(Node* target, Ref<Action> action);
/// Starts fast and slows down: the action sees t to the power of 1 / `rate`.
Ref<IntervalAction> easeOut(Ref<IntervalAction> action, float rate);

Ref<Action> call(std::function<void()> function);
Ref<Action> callWithTarget(std::function<void(Node&)> function);
/// Short for a delay and a call.
Ref<Action> callAfter(float seconds, std::function<void()> function);
Ref<Action> place(Point position);
Ref<Action> show();
Ref<Action> hide();
Ref<Action> removeSelf();
/// These do nothing on a node that is not a sprite.
Ref<Action> flipX(bool flipped);
Ref<Action> flipY(bool flipped);

Ref<IntervalAction> delay(float duration);
/// Whatever else moves the node meanwhile adds to these. Undisturbed, `moveTo` ends exactly on its destination.
Ref<IntervalAction> moveTo(float duration, Point destination);
Ref<IntervalAction> moveBy(float duration, Point offset);
Ref<IntervalAction> scaleTo(float duration, float scale);
Ref<IntervalAction> scaleTo(float duration, float scaleX, float scaleY);
Ref<IntervalAction> scaleBy(float duration, float factor);
Ref<IntervalAction> scaleBy(float duration, float factorX, float factorY);
/// Angles are taken as they are: from 0 to 350 is nearly a whole turn.
Ref<IntervalAction> rotateTo(float duration, float degrees);
Ref<IntervalAction> rotateBy(float duration, float degrees);
Ref<IntervalAction> fadeTo(float duration, std::uint8_t opacity);
/// From 0 to 255 and from 255 to 0, whatever the opacity was.
Ref<IntervalAction> fadeIn(float duration);
Ref<IntervalAction> fadeOut(float duration);
Ref<IntervalAction> tintTo(float duration, Color3 color);
/// Channels stop at 0 and 255.
Ref<IntervalAction> tintBy(float duration, int red, int green, int blue);
/// Hands `apply` a value that goes from `from` to `to`.
Ref<IntervalAction> tween(float duration, float from, float to, std::function<void(float)> apply);
/// Shows the frames on a sprite, once. The last one stays, unless the animation restores the original frame.
Ref<IntervalAction> animate(Ref<Animation> animation);

}  // namespace actions
}  // namespace engine
