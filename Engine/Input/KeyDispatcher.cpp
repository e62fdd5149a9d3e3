/*
 * Keeps weak references to layers and passes each key to those still alive.
 */
#include "Engine/Input/KeyDispatcher.h"

#include "Engine/Nodes/Layer.h"

namespace engine {

void KeyDispatcher::add(Layer* layer) {
    remove(layer);
    _layers.emplace_back(layer);
}

void KeyDispatcher::remove(const Layer* layer) {
    std::erase_if(_layers, [&](const auto& other) { return !other || other.get() == layer; });
}

void KeyDispatcher::dispatch(Key key) {
    // Works on a copy, so handlers may add or remove layers; one removed meanwhile still hears
    // this key.
    for (const auto& listener : std::vector(_layers)) {
        const Ref<Layer> layer = listener.lock();
        if (!layer)
            continue;
        if (key == Key::Back)
            layer->keyBackClicked();
        else
            layer->keyMenuClicked();
    }
}

}  // namespace engine
