#pragma once

#include <map>
#include <string>
#include <string_view>

#include "Engine/Graphics/Texture.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& shared();

    /// Makes a texture of PNG bytes, in the default pixel format; a key that is taken keeps its texture. Null, and
    /// logged, for anything else, which includes the PVR formats.
    Texture* addImageData(std::string_view bytes, std::string_view key, const Image* decoded = nullptr);
    /// The same for a file, given in full or found on the search paths. Without a key, its name is the key.
    Texture* addImageFile(std::string_view file, std::string_view key = {});
    void add(Ref<Texture> texture, std::string_view key);

    /// Null when missing, which `get` logs and `find` does not.
    Texture* get(std::string_view key) const;
    Texture* find(std::string_view key) const;

    void remove(std::string_view key);
    void clear() { _textures.clear(); }

    /// After the context may have been lost: every texture and program, cached or not, is put into it afresh.
    static void reloadAllTextures() { GpuResource::unloadAll(); }

private:
    std::map<std::string, Ref<Texture>, std::less<>> _textures;
};

}  // namespace engine
