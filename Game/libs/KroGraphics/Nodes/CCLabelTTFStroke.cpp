/*
 * Draws outlined text from two labels with the same string. The object itself is the outline,
 * filled and stroked in the outline colour, and its child `_face` is the white text without a
 * stroke. Changes to text, size or opacity must reach both labels, so the setters forward each one
 * and centre the face again where the layout may have changed.
 */
#include "KroGraphics/Nodes/CCLabelTTFStroke.h"

namespace kro::Graphics {

using engine::FontDefinition;

namespace {

constexpr float kExtraStroke = 4;
constexpr engine::TextShadow kShadow{.offset = {0, -3}};

FontDefinition layerOf(FontDefinition font, engine::Color3 fill, std::optional<engine::TextStroke> stroke) {
    // Both layers are cut to the same whole size, 24.7 to 24 for instance, so that their letters
    // match. Font name, dimensions and alignment pass through unchanged.
    font.fontSize = std::trunc(font.fontSize);
    font.fillColor = fill;
    font.stroke = stroke;
    font.shadow = kShadow;
    return font;
}

}  // namespace

engine::Ref<CCLabelTTFStroke> CCLabelTTFStroke::create(std::string_view text, std::string_view fontName, float fontSize,
                                                       float strokeSize, engine::Color3 outlineColor,
                                                       engine::HAlign hAlign, engine::VAlign vAlign,
                                                       engine::Size dimensions) {
    return engine::make<CCLabelTTFStroke>(text,
                                          FontDefinition{std::string(fontName), fontSize, dimensions, hAlign, vAlign},
                                          engine::TextStroke{outlineColor, strokeSize});
}

CCLabelTTFStroke::CCLabelTTFStroke(std::string_view text, const FontDefinition& face, engine::TextStroke outline)
    : Label(text, layerOf(face, outline.color, engine::TextStroke{outline.color, outline.size + kExtraStroke})),
      _face(engine::make<Label>(text, layerOf(face, engine::kWhite, std::nullopt))) {
    // As a child, the face moves along with the outline, so only its place within the label has to
    // be kept up.
    addChild(_face);
    centerFace();
}

void CCLabelTTFStroke::setOpacity(std::uint8_t opacity) {
    // The face has its own opacity; without the second call it would stay visible while the
    // outline fades.
    Label::setOpacity(opacity);
    _face->setOpacity(opacity);
}

void CCLabelTTFStroke::setString(std::string_view text) {
    Label::setString(text);
    _face->setString(text);
    centerFace();
}

void CCLabelTTFStroke::setDimensions(engine::Size dimensions) {
    Label::setDimensions(dimensions);
    _face->setDimensions(dimensions);
    centerFace();
}

void CCLabelTTFStroke::centerFace() {
    // The position depends on the outline's content size, so this has to run after the outline has
    // taken its new text or dimensions.
    _face->setPosition(getContentSize().center());
}

}  // namespace kro::Graphics
