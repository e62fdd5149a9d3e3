/*
 * Builds the actions that change a node over a set time. Each factory pairs an optional reader,
 * which takes a starting value from the node in `onStart`, with a function that `update` calls to
 * show the moment `t`, where 0 is the start and 1 the end. That pairing lives in `Change`, so
 * `onStart` has to come before the first `update`. Frame animation has a class of its own, because
 * it must remember which frame is showing and may put the old one back.
 */
#include <algorithm>
#include <cmath>

#include "Engine/Actions/Actions.h"
#include "Engine/Nodes/Sprite.h"

namespace engine {
namespace {

/// Reads a starting value from the node, then has `apply(node, start, t)` show each moment.
template <class Read, class Apply>
class Change final : public IntervalAction {
public:
    Change(float duration, Read read, Apply apply)
        : IntervalAction(duration), _read(std::move(read)), _apply(std::move(apply)) {}

    // Copies the two functions but not `_start`, so a clone reads a starting value of its own when
    // it starts.
    Ref<Action> clone() const override { return make<Change>(getDuration(), _read, _apply); }

    void update(float t) override {
        if (Node* node = getTarget())
            _apply(*node, _start, t);
    }

private:
    // Read at the start and not at construction, so whatever has happened to the node in between
    // counts. `std::invoke` lets the reader be a member function such as `&Node::getRotation` as
    // well as a plain function or a lambda.
    void onStart() override { _start = std::invoke(_read, *getTarget()); }

