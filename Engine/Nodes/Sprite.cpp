/*
 * Turns a sprite frame into one textured quad. The factories, the init methods and the setters
 * that choose a picture all end in setDisplayFrame, which keeps the frame, takes on its untrimmed
 * size and has layOutQuad work out the corners and texture coordinates. Drawing then only hands
 * the stored quad to the renderer, so whatever alters the frame or a flip must lay the quad out
 * again.
 */
#include "Engine/Nodes/Sprite.h"

#include "Engine/Base/Log.h"
#include "Engine/Graphics/Renderer.h"
#include "Engine/Graphics/SpriteFrameCache.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Ref<Sprite> Sprite::createWithTexture(Texture* texture) {
    return texture ? createWithTexture(texture, {{}, texture->getSize()}) : nullptr;
}

Ref<Sprite> Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    auto sprite = make<Sprite>();
    return sprite->initWithTexture(texture, rect) ? sprite : nullptr;
}

Ref<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto sprite = make<Sprite>();
    return sprite->initWithSpriteFrame(frame) ? sprite : nullptr;
}

Ref<Sprite> Sprite::createWithSpriteFrameName(std::string_view name) {
    return createWithSpriteFrame(SpriteFrameCache::shared().get(name));
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    return texture && initWithSpriteFrame(make<SpriteFrame>(texture, rect));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    setDisplayFrame(frame);
    return frame != nullptr;
}

bool Sprite::initWithSpriteFrameName(std::string_view name) {
    return initWithSpriteFrame(SpriteFrameCache::shared().get(name));
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame)
        return;
    _frame = frame;
    if (getContentSize() != frame->getOriginalSize())
        setContentSize(frame->getOriginalSize());
    layOutQuad();
}

void Sprite::setDisplayFrameWithAnimationName(std::string_view animation, int index) {
    const Animation* found = AnimationCache::shared().find(animation);
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (found && index >= 0 && index < std::ssize(found->frames))
        setDisplayFrame(found->frames[static_cast<std::size_t>(index)]);
    else
        log::warning("no frame ", index, " in animation \"", animation, "\"");
}

void Sprite::setFlipX(bool flipped) {
    // The exchange stores the new value and yields the old one, so corners set by setQuadCorners
    // survive a call that changes nothing.
    if (std::exchange(_flipX, flipped) != flipped)
        layOutQuad();
}

void Sprite::setFlipY(bool flipped) {
    if (std::exchange(_flipY, flipped) != flipped)
        layOutQuad();
}

ShaderProgram* Sprite::getShaderProgram() const {
    return _program ? _program.get() : &ShaderProgram::standard();
}

void Sprite::setShaderProgram(ShaderProgram* program) {
    // The standard program is stored as null, so draw passes the same null whether it was set by
    // name or never set.
    _program = program == &ShaderProgram::standard() ? nullptr : program;
}

void Sprite::setQuadCorners(const std::array<Point, 4>& corners) {
    _quad.corners = corners;
}

void Sprite::layOutQuad() {
    if (!_frame)
        return;
    const Rect& rect = _frame->getRect();
    const Size whole = _frame->getOriginalSize();
    const float left = _frame->getTrim().x;
    const float top = _frame->getTrim().y;
    // What was trimmed off the far side. A whole width of 100 with 60 shown and a left trim of 10
    // leaves 30 on the right, so a flipped picture starts at 30 instead of 10 and mirrors within
    // the untrimmed box.
    const float right = whole.width - rect.size.width - left;
    const float bottom = whole.height - rect.size.height - top;
    _quad.setCorners({{_flipX ? right : left, _flipY ? top : bottom}, rect.size});

    const Point first{_flipX ? rect.maxX() : rect.minX(), _flipY ? rect.maxY() : rect.minY()};
    // A flip starts at the far edge and runs backwards: a rectangle from 20 to 80 starts at 80
    // with a width of -60.
    const Size extent{_flipX ? -rect.size.width : rect.size.width, _flipY ? -rect.size.height : rect.size.height};
    _quad.setTexCoords({first, extent}, _frame->getTexture()->getSize());
}

void Sprite::draw(Renderer& renderer, const Transform& nodeToWorld) {
    if (_frame)
        renderer.drawQuad(_quad, nodeToWorld, getDisplayedColor(), {_frame->getTexture(), _program, _blend});
}

}  // namespace engine
