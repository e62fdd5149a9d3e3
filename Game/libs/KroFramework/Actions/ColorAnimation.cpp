/*
 * Each update takes the due frame from the base class and writes it to the sprite as a colour and
 * a separate opacity. Clones share one frame list, while a reversed action builds its own.
 */
#include "KroFramework/Actions/ColorAnimation.h"

#include "Engine/Nodes/Sprite.h"
#include "KroFramework/Core/MemPool.h"

namespace kro::Utilities {

engine::Ref<ColorAnimation> ColorAnimation::create(Frames frames, float fps, bool restoreOnStop) {
    return engine::make<ColorAnimation>(makePooled<Frames>(std::move(frames)), fps, restoreOnStop);
}

engine::Ref<engine::Action> ColorAnimation::clone() const {
    return engine::make<ColorAnimation>(frames(), fps(), _restoreOnStop);
}

engine::Ref<ColorAnimation> ColorAnimation::reverse() const {
    return create(reversedFrames(), fps(), _restoreOnStop);
}

void ColorAnimation::update(float t) {
    // A null frame is already on show or past the end, so the sprite keeps what it has.
    if (const engine::Color4* frame = takeDueFrame(t))
        show(*frame);
}

void ColorAnimation::onStop() {
    if (_restoreOnStop)
        show(engine::withAlpha(engine::kWhite, 255));
}

void ColorAnimation::show(engine::Color4 color) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(getTarget())) {
        sprite->setColor(color.rgb());
        sprite->setOpacity(color.a);
    }
}

}  // namespace kro::Utilities
