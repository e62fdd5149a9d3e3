#pragma once

#include <array>
#include <string_view>

#include "Engine/Graphics/Quad.h"
#include "Engine/Graphics/SpriteFrame.h"
#include "Engine/Nodes/Node.h"

namespace engine {

class ShaderProgram;

/// A node that shows a rectangle of a texture. Its anchor starts in the middle. Its size follows what it shows;
/// setting another size does not stretch the picture.
class Sprite : public Node {
public:
    /// Shows nothing yet.
    Sprite();

    /// These give null, and the `init` forms false, when the texture or frame is missing. A missing name is logged.
    static Ref<Sprite> createWithTexture(Texture* texture);
    static Ref<Sprite> createWithTexture(Texture* texture, const Rect& rect);
    static Ref<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    static Ref<Sprite> createWithSpriteFrameName(std::string_view name);
    bool initWithTexture(Texture* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(std::string_view name);

    /// Null only while the sprite has never shown anything.
    SpriteFrame* getDisplayFrame() const { return _frame; }
    /// A missing frame changes nothing; a missing name is logged.
    void setDisplayFrame(SpriteFrame* frame);
    void setDisplayFrameName(std::string_view name) { initWithSpriteFrameName(name); }
    void setDisplayFrameWithAnimationName(std::string_view animation, int index);

    Texture* getTexture() const { return _frame ? _frame->getTexture() : nullptr; }
    Rect getTextureRect() const { return _frame ? _frame->getRect() : Rect{}; }
    /// Shows another rectangle of the same texture, in pixels from its top left.
    void setTextureRect(const Rect& rect) { initWithTexture(getTexture(), rect); }

    bool isFlipX() const { return _flipX; }
    bool isFlipY() const { return _flipY; }
    void setFlipX(bool flipped);
    void setFlipY(bool flipped);

    BlendFunc getBlendFunc() const { return _blend; }
    void setBlendFunc(BlendFunc blend) { _blend = blend; }

    /// Never null; setting null goes back to the standard program.
    ShaderProgram* getShaderProgram() const;
    void setShaderProgram(ShaderProgram* program);

    /// In the sprite's own space.
    const Quad& getQuad() const { return _quad; }
    /// Stretches the picture onto four corners, in the order of `Quad`, until the frame or a flip changes.
    void setQuadCorners(const std::array<Point, 4>& corners);

protected:
    void draw(Renderer& renderer, const Transform& nodeToWorld) override;

private:
    void layOutQuad();

    Quad _quad;
    Ref<SpriteFrame> _frame;
    Ref<ShaderProgram> _program;
    BlendFunc _blend;
    bool _flipX = false;
    bool _flipY = false;
};

}  // namespace engine
