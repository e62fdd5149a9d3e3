#pragma once

#include <functional>
#include <string_view>

#include "Engine/Base/Geometry.h"
#include "Engine/Graphics/GpuResource.h"
#include "Engine/Graphics/Image.h"

namespace engine {

enum class PixelFormat { RGBA8888, RGBA4444, RGB5A1, RGB565 };

class Texture final : public GpuResource {
public:
    /// Gives the pixels whenever they have to go into the context.
    using Source = std::function<Image()>;

    Texture(Size size, Source source, PixelFormat format = PixelFormat::RGBA8888);

    static Ref<Texture> createWithImage(Image image);
    /// In the default pixel format; null when the bytes are not a PNG. `decoded`, when given, holds the pixels of
    /// those bytes, which then need no decoding.
    static Ref<Texture> createWithPng(std::string_view bytes, const Image* decoded = nullptr);

    static PixelFormat getDefaultPixelFormat();
    static void setDefaultPixelFormat(PixelFormat format);

    /// In pixels, which are also points.
    Size getSize() const { return _size; }
    PixelFormat getPixelFormat() const { return _format; }

    /// For the renderer.
    void bind();

private:
    ~Texture() override;

    void upload(const Image& image);
    void unload() override;

    Size _size;
    Source _source;
    PixelFormat _format;
    unsigned _name = 0;
};

}  // namespace engine
