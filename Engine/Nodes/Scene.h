#pragma once

#include "Engine/Nodes/Node.h"

namespace engine {

/// The root of what the director shows. It has the size of the window.
class Scene : public Node {
public:
    Scene();
};

}  // namespace engine
