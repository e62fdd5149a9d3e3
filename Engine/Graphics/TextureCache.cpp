/*
 * Keeps textures under string keys, so that asking again for a known key gives the stored texture
 * without decoding. The file path reads the bytes and hands them to the byte path, which makes the
 * texture, stores a reference and returns a bare pointer. That pointer owns nothing: once the
 * entry is removed or replaced, it is good only while somebody else holds a reference.
 */
#include "Engine/Graphics/TextureCache.h"

#include "Engine/Base/Log.h"
#include "Engine/Platform/Files.h"

namespace engine {

TextureCache& TextureCache::shared() {
    // Never deleted, so its textures are not released during static destruction at exit.
    static auto& cache = *new TextureCache;
    return cache;
}

Texture* TextureCache::addImageData(std::string_view bytes, std::string_view key, const Image* decoded) {
    if (Texture* known = find(key))
        return known;
    if (Ref<Texture> texture = Texture::createWithPng(bytes, decoded))
        add(std::move(texture), key);
    else
        log::warning("texture \"", key, "\" is not a usable PNG; other formats, such as PVR, are not supported");
    return find(key);
}

Texture* TextureCache::addImageFile(std::string_view file, std::string_view key) {
    if (key.empty())
        key = file;
    // Looked up before the read, so a known key costs no file access.
    if (Texture* known = find(key))
        return known;
    if (const auto bytes = files::read(file))
        return addImageData(*bytes, key);
    log::warning("cannot read the texture file \"", file, "\"");
    return nullptr;
}

void TextureCache::add(Ref<Texture> texture, std::string_view key) {
    _textures.insert_or_assign(std::string(key), std::move(texture));
}

Texture* TextureCache::get(std::string_view key) const {
    Texture* texture = find(key);
    if (!texture)
        log::warning("no texture \"", key, "\"");
    return texture;
}

Texture* TextureCache::find(std::string_view key) const {
    const auto entry = _textures.find(key);
    return entry != _textures.end() ? entry->second.get() : nullptr;
}

void TextureCache::remove(std::string_view key) {
    _textures.erase(std::string(key));
}

}  // namespace engine
