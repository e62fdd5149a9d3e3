/*
 * Turns UTF-8 text into a sprite frame in two stages. The first runs at once: it decodes, breaks
 * the text into lines, measures them and works out where the picture lies in the label's box. The
 * second is a closure over a `Page`, run when the texture asks for pixels: it draws the glyphs
 * into a one-channel `Mask`, derives the outline from that, and lays shadow, stroke and fill over
 * an image. Both stages must agree on font size and margin, so the page carries its own copy of
 * the style.
 */
#include "Engine/Graphics/Typesetter.h"

#include <algorithm>
#include <cmath>

#include "Engine/Base/Text.h"
#include "Engine/Graphics/SystemFont.h"

namespace engine {
namespace {

// Players write some of the texts, so the picture is cut off at a size that every device can hold.
constexpr int kLargestPicture = 4096;
constexpr float kWidestStroke = 32;
// For glyphs that overhang their advance, and for smooth edges when the label is scaled.
constexpr int kBareMargin = 2;

// Measured in pixels of the picture. `left` already includes the margin and is set only when the
// widest line is known.
struct Line {
    std::u32string text;
    int width = 0;
    int left = 0;
};

int roundToInt(float value) {
    return static_cast<int>(std::lround(value));
}

bool isIdeographic(char32_t character) {
    return character >= 0x2E80;
}

// A space allows a break after it. Without one, either neighbour must be ideographic, and the
// listed closing marks may not start a line: 好 may be followed by a break, but not when ， comes
// next.
bool canBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view kNeverFirst = U"，。、！？：；）》」”,.!?:;)";
    return before == U' ' ||
           ((isIdeographic(before) || isIdeographic(after)) && kNeverFirst.find(after) == std::u32string_view::npos);
}

/// How many characters go on the first line: at least one, and whole words where that is possible.
std::size_t fittingLength(std::u32string_view text, SystemFont& font, float maxWidth) {
    // With 10 pixels for each character and a limit of 35, "ab cd" notes a break at 3, reaches 40
    // at the "c" and returns 3. A word without a break is cut where it overflows.
    std::size_t lastBreak = 0;
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\n')
            return i;
        if (i > 0 && canBreakBetween(text[i - 1], text[i]))
            lastBreak = i;
        width += font.advance(text[i]);
        // Spaces may hang over the edge, since they are stripped from a wrapped line. The check on
        // `i` guarantees progress when even one character is too wide.
        if (i > 0 && maxWidth > 0 && static_cast<float>(width) > maxWidth && text[i] != U' ')
            return lastBreak > 0 ? lastBreak : i;
    }
    return text.size();
}

// Gives at least one line, even for empty text, and a final line feed adds an empty line.
std::vector<Line> breakIntoLines(std::u32string_view text, SystemFont& font, float maxWidth) {
    std::vector<Line> lines;
    while (true) {
        Line& line = lines.emplace_back(Line{std::u32string(text.substr(0, fittingLength(text, font, maxWidth)))});
        // Must come before the spaces are stripped, because the length of the line still tells how
        // many characters were used up.
        text.remove_prefix(line.text.size());
        const bool wrapped = !text.empty() && text.front() != U'\n';
        while (wrapped && line.text.ends_with(U' '))
            line.text.pop_back();
        for (const char32_t character : line.text)
            line.width += font.advance(character);
        if (text.empty())
            return lines;
        // The line feed itself belongs to no line; leaving it would make the loop produce empty
        // lines without end.
        if (!wrapped)
            text.remove_prefix(1);
    }
}

/// A picture of one channel: how much of each pixel is covered.
class Mask {
public:
    Mask(int width, int height) : _width(width), _height(height), _values(static_cast<std::size_t>(width * height)) {}

    // Keeps the larger amount, so overlapping glyphs and pen strokes do not add up beyond 255.
    // Points outside are dropped, which clips text in a picture that was cut off.
    void cover(int x, int y, int amount) {
        if (x >= 0 && y >= 0 && x < _width && y < _height && amount > _values[index(x, y)])
            _values[index(x, y)] = static_cast<std::uint8_t>(amount);
    }

    template <class Visit>
    void forEachCovered(Visit visit) const {
        const std::uint8_t* value = _values.data();
        for (int y = 0; y < _height; ++y) {
            for (int x = 0; x < _width; ++x, ++value) {
                if (*value != 0)
                    visit(x, y, *value);
            }
        }
    }

    /// As if gone over with a round pen.
    Mask widened(float radius) const {
        Mask wide(_width, _height);
        const int reach = static_cast<int>(std::ceil(radius));
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                // Full weight up to the radius, then a fade over one pixel for a smooth edge. With
                // a radius of 1.5, a distance of 1 gives 255, a distance of 2 gives 128, and 2.83
                // falls below zero and is skipped.
                const int weight =
                    roundToInt(255 * std::min(radius + 1 - static_cast<float>(std::hypot(dx, dy)), 1.0f));
                if (weight > 0)
                    forEachCovered([&](int x, int y, int value) { wide.cover(x + dx, y + dy, value * weight / 255); });
            }
        }
        return wide;
    }

    /// Lays a colour over the image wherever the mask, moved by the offset, covers it.
    void paint(Image& image, Color4 color, int dx = 0, int dy = 0) const {
        forEachCovered([&](int x, int y, int value) {
            if (x + dx < 0 || y + dy < 0 || x + dx >= _width || y + dy >= _height)
                return;
            // The colour's own alpha is folded in here, which is why the alpha channel below mixes
            // towards 255 and not towards `color.a`. Coverage 128 in an opaque colour over alpha 0
            // leaves alpha 128.
            const int alpha = value * color.a / 255;
            const auto mix = [&](int over, int under) {
                return static_cast<std::uint8_t>((over * alpha + under * (255 - alpha)) / 255);
            };
            Color4& pixel = image.at(x + dx, y + dy);
            pixel = {mix(color.r, pixel.r), mix(color.g, pixel.g), mix(color.b, pixel.b), mix(255, pixel.a)};
        });
    }

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x);
    }

    int _width;
    int _height;
    std::vector<std::uint8_t> _values;
};

