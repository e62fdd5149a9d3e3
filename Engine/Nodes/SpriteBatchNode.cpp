/*
 * Gives everything below the node its blend function by overriding the renderer's for the length
 * of the visit.
 */
#include "Engine/Nodes/SpriteBatchNode.h"

#include "Engine/Graphics/Renderer.h"
#include "Engine/Graphics/TextureCache.h"

namespace engine {

Ref<SpriteBatchNode> SpriteBatchNode::create(std::string_view textureKey) {
    Texture* texture = TextureCache::shared().get(textureKey);
    return texture ? make<SpriteBatchNode>(texture) : nullptr;
}

void SpriteBatchNode::visit(Renderer& renderer, const Transform& parentToWorld) {
    const auto outer = renderer.overrideBlend(_blend);
    Node::visit(renderer, parentToWorld);
    // Putting back the outer value keeps an enclosing batch's override for its remaining children.
    renderer.overrideBlend(outer);
}

}  // namespace engine
