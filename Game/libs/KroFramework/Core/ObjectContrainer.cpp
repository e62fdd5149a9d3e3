#include "KroFramework/Core/ObjectContrainer.h"

#include "Engine/Nodes/Node.h"

namespace kro::Core {

engine::Node* ObjectContrainer::getObject(std::string_view name) const {
    const auto entry = _objects.find(name);
    return entry != _objects.end() ? entry->second.node : nullptr;
}

void ObjectContrainer::addObject(std::string_view name, engine::Node* node) {
    const bool isSelf = dynamic_cast<ObjectContrainer*>(node) == this;
    _objects[std::string(name)] = {.node = node, .held = isSelf ? nullptr : node};
}

}  // namespace kro::Core