float strokeRadius(const FontDefinition& style) {
    return style.stroke ? std::clamp(style.stroke->size, 0.0f, kWidestStroke) / 2 : 0;
}

// The shadow is cast by the stroked outline, so its offset adds to the radius. A stroke of 3 with
// a shadow at (2, -4) needs 1.5 + 4, rounded up to 6, plus 2: a margin of 8.
int marginOf(const FontDefinition& style) {
    const Point shadow = style.shadow ? style.shadow->offset : Point{};
    return kBareMargin + roundToInt(std::ceil(strokeRadius(style) + std::max(std::abs(shadow.x), std::abs(shadow.y))));
}

/// The lines of a text, placed in a picture.
struct Page {
    std::vector<Line> lines;
    FontDefinition style;
    int width = 0;
    int height = 0;

    Mask glyphs() const {
        SystemFont& font = SystemFont::ofSize(style.fontSize);
        Mask mask(width, height);
        int top = marginOf(style);
        for (const Line& line : lines) {
            int pen = line.left;
            for (const char32_t character : line.text) {
                const SystemFont::Coverage& glyph = font.coverage(character);
                // The coverage is stored row by row, so the index splits into column and row by
                // the glyph's width.
                for (int i = 0; const std::uint8_t value : glyph.values) {
                    mask.cover(pen + glyph.left + i % glyph.width, top + i / glyph.width, value);
                    ++i;
                }
                pen += font.advance(character);
            }
            top += font.lineHeight();
        }
        return mask;
    }

    Image paint() const {
        // Painted from back to front: the fill comes last and hides the inner half of the stroke.
        const Mask fill = glyphs();
        const Mask outline = style.stroke ? fill.widened(strokeRadius(style)) : fill;
        Image image(width, height);
        if (const auto& shadow = style.shadow) {
            const auto opacity = static_cast<std::uint8_t>(std::clamp(shadow->opacity, 0.0f, 1.0f) * 255);
            // The offset counts y upwards and picture rows run downwards, hence the minus.
            outline.paint(image, withAlpha(kBlack, opacity), roundToInt(shadow->offset.x),
                          -roundToInt(shadow->offset.y));
        }
        if (style.stroke)
            outline.paint(image, withAlpha(style.stroke->color, 255));
        fill.paint(image, withAlpha(style.fillColor, 255));
        return image;
    }
};

/// Both kinds of alignment count start, middle, end.
template <class Align>
int indent(Align alignment, float spare) {
    // Spare room of 30 gives 0, 15 or 30. It is negative when the text is larger than its box,
    // which then overhangs according to the alignment.
    return roundToInt(spare * static_cast<float>(alignment) / 2);
}

}  // namespace

Ref<SpriteFrame> typesetText(std::string_view text, const FontDefinition& style) {
    SystemFont& font = SystemFont::ofSize(style.fontSize);
    std::u32string characters = decodeUtf8(text);
    std::erase_if(characters, [](char32_t character) { return character < U' ' && character != U'\n'; });

    Size box = style.dimensions;
    std::vector<Line> lines = breakIntoLines(characters, font, box.width);
    if (box.height > 0) {
        // Only whole lines are kept: a height of 50 with lines of 20 holds two. One line stays
        // even in a lower box, so the search for the widest has something to find.
        const auto room = static_cast<std::size_t>(box.height / static_cast<float>(font.lineHeight()));
        lines.resize(std::clamp<std::size_t>(room, 1, lines.size()));
    }
    const int textWidth = std::ranges::max_element(lines, {}, &Line::width)->width;
    const int textHeight = font.lineHeight() * static_cast<int>(lines.size());
    const Size textSize{static_cast<float>(textWidth), static_cast<float>(textHeight)};
    box = {box.width > 0 ? box.width : textSize.width, box.height > 0 ? box.height : textSize.height};

    // The picture holds just the text and its margin, wherever in the box that lies.
    const int margin = marginOf(style);
    for (Line& line : lines)
        line.left = margin + indent(style.hAlign, static_cast<float>(textWidth - line.width));
    // Where the picture's corner lies in the box. Text 40 wide, centred in 100 with a margin of 2,
    // starts at 30, so the picture starts at 28.
    const Point trim{static_cast<float>(indent(style.hAlign, box.width - textSize.width) - margin),
                     static_cast<float>(indent(style.vAlign, box.height - textSize.height) - margin)};
    Page page{std::move(lines), style, std::min(textWidth + 2 * margin, kLargestPicture),
              std::min(textHeight + 2 * margin, kLargestPicture)};
    const Size picture{static_cast<float>(page.width), static_cast<float>(page.height)};
    // The closure owns the page and painting does not change it, so the pixels can be made again
    // whenever the texture needs them.
    auto texture = make<Texture>(picture, [page = std::move(page)] { return page.paint(); });
    return make<SpriteFrame>(std::move(texture), Rect{{}, picture}, box, trim);
}

}  // namespace engine
