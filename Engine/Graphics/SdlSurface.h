#pragma once

#include <memory>
#include <mutex>

#include <SDL_surface.h>

namespace engine {

struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

using SdlSurface = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

/// Held while making, using or freeing surfaces. Surfaces of one layout share one reference-counted pixel format,
/// whose count SDL keeps in a way that the thread checker cannot see, and images are decoded on a loader thread while
/// the main one draws text and saves pictures.
inline std::mutex& sdlSurfaceWork() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace engine
