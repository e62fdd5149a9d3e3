#pragma once

#include <vector>

#include "Engine/Base/Geometry.h"
#include "Engine/Graphics/Texture.h"

namespace engine {

/// A rectangle of a texture, in pixels from its top left. It may be what is left of a larger picture whose clear
/// margins were trimmed. It never changes, and keeps its texture alive.
class SpriteFrame final : public Object {
public:
    SpriteFrame(Ref<Texture> texture, const Rect& rect) : SpriteFrame(std::move(texture), rect, rect.size, {}) {}
    SpriteFrame(Ref<Texture> texture, const Rect& rect, Size originalSize, Point trim)
        : _texture(std::move(texture)), _rect(rect), _originalSize(originalSize), _trim(trim) {}

    Texture* getTexture() const { return _texture; }
    const Rect& getRect() const { return _rect; }
    /// Before trimming.
    Size getOriginalSize() const { return _originalSize; }
    /// How much was cut from the left and from the top.
    Point getTrim() const { return _trim; }

private:
    Ref<Texture> _texture;
    Rect _rect;
    Size _originalSize;
    Point _trim;
};

/// Frames to be shown one after another by the `animate` action.
class Animation final : public Object {
public:
    Animation(std::vector<Ref<SpriteFrame>> frames, float delayPerFrame, bool restoresOriginalFrame = false)
        : frames(std::move(frames)), delayPerFrame(delayPerFrame), restoresOriginalFrame(restoresOriginalFrame) {}

    const std::vector<Ref<SpriteFrame>> frames;
    const float delayPerFrame;
    const bool restoresOriginalFrame;
};

}  // namespace engine
