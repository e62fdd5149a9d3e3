/*
 * Frames reach the target by one of two routes: as an additional transform, or as the sprite's own
 * transform. The base class picks the due frame and remembers how far the run has got.
 */
#include "KroFramework/Actions/MarixAnimation.h"

#include "KroFramework/Core/MemPool.h"
#include "KroGraphics/Nodes/Sprite.h"

namespace kro::Utilities {

engine::Ref<MarixAnimation> MarixAnimation::create(Frames frames, float fps, bool restoreOnStop, bool isSummation) {
    return engine::make<MarixAnimation>(makePooled<Frames>(std::move(frames)), fps, restoreOnStop, isSummation);
}

engine::Ref<engine::Action> MarixAnimation::clone() const {
    return engine::make<MarixAnimation>(frames(), fps(), _restoreOnStop, _isSummation);
}

engine::Ref<MarixAnimation> MarixAnimation::reverse() const {
    return create(reversedFrames(), fps(), _restoreOnStop, _isSummation);
}

void MarixAnimation::onStart() {
    // Rewinds to frame 0; without this call a second run would skip the frames up to the last one
    // shown before.
    KeyframeAnimation::onStart();
    getTarget()->setAdditionalTransform({});
}

void MarixAnimation::update(float t) {
    engine::Node* target = getTarget();
    // A hidden target takes no frame, so nothing counts as shown and the one due on its return
    // still plays.
    const engine::Transform* frame = target && target->isVisible() ? takeDueFrame(t) : nullptr;
    if (!frame)
        return;
    if (_isSummation)
        target->setAdditionalTransform(*frame);
    else if (auto* sprite = dynamic_cast<Graphics::Sprite*>(target))
        sprite->setTransform(*frame);
}

void MarixAnimation::onStop() {
    if (_restoreOnStop)
        getTarget()->setAdditionalTransform({});
}

}  // namespace kro::Utilities
