#pragma once

#include <array>

#include "Engine/Base/Geometry.h"

namespace engine {

/// A textured four-corner shape. Corners go bottom left, bottom right, top left, top right.
struct Quad {
    std::array<Point, 4> corners;
    std::array<Point, 4> texCoords;  ///< From 0 to 1, with v counted from the top of the picture.

    void setCorners(const Rect& box) {
        corners = {box.origin, {box.maxX(), box.minY()}, {box.minX(), box.maxY()}, {box.maxX(), box.maxY()}};
    }

    /// `pixels` counts from the top left of a texture of the given size.
    void setTexCoords(const Rect& pixels, Size texture) {
        const float left = pixels.minX() / texture.width, right = pixels.maxX() / texture.width;
        const float top = pixels.minY() / texture.height, bottom = pixels.maxY() / texture.height;
        texCoords = {Point{left, bottom}, {right, bottom}, {left, top}, {right, top}};
    }
};

/// The values are those of GL.
enum class BlendFactor : unsigned { One = 1, OneMinusSourceColor = 0x301, OneMinusSourceAlpha = 0x303 };

/// The default lays premultiplied colours over what is there.
struct BlendFunc {
    BlendFactor source = BlendFactor::One;
    BlendFactor destination = BlendFactor::OneMinusSourceAlpha;

    constexpr bool operator==(const BlendFunc&) const = default;
};

/// Only ever brightens, like light.
inline constexpr BlendFunc kGlowBlend{BlendFactor::One, BlendFactor::OneMinusSourceColor};

}  // namespace engine
