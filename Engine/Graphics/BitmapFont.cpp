/*
 * Loads fonts from their text files and keeps them in a map under the name they were asked for.
 * `load` goes through the file by line, picks values out with `field` and gets the picture from
 * the texture cache. The map holds a reference to each font, so a font stays loaded until
 * `clearCache`, and beyond it while someone else holds one.
 */
#include "Engine/Graphics/BitmapFont.h"

#include <filesystem>
#include <map>
#include <sstream>

#include "Engine/Base/Log.h"
#include "Engine/Graphics/TextureCache.h"
#include "Engine/Platform/Files.h"

namespace engine {
namespace {

using Fonts = std::map<std::string, Ref<BitmapFont>, std::less<>>;

Fonts& cachedFonts() {
    // Never destroyed, so no font is released by static destructors.
    static auto& fonts = *new Fonts;
    return fonts;
}

/// What follows ` key=` in a line, without any quotes.
std::string_view field(std::string_view line, std::string_view key) {
    // The space in front makes the key match only as a whole word, not as the tail of a longer
    // one.
    const std::string lead = concat(' ', key, '=');
    const std::size_t start = line.find(lead);
    if (start == std::string_view::npos)
        return {};
    std::string_view value = line.substr(start + lead.size());
    const bool quoted = value.starts_with('"');
    if (quoted)
        value.remove_prefix(1);
    // Without a closing quote or a further space, `find` gives npos and the rest of the line is
    // taken.
    return value.substr(0, value.find(quoted ? '"' : ' '));
}

// A field that is absent reads as empty text and so becomes 0.
BitmapFont::Glyph parseGlyph(std::string_view line) {
    const auto number = [&](std::string_view key) { return toFloat(field(line, key)); };
    return {{{number("x"), number("y")}, {number("width"), number("height")}},
            {number("xoffset"), number("yoffset")},
            number("xadvance")};
}

}  // namespace

Ref<BitmapFont> BitmapFont::load(std::string_view file) {
    if (const auto known = cachedFonts().find(file); known != cachedFonts().end())
        return known->second;

    auto font = make<BitmapFont>();
    const auto folder = std::filesystem::path(files::fullPath(file)).parent_path();
    std::istringstream lines(files::read(file).value_or(""));
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("common "))
            font->_lineHeight = toFloat(field(line, "lineHeight"));
        else if (line.starts_with("page "))
            font->_texture = TextureCache::shared().addImageFile((folder / field(line, "file")).string());
        else if (line.starts_with("char "))
            font->_glyphs[static_cast<char32_t>(toInt(field(line, "id")))] = parseGlyph(line);
    }
    // An unreadable file was read as empty text, so it has no page line and ends here too.
    // Failures are not cached, and the next call tries again.
    if (!font->_texture) {
        log::warning("cannot load the bitmap font \"", file, "\"");
        return nullptr;
    }
    cachedFonts().emplace(file, font);
    return font;
}

void BitmapFont::clearCache() {
    cachedFonts().clear();
}

// The pointer leads into the font's own table, so it must not be used after the font is gone.
const BitmapFont::Glyph* BitmapFont::find(char32_t character) const {
    const auto glyph = _glyphs.find(character);
    return glyph != _glyphs.end() ? &glyph->second : nullptr;
}

}  // namespace engine
