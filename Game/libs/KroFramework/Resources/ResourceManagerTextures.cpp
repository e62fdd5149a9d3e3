/*
 * Loads textures and their sprite frames into the engine's shared caches, if wanted with a thread
 * that reads and decodes ahead. prefetchTextures starts that thread on a list of names;
 * loadTexture then takes each result, or reads the files itself when the name was not prefetched,
 * and does the caching on its own thread. Both sides share one mutex, one condition variable and a
 * count of waiting bytes that holds the reader back. A name can carry a format marker, which is
 * cut off to give the file name and selects the pixel format.
 */
#include <array>
#include <condition_variable>
#include <map>
#include <set>

#include "Engine/Base/Clock.h"
#include "Engine/Graphics/Renderer.h"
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

// Tried in this order by readTexture, and the first file that can be read wins.
constexpr std::array kTextureSuffixes{".png", ".pvr.ccz", ".pvr"};

/// Parts "building.0.i4444" into "building.0" and its format. A marker needs a separator before it.
std::pair<std::string, PixelFormat> splitTextureName(const std::string& name) {
    for (const FormatMarker& marker : kFormatMarkers) {
        // In "building.0.i4444" the marker starts at 11, so the first 10 characters are kept and
        // the separator goes too. A marker at position 0 is passed over, since there is nothing
        // before it to keep.
        if (const std::size_t position = name.rfind(marker.text); position != std::string::npos && position > 0)
            return {name.substr(0, position - 1), marker.format};
    }
    return {name, PixelFormat::RGBA8888};
}

engine::Texture* cacheTexture(std::string_view bytes, std::string_view key, PixelFormat format,
                              const engine::Image* decoded) {
    // The format travels through a default shared by all textures, so it is changed just for this
    // call and then put back.
    const PixelFormat previous = engine::Texture::getDefaultPixelFormat();
    engine::Texture::setDefaultPixelFormat(format);
    engine::Texture* texture = engine::TextureCache::shared().addImageData(bytes, key, decoded);
    engine::Texture::setDefaultPixelFormat(previous);
    return texture;
}

}  // namespace

/// What a thread has read and decoded ahead of the main thread, which takes each texture once.
struct ResourceManager::TexturePrefetch {
    // An entry is stored even when no file could be read, with its bytes empty, because take waits
    // for the name to appear. The pixels stay empty when decoding is off or there are no bytes.
    struct Fetched {
        std::optional<std::string> bytes;
        std::optional<engine::Image> pixels;
    };

    // A decoded atlas takes up to 16 MB, so only a few wait at a time.
    static constexpr std::size_t kMostBytesWaiting = 64 << 20;

    /// Null when the name was not asked for, or has been taken already.
    std::optional<Fetched> take(const std::string& name) {
        std::unique_lock held(lock);
        // Waiting for a name that the thread will not deliver would never end, so such a name
        // returns here and loadTexture reads the file itself.
        if (!wanted.erase(name))
            return std::nullopt;
        // The thread goes on past its limit while the main thread waits, in case names are taken out of order.
        mainThreadWaits = true;
        // Wakes the thread if it is blocked at its limit. The wait below releases the lock, which
        // run needs in order to store the entry.
        changed.notify_all();
        changed.wait(held, [&] { return fetched.contains(name); });
        mainThreadWaits = false;
        auto entry = fetched.extract(name);
        // This takes off exactly what run added for the entry, so it has to come before the
        // contents are moved out.
        bytesWaiting -= sizeOf(entry.mapped());
        changed.notify_all();
        return std::move(entry.mapped());
    }

    static std::size_t sizeOf(const Fetched& entry) {
        return (entry.bytes ? entry.bytes->size() : 0) +
               (entry.pixels ? entry.pixels->pixels().size() * sizeof(engine::Color4) : 0);
    }

    void run(ResourceManager& manager, const std::vector<std::string>& names, bool decode,
             const std::stop_token& stop) {
        for (const std::string& name : names) {
            {
                // The lock is held for the wait alone and not while reading and decoding, so take
                // is not held up by file work.
                std::unique_lock held(lock);
                // The limit is checked before a read, so the total can pass it by one entry: with
                // 60 MB waiting, a 16 MB atlas still goes in and makes 76. The stop token ends a
                // wait at the limit, so that joining the thread cannot hang there.
                if (!changed.wait(held, stop, [&] { return bytesWaiting < kMostBytesWaiting || mainThreadWaits; }))
                    return;
            }
            Fetched entry{manager.readTexture(splitTextureName(name).first), std::nullopt};
            if (decode && entry.bytes)
                entry.pixels = engine::Image::decodePng(*entry.bytes);
            const std::lock_guard held(lock);
            bytesWaiting += sizeOf(entry);
            fetched.emplace(name, std::move(entry));
            changed.notify_all();
        }
    }

    std::mutex lock;
    std::condition_variable_any changed;
    std::set<std::string> wanted;
    std::map<std::string, Fetched> fetched;
    std::size_t bytesWaiting = 0;
    bool mainThreadWaits = false;
    std::jthread thread;  // Last, so that it is joined before the rest goes.
};

// Deleting needs the complete type, which is defined in this file. It also stops and joins the
// thread.
void ResourceManager::DropPrefetch::operator()(TexturePrefetch* prefetch) const {
    delete prefetch;
}

void ResourceManager::prefetchTextures(const std::vector<std::string>& names) {
    std::unique_ptr<TexturePrefetch, DropPrefetch> prefetch(new TexturePrefetch);
    // Filled before the thread starts, so this needs no lock.
    prefetch->wanted.insert(names.begin(), names.end());
    // When this is false the thread only reads, and cacheTexture later gets the encoded bytes with
    // no decoded image.
    const bool decode = engine::Renderer::shared().isRasterising() && engine::Renderer::hasContext();
    // The raw pointer stays good when the owner moves into _prefetch below, since the object
    // itself does not move. The names are copied for the thread.
    prefetch->thread = std::jthread([this, prefetch = prefetch.get(), names, decode](const std::stop_token& stop) {
        prefetch->run(*this, names, decode, stop);
    });
    // Replacing an earlier prefetch destroys it, which waits for its thread. Names it still held
    // are then read directly unless the new list has them.
    _prefetch = std::move(prefetch);
}

std::optional<std::string> ResourceManager::readTexture(const std::string& base) {
    for (const char* suffix : kTextureSuffixes) {
        if (auto bytes = readTextureFile(base + suffix, "texture", base))
            return bytes;
    }
    return std::nullopt;
}

void ResourceManager::loadTexture(const std::string& name) {
    const double start = engine::Clock::monotonicSeconds();
    const auto [base, format] = splitTextureName(name);

    // Looked up by the full name, marker included, as the thread stores it. This can block until
    // the thread gets there.
    auto fetched = _prefetch ? _prefetch->take(name) : std::nullopt;
    // A prefetched entry without bytes is not read a second time; it counts as not found.
    const auto bytes = fetched ? std::move(fetched->bytes) : readTexture(base);
    const engine::Image* pixels = fetched && fetched->pixels ? &*fetched->pixels : nullptr;
    engine::Texture* texture = bytes ? cacheTexture(*bytes, base, format, pixels) : nullptr;
    if (!texture) {
        log::warning("texture not found: ", base);
        return;
    }

    const std::string listName = base + ".plist";
    // The frame list is optional: without one the texture stays cached on its own, with no
    // warning. It is read here even for a prefetched texture.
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
