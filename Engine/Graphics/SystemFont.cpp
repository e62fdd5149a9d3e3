/*
 * Measures and rasterises single characters of one font file through SDL_ttf, with one object for
 * each whole size. Advances and coverages are worked out at the first request and then kept,
 * failures included.
 */
#include "Engine/Graphics/SystemFont.h"

#include <algorithm>
#include <map>

#include <SDL_ttf.h>

#include "Engine/Base/Log.h"
#include "Engine/Graphics/SdlSurface.h"

namespace engine {
namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr float kLargestSize = 256;

}  // namespace

SystemFont& SystemFont::ofSize(float size) {
    // Fonts stay open for the life of the process.
    static auto& fonts = *new std::map<int, SystemFont>;
    // Fractions are dropped and the range is 1 to 256: 12.9 gives 12, and 300 gives 256. Anything
    // that fails the comparison, NaN included, gives 1.
    const int whole = size >= 1 ? static_cast<int>(std::min(size, kLargestSize)) : 1;
    return fonts.try_emplace(whole, whole).first->second;
}

// The line height starts as the size itself, so it stays usable when the font cannot be opened.
SystemFont::SystemFont(int size) : _lineHeight(size) {
    if (TTF_WasInit() || TTF_Init() == 0)
        _font = TTF_OpenFont(kFontFile, size);
    if (!_font) {
        log::error("cannot open the font ", kFontFile, ": ", TTF_GetError());
        return;
    }
    TTF_SetFontHinting(_font, TTF_HINTING_LIGHT);
    _lineHeight = TTF_FontHeight(_font);
}

int SystemFont::advance(char32_t character) {
    const auto [entry, isNew] = _advances.try_emplace(character, 0);
    if (isNew && _font)
        TTF_GlyphMetrics32(_font, character, nullptr, nullptr, nullptr, nullptr, &entry->second);
    return entry->second;
}

const SystemFont::Coverage& SystemFont::coverage(char32_t character) {
    // The empty entry goes in before rendering, so a glyph that fails stays blank and is not tried
    // again. References to entries stay valid when the map grows.
    const auto [entry, isNew] = _coverages.try_emplace(character);
    Coverage& glyph = entry->second;
    if (!isNew || !_font)
        return glyph;

    // Shaded text has a byte for each pixel, which counts from the background colour to the foreground.
    const std::scoped_lock lock(sdlSurfaceWork());
    // Declared after the lock, so the surface is freed while the lock is still held.
    const SdlSurface surface(TTF_RenderGlyph32_Shaded(_font, character, {255, 255, 255, 255}, {0, 0, 0, 255}));
    if (!surface)
        return glyph;
    int inkLeft = 0;
    TTF_GlyphMetrics32(_font, character, &inkLeft, nullptr, nullptr, nullptr, nullptr);
    glyph = {std::min(inkLeft, 0), surface->w, surface->h, {}};
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels);
    // Rows can be padded to a pitch wider than the picture, so only the first w bytes of each are
    // copied.
    for (int y = 0; y < surface->h; ++y, row += surface->pitch)
        glyph.values.insert(glyph.values.end(), row, row + surface->w);
    return glyph;
}

}  // namespace engine
