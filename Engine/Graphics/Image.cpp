/*
 * Checks, decodes and writes pictures with SDL. `decodePng` lets `measurePng` check the chunk
 * layout and the size before any decoding, then stores the pixels with their colors multiplied by
 * alpha; `savePng` divides that out again. Decoding and saving hold the `sdlSurfaceWork` lock
 * while they have surfaces.
 */
#include "Engine/Graphics/Image.h"

#include <bit>

#include <SDL_image.h>

#include "Engine/Base/Log.h"
#include "Engine/Graphics/SdlSurface.h"

namespace engine {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
// A chunk is its length, its type, its data and a checksum.
constexpr std::size_t kChunkFrame = 12;
// The data starts after four bytes of length and four of type.
constexpr std::size_t kChunkData = 8;
constexpr int kBytesPerPixel = sizeof(Color4);
constexpr int kJpegQuality = 90;

// The cast keeps bytes from 0x80 up from being sign-extended over the bits already gathered.
std::uint32_t readBigEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    for (const char byte : bytes.substr(0, 4))
        value = value << 8 | static_cast<std::uint8_t>(byte);
    return value;
}

// Hops from chunk to chunk, and fails when one claims more bytes than are left, as in a truncated
// file. The size is tested first so that the subtraction cannot wrap.
bool reachesLastChunk(std::string_view chunks) {
    while (chunks.size() >= kChunkFrame && readBigEndian(chunks) <= chunks.size() - kChunkFrame) {
        if (chunks.substr(4, 4) == "IEND")
            return true;
        // A chunk with 13 bytes of data moves the view on by 25.
        chunks.remove_prefix(kChunkFrame + readBigEndian(chunks));
    }
    return false;
}

// The surface borrows the pixels instead of copying them, so `image` must outlive it; as a
// parameter it does. It is taken by value because SDL wants a pointer to mutable pixels.
template <class Write>
bool save(Image image, const std::filesystem::path& file, Write write) {
    const std::scoped_lock lock(sdlSurfaceWork());
    const SdlSurface surface(SDL_CreateRGBSurfaceWithFormatFrom(image.pixels().data(), image.width(), image.height(),
                                                                kBytesPerPixel * 8, image.width() * kBytesPerPixel,
                                                                SDL_PIXELFORMAT_RGBA32));
    if (surface && !image.pixels().empty() && write(surface.get(), file.c_str()) == 0)
        return true;
    log::warning("cannot write ", file.string(), ": ", SDL_GetError());
    return false;
}

}  // namespace

Image::Image(int width, int height, Color4 fill)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width * height), fill) {}

std::optional<Size> Image::measurePng(std::string_view bytes) {
    if (!bytes.starts_with(kPngSignature))
        return std::nullopt;
    const std::string_view chunks = bytes.substr(kPngSignature.size());
    if (!reachesLastChunk(chunks) || chunks.substr(4, 4) != "IHDR")
        return std::nullopt;
    // An IHDR chunk is not the last, so at least 24 bytes are here and both reads stay inside.
    const std::uint32_t width = readBigEndian(chunks.substr(kChunkData));
    const std::uint32_t height = readBigEndian(chunks.substr(kChunkData + 4));
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return std::nullopt;
    return Size{static_cast<float>(width), static_cast<float>(height)};
}

std::optional<Image> Image::decodePng(std::string_view bytes) {
    if (!measurePng(bytes))
        return std::nullopt;
    // Declared before the surfaces, so that they are freed while the lock is still held.
    const std::scoped_lock lock(sdlSurfaceWork());
    const SdlSurface decoded(
        IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), /*freesrc=*/1, "PNG"));
    // The file may hold a palette or grays; from here on there are four bytes per pixel.
    const SdlSurface rgba(decoded ? SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!rgba)
        return std::nullopt;

    // SDL premultiplies only ARGB words, but all it needs of them is that alpha is the top byte.
    static_assert(std::endian::native == std::endian::little);
    Image image(rgba->w, rgba->h);
    // The source rows may be padded, hence SDL's pitch for them, while the image's rows are
    // packed.
    SDL_PremultiplyAlpha(rgba->w, rgba->h, SDL_PIXELFORMAT_ARGB8888, rgba->pixels, rgba->pitch,
                         SDL_PIXELFORMAT_ARGB8888, image._pixels.data(), rgba->w * kBytesPerPixel);
    return image;
}

bool Image::savePng(const std::filesystem::path& file) const {
    Image straight = *this;
    for (Color4& pixel : straight._pixels) {
        // Zero alpha would divide by zero, and full alpha changes nothing.
        if (pixel.a == 0 || pixel.a == 255)
            continue;
        // 100 at alpha 128 goes back to 199. The cap is for a channel above its alpha, which would
        // not fit a byte.
        for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b})
            *channel = static_cast<std::uint8_t>(std::min(*channel * 255 / pixel.a, 255));
    }
    return save(std::move(straight), file, IMG_SavePNG);
}

// JPEG has no alpha, so the multiplied colors are written as they are, which looks like the
// picture laid over black.
bool Image::saveJpeg(const std::filesystem::path& file) const {
    return save(*this, file,
                [](SDL_Surface* surface, const char* path) { return IMG_SaveJPG(surface, path, kJpegQuality); });
}

}  // namespace engine
