#pragma once

#include <string_view>

#include "Engine/Graphics/Quad.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/Nodes/Node.h"

namespace engine {

/// Draws all the sprites below it, however nested, with its own blend function. The renderer joins consecutive sprites
/// of one texture anyway, so that is all it takes to make them one draw call.
class SpriteBatchNode : public Node {
public:
    explicit SpriteBatchNode(Ref<Texture> texture) : _texture(std::move(texture)) {}

    /// Null, and logged, when the cache has no texture under the key. There is no capacity to choose: it grows.
    static Ref<SpriteBatchNode> create(std::string_view textureKey);

    Texture* getTexture() const { return _texture; }
    BlendFunc getBlendFunc() const { return _blend; }
    void setBlendFunc(BlendFunc blend) { _blend = blend; }

    void visit(Renderer& renderer, const Transform& parentToWorld) override;

private:
    Ref<Texture> _texture;
    BlendFunc _blend;
};

}  // namespace engine
