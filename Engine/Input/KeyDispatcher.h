#pragma once

#include <vector>

#include "Engine/Base/Object.h"

namespace engine {

class Layer;

enum class Key { Back, Menu };

/// Tells every running layer that has its keypad enabled about the device's keys, in the order they entered.
class KeyDispatcher {
public:
    void add(Layer* layer);
    void remove(const Layer* layer);
    void dispatch(Key key);

private:
    std::vector<WeakRef<Layer>> _layers;
};

}  // namespace engine
