/*
 * Wraps small functions as actions that run once, in a single step, on the node acted on.
 * `instant` gives each lambda its own action type, and since no time is used, a sequence goes on
 * to its next step in the same frame.
 */
#include "Engine/Actions/Actions.h"
#include "Engine/Nodes/Sprite.h"

namespace engine {
namespace {

template <class Perform>
class Instant final : public InstantAction {
public:
    explicit Instant(Perform perform) : _perform(std::move(perform)) {}

    // Copies the callable, so a clone has its own copy of what was captured.
    Ref<Action> clone() const override { return make<Instant>(_perform); }

private:
    void perform(Node& target) override { _perform(target); }

    Perform _perform;
};

template <class Perform>
Ref<Action> instant(Perform perform) {
    return make<Instant<Perform>>(std::move(perform));
}

Ref<Action> flip(void (Sprite::*setFlip)(bool), bool flipped) {
    return instant([=](Node& node) {
        if (auto* sprite = dynamic_cast<Sprite*>(&node))
            (sprite->*setFlip)(flipped);
    });
}

}  // namespace

inline namespace actions {

Ref<Action> call(std::function<void()> function) {
    return instant([function = std::move(function)](Node&) {
        if (function)
            function();
    });
}

Ref<Action> callWithTarget(std::function<void(Node&)> function) {
    // An empty function would throw when called, so it is replaced by a call that does nothing.
    return function ? instant(std::move(function)) : call({});
}

Ref<Action> callAfter(float seconds, std::function<void()> function) {
    return sequence(delay(seconds), call(std::move(function)));
}

Ref<Action> place(Point position) {
    return instant([position](Node& node) { node.setPosition(position); });
}

Ref<Action> show() {
    return instant([](Node& node) { node.setVisible(true); });
}

Ref<Action> hide() {
    return instant([](Node& node) { node.setVisible(false); });
}

Ref<Action> removeSelf() {
    // This may drop the node's last owner; `ActionManager::update` holds a reference until the
    // step is over.
    return instant([](Node& node) { node.removeFromParent(); });
}

Ref<Action> flipX(bool flipped) {
    return flip(&Sprite::setFlipX, flipped);
}

Ref<Action> flipY(bool flipped) {
    return flip(&Sprite::setFlipY, flipped);
}

}  // namespace actions
}  // namespace engine
