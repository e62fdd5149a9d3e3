#pragma once

#include <string_view>

#include "Engine/Graphics/SpriteFrame.h"
#include "Engine/Nodes/Node.h"

namespace engine {

/// A picture that fills any content size: its corners keep their size and the rest stretches. It starts with the size
/// of its frame and the anchor in its middle, and all its children are drawn above it.
class NineSliceSprite : public Node {
public:
    NineSliceSprite();

    /// `insets` is the part that stretches both ways, from the frame's top left; all zero means the middle third.
    /// The result is never null: without a frame it is an empty node that takes a size and children all the same.
    static Ref<NineSliceSprite> createWithSpriteFrame(SpriteFrame* frame, const Rect& insets = {});
    static Ref<NineSliceSprite> createWithSpriteFrameName(std::string_view name, const Rect& insets = {});
    /// These also take the frame's size. False, with nothing changed, when the frame is missing; a name is logged.
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& insets = {});
    bool initWithSpriteFrameName(std::string_view name, const Rect& insets = {});

    Size getOriginalSize() const { return _frame ? _frame->getOriginalSize() : Size{}; }
    const Rect& getCapInsets() const { return _insets; }

    void visit(Renderer& renderer, const Transform& parentToWorld) override;

protected:
    void draw(Renderer& renderer, const Transform& nodeToWorld) override;

private:
    Ref<SpriteFrame> _frame;
    Rect _insets;
};

}  // namespace engine
