#pragma once

#include <string_view>

#include "Engine/Nodes/Label.h"

namespace kro::Graphics {

/// Outlined text. The label itself draws the outline and a shadow, and a child label draws the face on top, in white
/// at first. Font and alignment setters reach the outline only.
class CCLabelTTFStroke : public engine::Label {
public:
    static engine::Ref<CCLabelTTFStroke> create(std::string_view text, std::string_view fontName, float fontSize,
                                                float strokeSize, engine::Color3 outlineColor,
                                                engine::HAlign hAlign = engine::HAlign::Left,
                                                engine::VAlign vAlign = engine::VAlign::Top,
                                                engine::Size dimensions = {});

    /// `face` says how the text is set; its colour and stroke are not used.
    CCLabelTTFStroke(std::string_view text, const engine::FontDefinition& face, engine::TextStroke outline);

    /// The colour of the face.
    engine::Color3 getColor() const override { return _face->getColor(); }
    void setColor(engine::Color3 color) override { _face->setColor(color); }

    void setOpacity(std::uint8_t opacity) override;
    void setString(std::string_view text) override;
    void setDimensions(engine::Size dimensions) override;

private:
    void centerFace();

    engine::Ref<engine::Label> _face;
};

}  // namespace kro::Graphics
