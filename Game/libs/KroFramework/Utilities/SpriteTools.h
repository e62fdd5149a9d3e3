#pragma once

#include <string_view>

#include "Engine/Base/Object.h"

namespace engine {
class MenuItem;
class Node;
class ShaderProgram;
class Sprite;
}  // namespace engine

namespace kro::Graphics {
class Sprite;
}

/// Copies and grey looks of sprites. A null argument does nothing, or gives null.
namespace kro::Utilities {

/// A new sprite, with the same position and anchor, of how the node and its children are drawn at scale 1.
engine::Ref<engine::Sprite> SpriteSnapshot(engine::Node* sprite, bool gray);

/// Shows a lightened or a greyed picture of the sprite in place of its frame, which becomes its user object.
void graylightWithCCSprite(engine::Sprite* sprite, bool light);

/// Switches the grey look of the game's sprites in a tree, down to `depth` levels below the node. Labels are left
/// alone.
void grayWithKroSprite(engine::Node* node, bool gray, int depth);

/// The same for the normal and the selected image of a button, where they are sprites. The button stays enabled.
void GrayBtn(engine::MenuItem* item, bool gray, int depth);

/// A sprite that looks and stands like this one, but has none of its children, nor its z order.
engine::Ref<Graphics::Sprite> dupSprite(const engine::Sprite* sprite);

/// A program of the standard vertex shader and this fragment shader; null when it does not compile.
engine::Ref<engine::ShaderProgram> createPrograme(std::string_view fragmentSource);

}  // namespace kro::Utilities