    Read _read;
    Apply _apply;
    std::invoke_result_t<Read, Node&> _start{};
};

template <class Read, class Apply>
Ref<IntervalAction> change(float duration, Read read, Apply apply) {
    return make<Change<Read, Apply>>(duration, std::move(read), std::move(apply));
}

/// A change that needs no starting value: `apply(node, t)`.
template <class Apply>
Ref<IntervalAction> over(float duration, Apply apply) {
    // The reader's 0 is only a placeholder that gives `Change` a type to store; the wrapper drops
    // it again.
    return change(
        duration, [](Node&) { return 0; }, [apply = std::move(apply)](Node& node, int, float t) { apply(node, t); });
}

/// Unlike `lerp`, exact at both ends.
Point between(Point from, Point to, float t) {
    return {std::lerp(from.x, to.x, t), std::lerp(from.y, to.y, t)};
}

// The ends are ints because `tintBy` may aim outside a byte, and converting such a float to a byte
// would be undefined. From 200 to 300, halfway gives 250, and from `t` = 0.55 on the result stays
// at 255. Fractions are cut off: halfway from 0 to 255 is 127.
std::uint8_t channelBetween(int from, int to, float t) {
    const float value = std::lerp(static_cast<float>(from), static_cast<float>(to), t);
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

// Lets a move share the node with other movers, by comparing where the node is with where this
// move last put it.
struct Journey {
    Point start;
    Point lastSet;
    Point drift;  ///< How far others have moved the node meanwhile.

    static Journey of(const Node& node) { return {node.getPosition(), node.getPosition(), {}}; }

    void advance(Node& node, Point end, float t) {
        // Must come before `lastSet` is overwritten. On the way from 0 to 100, `t` = 0.25 sets 25;
        // if something else then pushes the node to 35, the drift becomes 10 and `t` = 0.5 sets 60
        // instead of 50.
        drift += node.getPosition() - lastSet;
        lastSet = between(start, end, t) + drift;
        node.setPosition(lastSet);
    }
};

// Packs both factors into a point so that `between` can blend them together.
Point scaleOf(const Node& node) {
    return {node.getScaleX(), node.getScaleY()};
}

void setScale(Node& node, Point scale) {
    node.setScale(scale.x, scale.y);
}

class Animate final : public IntervalAction {
public:
    // The base is initialised before the member, so the duration is read before the animation is
    // moved away. Four frames of 0.1 s make 0.4 s.
    explicit Animate(Ref<Animation> animation)
        : IntervalAction(animation->delayPerFrame * static_cast<float>(animation->frames.size())),
          _animation(std::move(animation)) {}

    Ref<Action> clone() const override { return make<Animate>(_animation); }

    void update(float t) override {
        // Keeps rounding from holding a frame back at the very moment that it is due.
        constexpr float kNudge = 1e-4f;
        const auto& frames = _animation->frames;
        if (!_sprite || !isRunning() || frames.empty())
            return;
        // With four frames, `t` = 0.5 gives frame 2. At `t` = 1 the result is 4, one past the end,
        // so the next line holds it at 3; the check for no frames above keeps that `size() - 1`
        // from wrapping round.
        const auto due = static_cast<std::size_t>(t * static_cast<float>(frames.size()) + kNudge);
        SpriteFrame* frame = frames[std::min(due, frames.size() - 1)];
        // Touches the sprite only when the frame changes, not on every update.
        if (std::exchange(_shown, frame) != frame)
            _sprite->setDisplayFrame(frame);
    }

private:
    void onStart() override {
        // Null when the target is not a sprite; `update` and `onStop` then do nothing.
        _sprite = dynamic_cast<Sprite*>(getTarget());
        // Forgets the frame of an earlier run, so that the first update sets one even if it is the
        // same.
        _shown = nullptr;
        if (_sprite && _animation->restoresOriginalFrame)
            _original = _sprite->getDisplayFrame();
    }

    void onStop() override {
        if (_sprite && _original)
            _sprite->setDisplayFrame(_original);
    }

    Ref<Animation> _animation;
    Sprite* _sprite = nullptr;
    // Only compared, never followed, so it need not own the frame.
    SpriteFrame* _shown = nullptr;
    // Owned, because the sprite shows other frames in the meantime. Stays null unless the
    // animation asks for its restoring.
    Ref<SpriteFrame> _original;
};

}  // namespace

inline namespace actions {

Ref<IntervalAction> delay(float duration) {
    return over(duration, [](Node&, float) {});
}

// Drift is added to the end point as well: a node that others have pushed by 10 stops 10 beyond
// `destination`.
Ref<IntervalAction> moveTo(float duration, Point destination) {
    return change(duration, Journey::of,
                  [=](Node& node, Journey& journey, float t) { journey.advance(node, destination, t); });
}

// Two of these on one node add up, as each takes the other's steps for drift.
Ref<IntervalAction> moveBy(float duration, Point offset) {
    return change(duration, Journey::of,
                  [=](Node& node, Journey& journey, float t) { journey.advance(node, journey.start + offset, t); });
}

Ref<IntervalAction> scaleTo(float duration, float scale) {
    return scaleTo(duration, scale, scale);
}

Ref<IntervalAction> scaleTo(float duration, float scaleX, float scaleY) {
    return change(duration, scaleOf, [=](Node& node, Point start, float t) {
        setScale(node, between(start, {scaleX, scaleY}, t));
    });
}

Ref<IntervalAction> scaleBy(float duration, float factor) {
    return scaleBy(duration, factor, factor);
}

// The factors apply to the scale at the start: from 2 with a factor of 3, halfway is 4 and the end
// is 6.
Ref<IntervalAction> scaleBy(float duration, float factorX, float factorY) {
    return change(duration, scaleOf, [=](Node& node, Point start, float t) {
        setScale(node, between(start, {start.x * factorX, start.y * factorY}, t));
    });
}

// Blends the plain numbers and does not look for the shorter way round: from 350 to 10 it turns
// back through 180.
Ref<IntervalAction> rotateTo(float duration, float degrees) {
    return change(duration, &Node::getRotation,
                  [=](Node& node, float start, float t) { node.setRotation(std::lerp(start, degrees, t)); });
}

Ref<IntervalAction> rotateBy(float duration, float degrees) {
    return change(duration, &Node::getRotation,
                  [=](Node& node, float start, float t) { node.setRotation(start + degrees * t); });
}

Ref<IntervalAction> fadeTo(float duration, std::uint8_t opacity) {
    return change(duration, &Node::getOpacity,
                  [=](Node& node, int start, float t) { node.setOpacity(channelBetween(start, opacity, t)); });
}

// Starts from 0 whatever the opacity was, so a half-visible node first drops to nothing. `fadeTo`
// starts from the present value.
Ref<IntervalAction> fadeIn(float duration) {
    return over(duration, [](Node& node, float t) { node.setOpacity(channelBetween(0, 255, t)); });
}

Ref<IntervalAction> fadeOut(float duration) {
    return over(duration, [](Node& node, float t) { node.setOpacity(channelBetween(255, 0, t)); });
}

Ref<IntervalAction> tintTo(float duration, Color3 color) {
    return change(duration, &Node::getColor, [=](Node& node, Color3 start, float t) {
        node.setColor({channelBetween(start.r, color.r, t), channelBetween(start.g, color.g, t),
                       channelBetween(start.b, color.b, t)});
    });
}

Ref<IntervalAction> tintBy(float duration, int red, int green, int blue) {
    return change(duration, &Node::getColor, [=](Node& node, Color3 start, float t) {
        node.setColor({channelBetween(start.r, start.r + red, t), channelBetween(start.g, start.g + green, t),
                       channelBetween(start.b, start.b + blue, t)});
    });
}

// The node is not passed on, yet the action still needs a target, since `Change` calls nothing
// without one.
Ref<IntervalAction> tween(float duration, float from, float to, std::function<void(float)> apply) {
    return over(duration, [from, to, apply = std::move(apply)](Node&, float t) { apply(std::lerp(from, to, t)); });
}

Ref<IntervalAction> animate(Ref<Animation> animation) {
    return make<Animate>(std::move(animation));
}

}  // namespace actions
}  // namespace engine
