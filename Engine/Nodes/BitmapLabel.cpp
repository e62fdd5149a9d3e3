/*
 * Lays out text as one textured quad for each character found in the font. The work is done when
 * the string changes; drawing just submits the stored quads with the current colour. Layout starts
 * at the top line and moves down, with y pointing up.
 */
#include "Engine/Nodes/BitmapLabel.h"

#include <algorithm>

#include "Engine/Base/Log.h"
#include "Engine/Graphics/BitmapFont.h"
#include "Engine/Graphics/Renderer.h"

namespace engine {

BitmapLabel::BitmapLabel(Ref<BitmapFont> font) : _font(std::move(font)) {
    setAnchorPoint({0.5f, 0.5f});
    // One line high from the start, because setting an empty string on a new label returns early.
    Node::setContentSize({0, _font->getLineHeight()});
}

Ref<BitmapLabel> BitmapLabel::create(std::string_view text, std::string_view fontFile) {
    Ref<BitmapFont> font = BitmapFont::load(fontFile);
    if (!font)
        return nullptr;
    auto label = make<BitmapLabel>(std::move(font));
    label->setString(text);
    return label;
}

void BitmapLabel::setString(std::string_view text) {
    if (text == _text)
        return;
    _text = text;
    _glyphs.clear();

    const float height = _font->getLineHeight() * static_cast<float>(1 + std::ranges::count(_text, '\n'));
    float width = 0;
    Point pen{0, height};
    for (const char32_t character : decodeUtf8(_text)) {
        if (character == U'\n') {
            pen = {0, pen.y - _font->getLineHeight()};
        } else if (const BitmapFont::Glyph* glyph = _font->find(character)) {
            const Size size = glyph->rect.size;
            Quad& quad = _glyphs.emplace_back();
            // The pen marks the top of the line. With two lines of 20, the second starts at 20,
            // and a glyph 10 high with an offset of 3 has its bottom at 7.
            quad.setCorners({{pen.x + glyph->offset.x, pen.y - glyph->offset.y - size.height}, size});
            quad.setTexCoords(glyph->rect, _font->getTexture()->getSize());
            pen.x += glyph->advance;
            width = std::max(width, pen.x);
        } else {
            log::warning("the bitmap font has no \"", encodeUtf8({&character, 1}), "\" for \"", _text, "\"");
        }
    }
    setContentSize({width, height});
}

void BitmapLabel::draw(Renderer& renderer, const Transform& nodeToWorld) {
    for (const Quad& glyph : _glyphs)
        renderer.drawQuad(glyph, nodeToWorld, getDisplayedColor(), {_font->getTexture()});
}

}  // namespace engine
