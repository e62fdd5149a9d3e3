#pragma once

#include "Engine/Graphics/FontDefinition.h"
#include "Engine/Nodes/Sprite.h"
#include "Engine/Nodes/TextHolder.h"

namespace engine {

/// A sprite that shows a text in the system's font. Its size is that of the text's box; stroke and shadow reach beyond
/// it. An empty text is no wider than its dimensions ask, and one line high.
class Label : public Sprite, public TextHolder {
public:
    explicit Label(std::string_view text = {}, FontDefinition font = {});

    static Ref<Label> create(std::string_view text, std::string_view fontName, float fontSize, Size dimensions = {},
                             HAlign hAlign = HAlign::Left, VAlign vAlign = VAlign::Top);

    const std::string& getString() const override { return _text; }
    void setString(std::string_view text) override;

    const FontDefinition& getFontDefinition() const { return _font; }
    float getFontSize() const { return _font.fontSize; }
    void setFontSize(float size);
    Size getDimensions() const { return _font.dimensions; }
    virtual void setDimensions(Size dimensions);

protected:
    void draw(Renderer& renderer, const Transform& nodeToWorld) override;

private:
    template <class T>
    void restyle(T& setting, T value);
    void typeset();

    std::string _text;
    FontDefinition _font;
};

}  // namespace engine
