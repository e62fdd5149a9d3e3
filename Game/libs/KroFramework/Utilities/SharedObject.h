#pragma once

#include <memory>

#include "Engine/Base/Object.h"

namespace kro::Utilities {

/// A shared pointer that holds one engine reference; empty for null. An object that knows its shared owners (an entity)
/// joins them, so that all its weak pointers expire together.
template <class T>
std::shared_ptr<T> makeSharedFromCCObject(T* object) {
    if (!object)
        return nullptr;
    if constexpr (requires { object->weak_from_this(); }) {
        if (auto owners = object->weak_from_this().lock())
            return std::shared_ptr<T>(std::move(owners), object);
    }
    // The deleter itself lives as long as any weak pointer does, so it lets go when it is called.
    return std::shared_ptr<T>(object, [held = engine::Ref<T>(object)](T*) mutable { held.reset(); });
}

template <class T>
std::shared_ptr<T> makeSharedFromCCObject(const engine::Ref<T>& object) {
    return makeSharedFromCCObject(object.get());
}

}  // namespace kro::Utilities
