/*
 * Sizes a scene to the window, once at construction, and centres its anchor.
 */
#include "Engine/Nodes/Scene.h"

#include "Engine/Application/Director.h"

namespace engine {

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    Node::setContentSize(Director::shared().getWinSize());
}

}  // namespace engine
