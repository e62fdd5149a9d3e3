#pragma once

#include <optional>
#include <string>

#include "Engine/Base/Color.h"
#include "Engine/Base/Geometry.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextStroke {
    Color3 color = kBlack;
    float size = 0;  ///< The width of a pen that follows the glyphs' edges, so half of it shows outside them.

    bool operator==(const TextStroke&) const = default;
};

/// A sharp black copy behind the text.
struct TextShadow {
    Point offset;
    float opacity = 1;

    bool operator==(const TextShadow&) const = default;
};

/// How a text is set, as in `{.fontSize = 20, .dimensions = {200, 0}}`.
struct FontDefinition {
    std::string fontName = "Helvetica";  ///< There is one font, and every name means it.
    float fontSize = 12;
    /// A width wraps the text, and a height drops the lines after the first that do not fit. 0 follows the text.
    Size dimensions;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    Color3 fillColor = kWhite;
    std::optional<TextStroke> stroke;
    std::optional<TextShadow> shadow;

    bool operator==(const FontDefinition&) const = default;
};

}  // namespace engine
