/*
 * Holds a GL texture together with a source that can produce its pixels again. The GL side is made
 * by upload(), either while loading a PNG or at the first bind(), and dropped by unload(), after
 * which the next bind() calls the source once more. Pixels are converted to the texture's format
 * on the way to GL.
 */
#include "Engine/Graphics/Texture.h"

#include <GLES2/gl2.h>
#include <SDL_surface.h>

#include "Engine/Base/Log.h"
#include "Engine/Graphics/Renderer.h"

namespace engine {
namespace {

// Read when a texture is made from a PNG; a later change leaves existing textures in their format.
PixelFormat defaultFormat = PixelFormat::RGBA8888;

struct Packing {
    Uint32 sdlFormat;
    GLenum channels;
    GLenum type;
};

// Pairs the SDL layout to convert to with the GL names for the same layout. The two must agree, or
// the channels come out swapped.
Packing packingOf(PixelFormat format) {
    switch (format) {
        case PixelFormat::RGBA4444: return {SDL_PIXELFORMAT_RGBA4444, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
        case PixelFormat::RGB5A1: return {SDL_PIXELFORMAT_RGBA5551, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
        case PixelFormat::RGB565: return {SDL_PIXELFORMAT_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
        case PixelFormat::RGBA8888: break;
    }
    return {SDL_PIXELFORMAT_RGBA32, GL_RGBA, GL_UNSIGNED_BYTE};
}

// A source has to return some picture, so damaged data becomes a single clear pixel.
Image decodeOrClear(std::string_view png) {
    if (auto image = Image::decodePng(png))
        return std::move(*image);
    log::warning("a texture's PNG data is damaged");
    return Image(1, 1);
}

}  // namespace

Texture::Texture(Size size, Source source, PixelFormat format)
    : _size(size), _source(std::move(source)), _format(format) {}

Texture::~Texture() {
    unload();
}

Ref<Texture> Texture::createWithImage(Image image) {
    // An empty image would give a size of zero, by which texture coordinates are later divided.
    if (image.pixels().empty())
        image = Image(1, 1);
    // Taken before the image is moved into the source below. That source keeps the pixels in
    // memory as long as the texture holds it, and copies them at each call.
    const Size size{static_cast<float>(image.width()), static_cast<float>(image.height())};
    return make<Texture>(size, [image = std::move(image)] { return image; });
}

Ref<Texture> Texture::createWithPng(std::string_view bytes, const Image* decoded) {
    const auto size = Image::measurePng(bytes);
    if (!size)
        return nullptr;
    // The texture keeps its own copy of the compressed bytes, so the caller's may go away.
    auto texture = make<Texture>(
        *size, [png = std::string(bytes)] { return decodeOrClear(png); }, defaultFormat);

    // Decoding an atlas takes longer than a frame, so it is done while loading, unless no pixels are wanted at all.
    if (Renderer::shared().isRasterising() && Renderer::hasContext()) {
        // Serves this first upload only. Later ones decode the bytes, so both have to be the same
        // picture.
        if (decoded) {
            texture->upload(*decoded);
            return texture;
        }
        const auto image = Image::decodePng(bytes);
        // Measuring checks only the structure, so the pixels can still fail to decode here.
        if (!image)
            return nullptr;
        texture->upload(*image);
    }
    return texture;
}

PixelFormat Texture::getDefaultPixelFormat() {
    return defaultFormat;
}

void Texture::setDefaultPixelFormat(PixelFormat format) {
    defaultFormat = format;
}

void Texture::bind() {
    if (_name == 0)
        upload(_source());
    glBindTexture(GL_TEXTURE_2D, _name);
}

// Overwrites the GL name, so it may only be called while that is 0; otherwise the old texture
// would be lost without being deleted.
void Texture::upload(const Image& image) {
    const int width = image.width();
    const int height = image.height();
    const Packing packing = packingOf(_format);
    const void* pixels = image.pixels().data();
    std::vector<std::uint16_t> packed;
    if (_format != PixelFormat::RGBA8888) {
        packed.resize(image.pixels().size());
        // Both strides are in bytes: a width of 100 makes 400 for the source and 200 for the
        // 16-bit result.
        SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, pixels, width * int{sizeof(Color4)}, packing.sdlFormat,
                          packed.data(), width * int{sizeof(std::uint16_t)});
        pixels = packed.data();
    }

    glGenTextures(1, &_name);
    glBindTexture(GL_TEXTURE_2D, _name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL ES 2 can sample a texture whose sides are not powers of two only with clamped edges and
    // no mipmap filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows of 16-bit pixels need not be multiples of 4 bytes: a width of 3 takes 6, and with the
    // default alignment GL would expect 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(packing.channels), width, height, 0, packing.channels,
                 packing.type, pixels);
}

void Texture::unload() {
    if (_name != 0)
        glDeleteTextures(1, &_name);
    // The zero makes the next bind() upload again, and a second unload() do nothing.
    _name = 0;
}

}  // namespace engine
