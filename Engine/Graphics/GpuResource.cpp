/*
 * Keeps a set of the resources that exist, which constructor and destructor maintain, so that
 * `unloadAll` can reach them.
 */
#include "Engine/Graphics/GpuResource.h"

#include <unordered_set>

namespace engine {
namespace {

std::unordered_set<GpuResource*>& resources() {
    static auto& all = *new std::unordered_set<GpuResource*>;
    return all;
}

}  // namespace

GpuResource::GpuResource() {
    resources().insert(this);
}

GpuResource::~GpuResource() {
    resources().erase(this);
}

void GpuResource::unloadAll() {
    // An `unload` must not create or destroy resources, since that would change the set during the
    // loop.
    for (GpuResource* resource : resources())
        resource->unload();
}

}  // namespace engine
