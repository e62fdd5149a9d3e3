#pragma once

#include "Engine/Base/Object.h"

namespace engine {

/// Something that is put into the GL context when drawing first needs it, and can be put there again. So it can be
/// made without a context, and outlives the loss of one.
class GpuResource : public Object {
public:
    /// Takes every resource out of the context; each comes back when it is next drawn with.
    static void unloadAll();

protected:
    GpuResource();
    ~GpuResource() override;

    virtual void unload() = 0;
};

}  // namespace engine
