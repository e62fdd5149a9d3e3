#pragma once

#include <vector>

#include "Engine/Graphics/Quad.h"
#include "Engine/Nodes/Node.h"
#include "Engine/Nodes/TextHolder.h"

namespace engine {

class BitmapFont;

/// A text made of the pictures of a `BitmapFont`, cheap to change in every frame. Its anchor starts in the middle. A
/// line feed starts a new line, and a character that the font lacks is left out and logged.
class BitmapLabel : public Node, public TextHolder {
public:
    explicit BitmapLabel(Ref<BitmapFont> font);

    /// Null, and logged, when the font cannot be loaded.
    static Ref<BitmapLabel> create(std::string_view text, std::string_view fontFile);

    const std::string& getString() const override { return _text; }
    void setString(std::string_view text) override;

protected:
    void draw(Renderer& renderer, const Transform& nodeToWorld) override;

private:
    Ref<BitmapFont> _font;
    std::string _text;
    std::vector<Quad> _glyphs;
};

}  // namespace engine
