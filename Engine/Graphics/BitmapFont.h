#pragma once

#include <string_view>
#include <unordered_map>

#include "Engine/Base/Geometry.h"
#include "Engine/Graphics/Texture.h"

namespace engine {

/// A font whose characters are rectangles of one picture. Its ".fnt" file is text, in which these lines count:
///
///     common lineHeight=32
///     page file="font_0.png"
///     char id=48 x=0 y=0 width=18 height=26 xoffset=0 yoffset=3 xadvance=19
///
/// The picture lies beside the file. `id` is the code point, `x` and `y` count from the picture's top left, and the
/// offsets go right and down from the pen at the top of the line.
class BitmapFont : public Object {
public:
    struct Glyph {
        Rect rect;
        Point offset;
        float advance = 0;
    };

    /// Finds the file on the search paths and reads it once. Null, and logged, when it or its picture is unusable.
    static Ref<BitmapFont> load(std::string_view file);
    static void clearCache();

    Texture* getTexture() const { return _texture; }
    float getLineHeight() const { return _lineHeight; }
    const Glyph* find(char32_t character) const;

private:
    Ref<Texture> _texture;
    float _lineHeight = 0;
    std::unordered_map<char32_t, Glyph> _glyphs;
};

}  // namespace engine
