/*
 * Keeps sprite frames and animations in two process-wide maps by name, and fills the first from
 * atlas dictionaries. Adding under a name that exists replaces the entry, while lookups hand out
 * plain pointers to what the maps own.
 */
#include "Engine/Graphics/SpriteFrameCache.h"

#include "Engine/Base/Log.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::shared() {
    static auto& cache = *new SpriteFrameCache;
    return cache;
}

void SpriteFrameCache::addSpriteFrames(const Dictionary& atlas, Texture* texture, std::string_view listName) {
    const auto frames = atlas.find("frames");
    // Without a texture or the frame list the whole atlas is skipped, and the cache stays as it
    // was.
    if (!texture || frames == atlas.end()) {
        log::warning("\"", listName, "\" has no frames, or no texture");
        return;
    }
    for (const auto& [name, entry] : frames->second.asDictionary()) {
        if (!entry["rect"].isString()) {
            log::warning("sprite frame \"", name, "\" of \"", listName, "\" has no rectangle");
            continue;
        }
        const Rect rect = parseRect(entry["rect"].asString());
        // Without this text the frame counts as untrimmed in size, and takes that of its
        // rectangle.
        const Value& originalSize = entry["originalSize"];
        add(make<SpriteFrame>(texture, rect, originalSize.isString() ? parseSize(originalSize.asString()) : rect.size,
                              parsePoint(entry["trim"].asString())),
            name);
    }
}

void SpriteFrameCache::add(Ref<SpriteFrame> frame, std::string_view name) {
    _frames.insert_or_assign(std::string(name), std::move(frame));
}

// The pointer is borrowed: the cache's own reference ends when the name is replaced or the cache
// cleared, so whoever keeps the frame longer needs a Ref.
SpriteFrame* SpriteFrameCache::get(std::string_view name) const {
    SpriteFrame* frame = find(name);
    if (!frame)
        log::warning("no sprite frame \"", name, "\"");
    return frame;
}

SpriteFrame* SpriteFrameCache::find(std::string_view name) const {
    const auto entry = _frames.find(name);
    return entry != _frames.end() ? entry->second.get() : nullptr;
}

AnimationCache& AnimationCache::shared() {
    static auto& cache = *new AnimationCache;
    return cache;
}

void AnimationCache::add(Ref<Animation> animation, std::string_view name) {
    _animations.insert_or_assign(std::string(name), std::move(animation));
}

Animation* AnimationCache::find(std::string_view name) const {
    // The map's transparent comparison finds a string_view without building a string.
    const auto entry = _animations.find(name);
    return entry != _animations.end() ? entry->second.get() : nullptr;
}

}  // namespace engine
