/*
 * Draws a picture as a grid of three by three quads on a node of any size. For each axis, cut
 * finds four boundaries in the picture and the matching four on the node, and draw pairs them into
 * the rectangles of each quad. Drawing follows a visit of its own, which puts the picture below
 * even the children with negative z.
 */
#include "Engine/Nodes/NineSliceSprite.h"

#include <algorithm>

#include "Engine/Graphics/Renderer.h"
#include "Engine/Graphics/SpriteFrameCache.h"

namespace engine {
namespace {

/// The four cuts along one axis, in the picture and on the node.
struct Cuts {
    std::array<float, 4> source;
    std::array<float, 4> shown;
};

// A picture 30 long that stretches from 10 to 20 has a head and a tail of 10. Shown at 100, it is
// cut at 0, 10, 90 and 100. Shown at 10, the fit is 0.5 and the cuts are 0, 5, 5 and 10, so the
// middle vanishes.
Cuts cut(float pictureLength, float stretchFrom, float stretchTo, float shownLength) {
    const float head = std::clamp(stretchFrom, 0.0f, std::max(pictureLength, 0.0f));
    // A stretch that ends before the head does counts as empty, and one that runs past the picture
    // leaves no tail.
    const float tail = std::max(pictureLength - std::max(stretchTo, head), 0.0f);
    // Where even the two ends do not fit, they shrink together.
    const float fit = head + tail > std::max(shownLength, 0.0f) ? shownLength / (head + tail) : 1;
    return {{0, head, pictureLength - tail, pictureLength}, {0, head * fit, shownLength - tail * fit, shownLength}};
}

}  // namespace

NineSliceSprite::NineSliceSprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Ref<NineSliceSprite> NineSliceSprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& insets) {
    auto sprite = make<NineSliceSprite>();
    sprite->initWithSpriteFrame(frame, insets);
    return sprite;
}

Ref<NineSliceSprite> NineSliceSprite::createWithSpriteFrameName(std::string_view name, const Rect& insets) {
    return createWithSpriteFrame(SpriteFrameCache::shared().get(name), insets);
}

bool NineSliceSprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& insets) {
    if (!frame)
        return false;
    _frame = frame;
    _insets = insets;
    setContentSize(frame->getOriginalSize());
    return true;
}

bool NineSliceSprite::initWithSpriteFrameName(std::string_view name, const Rect& insets) {
    return initWithSpriteFrame(SpriteFrameCache::shared().get(name), insets);
}

void NineSliceSprite::visit(Renderer& renderer, const Transform& parentToWorld) {
    if (!isVisible())
        return;
    const Transform toWorld = nodeToParentTransform().then(parentToWorld);
    draw(renderer, toWorld);
    sortChildren();
    for (std::size_t i = 0; i < getChildren().size(); ++i)
        getChildren()[i]->visit(renderer, toWorld);
}

void NineSliceSprite::draw(Renderer& renderer, const Transform& nodeToWorld) {
    if (!_frame)
        return;
    const Rect& picture = _frame->getRect();
    const Size size = getContentSize();
    const Size third = picture.size / 3;
    // For a picture of 30 by 60, the default middle starts at (10, 20) and measures 10 by 20.
    const Rect middle = _insets == Rect{} ? Rect{{third.width, third.height}, third} : _insets;
    const Cuts across = cut(picture.size.width, middle.minX(), middle.maxX(), size.width);
    const Cuts down = cut(picture.size.height, middle.minY(), middle.maxY(), size.height);

    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const auto slice = [&](const auto& xs, const auto& ys) {
                return Rect{{xs[column], ys[row]}, {xs[column + 1] - xs[column], ys[row + 1] - ys[row]}};
            };
            const Rect source = slice(across.source, down.source);
            const Rect shown = slice(across.shown, down.shown);
            Quad quad;
            // The cuts count down from the top while y is up on the node. At a height of 100, a
            // top row shown from 0 to 10 gets its lower edge at 90.
            quad.setCorners({{shown.minX(), size.height - shown.maxY()}, shown.size});
            // The cuts count from the frame's own corner, so its origin in the texture is added.
            quad.setTexCoords({picture.origin + source.origin, source.size}, _frame->getTexture()->getSize());
            renderer.drawQuad(quad, nodeToWorld, getDisplayedColor(), {_frame->getTexture()});
        }
    }
}

}  // namespace engine
