#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "Engine/Base/Color.h"
#include "Engine/Base/Geometry.h"

namespace engine {

/// Pixels in memory, row by row from the top, with their colours premultiplied by alpha.
class Image {
public:
    static constexpr int kMaxSide = 8192;

    Image() = default;
    Image(int width, int height, Color4 fill = {0, 0, 0, 0});

    /// Nothing for bytes that are not a whole PNG of at most `kMaxSide` a side.
    static std::optional<Image> decodePng(std::string_view bytes);

    /// The size of a PNG whose structure is whole, without decoding it.
    static std::optional<Size> measurePng(std::string_view bytes);

    int width() const { return _width; }
    int height() const { return _height; }
    std::span<Color4> pixels() { return _pixels; }
    std::span<const Color4> pixels() const { return _pixels; }
    Color4& at(int x, int y) { return _pixels[index(x, y)]; }
    Color4 at(int x, int y) const { return _pixels[index(x, y)]; }

    /// False, and logged, when the file cannot be written.
    bool savePng(const std::filesystem::path& file) const;
    bool saveJpeg(const std::filesystem::path& file) const;

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x);
    }

    int _width = 0;
    int _height = 0;
    std::vector<Color4> _pixels;
};

}  // namespace engine
