#pragma once

#include <filesystem>

#include "Engine/Graphics/Image.h"

namespace engine {

class Node;

/// An off-screen picture that nodes are drawn into, a pixel for a point. It works at any moment, and rasterises even
/// while the screen does not.
class RenderTexture {
public:
    RenderTexture(int width, int height) : _width(width), _height(height) {}

    /// Replaces the picture by the node and all below it on a clear ground, the lower left corner being the origin of
    /// the node's parent. False, with a clear picture, when the size is unusable or there is no context.
    bool render(Node& node);

    /// `Texture::createWithImage` turns this into something that a sprite can show.
    const Image& getImage() const { return _image; }
    bool saveJpeg(const std::filesystem::path& file) const { return _image.saveJpeg(file); }

private:
    int _width;
    int _height;
    Image _image;
};

}  // namespace engine
