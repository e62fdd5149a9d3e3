/*
 * Does the longer rectangle and transform sums, and reads points, sizes and rectangles from text
 * in braces. The parsers all rest on `splitPair`, and malformed text gives zeros instead of an
 * error.
 */
#include "Engine/Base/Geometry.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "Engine/Base/Text.h"

namespace engine {
namespace {

constexpr float kFarAway = 1e9f;

/// The two halves of "{first, second}", split at the one comma that no inner braces enclose.
std::optional<std::pair<std::string_view, std::string_view>> splitPair(std::string_view text) {
    // The halves are views into `text` and must not outlive it. In "{{1,2},{3,4}}" the first and
    // last braces are the outer ones, leaving "{1,2}" and "{3,4}".
    const auto open = text.find('{');
    const auto close = text.rfind('}');
    if (open == text.npos || close == text.npos || close < open)
        return std::nullopt;

    const std::string_view inside = text.substr(open + 1, close - open - 1);
    auto comma = inside.npos;
    int depth = 0;
    for (std::size_t i = 0; i < inside.size(); ++i) {
        depth += (inside[i] == '{') - (inside[i] == '}');
        // A second comma at this depth makes the text no pair, as in "{1,2,3}".
        if (inside[i] == ',' && depth == 0 && std::exchange(comma, i) != inside.npos)
            return std::nullopt;
    }
    if (comma == inside.npos)
        return std::nullopt;
    return std::pair{inside.substr(0, comma), inside.substr(comma + 1)};
}

}  // namespace

Rect Rect::intersection(const Rect& other) const {
    const Point low{std::max(minX(), other.minX()), std::max(minY(), other.minY())};
    const Point high{std::min(maxX(), other.maxX()), std::min(maxY(), other.maxY())};
    // Without overlap the size is held at 0: spans 0 to 4 and 6 to 9 would otherwise give a width
    // of -2.
    return {low, {std::max(high.x - low.x, 0.f), std::max(high.y - low.y, 0.f)}};
}

// A rotation can make any corner the outermost, so all four are mapped and the upright box around
// them is returned.
Rect Transform::apply(const Rect& rect) const {
    const Point p = apply(rect.origin);
    const Point q = apply(Point{rect.maxX(), rect.minY()});
    const Point r = apply(Point{rect.minX(), rect.maxY()});
    const Point s = apply(Point{rect.maxX(), rect.maxY()});
    const auto [left, right] = std::minmax({p.x, q.x, r.x, s.x});
    const auto [bottom, top] = std::minmax({p.y, q.y, r.y, s.y});
    return {{left, bottom}, {right - left, top - bottom}};
}

Transform Transform::inverted() const {
    const float determinant = a * d - b * c;
    if (determinant == 0)
        return {0, 0, 0, 0, kFarAway, kFarAway};
    const float k = 1 / determinant;
    return {k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty)};
}

Point parsePoint(std::string_view text) {
    const auto halves = splitPair(text);
    return halves ? Point{toFloat(halves->first), toFloat(halves->second)} : Point{};
}

Size parseSize(std::string_view text) {
    const Point point = parsePoint(text);
    return {point.x, point.y};
}

Rect parseRect(std::string_view text) {
    const auto halves = splitPair(text);
    // Each half fails by itself: "{{1,2},3}" keeps its origin and gets a size of zero.
    return halves ? Rect{parsePoint(halves->first), parseSize(halves->second)} : Rect{};
}

}  // namespace engine
