#pragma once

#include <string_view>

#include "Engine/Nodes/Node.h"
#include "KroFramework/Fptree/FptNode.h"

namespace kro::Core {

/// A node of one of the layout types that are made from their "parameters.node" alone, which is all but "entity" and
/// "buttonGroup". Null, with a warning, when it cannot be made. Textures and frames must be in the engine's caches.
engine::Ref<engine::Node> createPlainKind(std::string_view type, const FptNode& parameters, const engine::Node* parent);

}  // namespace kro::Core
