#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "Engine/Base/Object.h"

namespace engine {
class Node;
}

namespace kro::Core {

/// A table of named nodes, which the node loader fills and skins look into.
class ObjectContrainer {
public:
    virtual ~ObjectContrainer() = default;

    /// Null when no node has the name.
    engine::Node* getObject(std::string_view name) const;

    /// Null too when the node is not a `T`.
    template <class T>
    T* getObject(std::string_view name) const {
        return dynamic_cast<T*>(getObject(name));
    }

    /// Holds the node in place of any other of that name. A container can name itself without holding itself.
    void addObject(std::string_view name, engine::Node* node);

private:
    struct Entry {
        engine::Node* node = nullptr;
        engine::Ref<engine::Node> held;
    };

    std::map<std::string, Entry, std::less<>> _objects;
};

}  // namespace kro::Core
