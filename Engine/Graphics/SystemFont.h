#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace engine {

/// The one outline font, at one size in pixels. It covers Latin, Cyrillic and Chinese.
class SystemFont {
public:
    /// How much of each pixel a glyph covers, from the top of its line.
    struct Coverage {
        int left = 0;  ///< From the pen.
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> values;
    };

    /// Sizes are whole and within sensible limits. If the font cannot be opened, that is logged and texts are blank.
    static SystemFont& ofSize(float size);

    explicit SystemFont(int size);

    int lineHeight() const { return _lineHeight; }
    int advance(char32_t character);
    const Coverage& coverage(char32_t character);

private:
    _TTF_Font* _font = nullptr;
    int _lineHeight;
    std::unordered_map<char32_t, int> _advances;
    std::unordered_map<char32_t, Coverage> _coverages;
};

}  // namespace engine
