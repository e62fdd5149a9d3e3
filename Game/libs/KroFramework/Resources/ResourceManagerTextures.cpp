#include <array>

#include "Engine/Base/Clock.h"
#include "Engine/Graphics/SpriteFrameCache.h"
#include "Engine/Graphics/TextureCache.h"
#include "Engine/Platform/Files.h"
#include "KroFramework/RPFLoader/PackageFormat.h"
#include "KroFramework/Resources/PropertyList.h"
#include "KroFramework/Resources/ResourceManager.h"

namespace kro::Core {

namespace log = engine::log;
using engine::PixelFormat;

namespace {

struct FormatMarker {
    std::string_view text;
    PixelFormat format;
};

constexpr std::array kFormatMarkers{
    FormatMarker{"i4444", PixelFormat::RGBA4444},
    FormatMarker{"i5551", PixelFormat::RGB5A1},
    FormatMarker{"i565", PixelFormat::RGB565},
};

constexpr std::array kTextureSuffixes{".png", ".pvr.ccz", ".pvr"};

/// Parts "building.0.i4444" into "building.0" and its format. A marker needs a separator before it.
std::pair<std::string, PixelFormat> splitTextureName(const std::string& name) {
    for (const FormatMarker& marker : kFormatMarkers) {
        if (const std::size_t position = name.rfind(marker.text); position != std::string::npos && position > 0)
            return {name.substr(0, position - 1), marker.format};
    }
    return {name, PixelFormat::RGBA8888};
}

engine::Texture* cacheTexture(std::string_view bytes, std::string_view key, PixelFormat format) {
    const PixelFormat previous = engine::Texture::getDefaultPixelFormat();
    engine::Texture::setDefaultPixelFormat(format);
    engine::Texture* texture = engine::TextureCache::shared().addImageData(bytes, key);
    engine::Texture::setDefaultPixelFormat(previous);
    return texture;
}

}  // namespace

void ResourceManager::loadTexture(const std::string& name) {
    const double start = engine::Clock::monotonicSeconds();
    const auto [base, format] = splitTextureName(name);

    engine::Texture* texture = nullptr;
    for (const char* suffix : kTextureSuffixes) {
        if (const auto bytes = readTextureFile(base + suffix, "texture", base)) {
            texture = cacheTexture(*bytes, base, format);
            break;
        }
    }
    if (!texture) {
        log::warning("texture not found: ", base);
        return;
    }

    const std::string listName = base + ".plist";
    if (const auto list = readTextureFile(listName, "plist", listName)) {
        if (const auto atlas = createCCDictionaryWithData(*list))
            engine::SpriteFrameCache::shared().addSpriteFrames(*atlas, texture, listName);
        else
            log::warning("no sprite frames in ", listName);
    }
    log::info("Loaded texture: ", base, " using time: ", engine::Clock::monotonicSeconds() - start);
}

// From the texture package or else from a loose file. The kind and the name are for the log.
std::optional<std::string> ResourceManager::readTextureFile(const std::string& file, std::string_view kind,
                                                            const std::string& name) {
    if (std::string bytes; LoadDataFromRPFLoader(ResPkgMgr::GetPkgFileName(ResPkgMgr::kResTypeTextures), file, bytes)) {
        log::info("Loaded ", kind, " from RPFLoader OK: ", name);
        return bytes;
    }
    auto bytes = engine::files::read(file);
    if (bytes)
        log::info("Loaded ", kind, " from file OK: ", name);
    return bytes;
}

}  // namespace kro::Core
