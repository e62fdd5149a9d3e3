/*
 * Joins the sprite to the typesetter: whenever the text or a font setting changes, a new frame is
 * typeset and shown in place of the old one. The setters share one path, which leaves the frame
 * alone when the value is the same.
 */
#include "Engine/Nodes/Label.h"

#include <cmath>

#include "Engine/Graphics/Typesetter.h"

namespace engine {

Label::Label(std::string_view text, FontDefinition font) : _text(text), _font(std::move(font)) {
    typeset();
}

Ref<Label> Label::create(std::string_view text, std::string_view fontName, float fontSize, Size dimensions,
                         HAlign hAlign, VAlign vAlign) {
    return make<Label>(text, FontDefinition{std::string(fontName), fontSize, dimensions, hAlign, vAlign});
}

template <class T>
void Label::restyle(T& setting, T value) {
    if (setting == value)
        return;
    // Stored first, since typesetting reads the members and not the argument.
    setting = std::move(value);
    typeset();
}

void Label::setString(std::string_view text) {
    restyle(_text, std::string(text));
}

void Label::setFontSize(float size) {
    restyle(_font.fontSize, size);
}

void Label::setDimensions(Size dimensions) {
    restyle(_font.dimensions, dimensions);
}

void Label::draw(Renderer& renderer, const Transform& nodeToWorld) {
    // Text that is neither scaled nor turned stays sharp if it starts on a whole pixel.
    const Point origin{nodeToWorld.tx, nodeToWorld.ty};
    // Equality with a pure translation rules out scaling, turning and skewing. Such a label at
    // (10.4, 7.6) is drawn at (10, 8).
    const bool plain = nodeToWorld == Transform::translation(origin);
    Sprite::draw(renderer, plain ? Transform::translation({std::round(origin.x), std::round(origin.y)}) : nodeToWorld);
}

void Label::typeset() {
    setDisplayFrame(typesetText(_text, _font));
}

}  // namespace engine
