#pragma once

#include <map>
#include <string>
#include <string_view>

#include "Engine/Base/Value.h"
#include "Engine/Graphics/SpriteFrame.h"

namespace engine {

/// Sprite frames by name.
class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    /// Adds the frames of an atlas, replacing any of the same names. Its dictionary has the key "frames": a dictionary
    /// from each frame's name to a dictionary of these texts, all in pixels:
    ///
    ///     "rect"          "{{x, y}, {w, h}}"  where it lies, from the texture's top left; frames are never rotated
    ///     "originalSize"  "{w, h}"            optional: its size before clear margins were trimmed
    ///     "trim"          "{left, top}"       optional: how much was cut from those two sides
    ///
    /// A frame without "rect" is left out and logged with `listName`.
    void addSpriteFrames(const Dictionary& atlas, Texture* texture, std::string_view listName);
    void add(Ref<SpriteFrame> frame, std::string_view name);

    /// Null when missing, which `get` logs and `find` does not.
    SpriteFrame* get(std::string_view name) const;
    SpriteFrame* find(std::string_view name) const;

    void clear() { _frames.clear(); }

private:
    std::map<std::string, Ref<SpriteFrame>, std::less<>> _frames;
};

/// Animations by name.
class AnimationCache {
public:
    static AnimationCache& shared();

    void add(Ref<Animation> animation, std::string_view name);
    Animation* find(std::string_view name) const;
    void clear() { _animations.clear(); }

private:
    std::map<std::string, Ref<Animation>, std::less<>> _animations;
};

}  // namespace engine
