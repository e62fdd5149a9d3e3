#pragma once

#include "Engine/Base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace kro {
class FptNode;
}

/// The "properties" of layouts and skins. An absent or malformed value leaves the node as it is.
namespace kro::Utilities {

/// Applies "position", "visible", "scale", "anchorPoint", "contentSize", "rotation", "tag", "zOrder", "cascadeColor",
/// "cascadeOpacity", "opacity" and "color"; to a layer also "touchPriority"; and to a sprite "flipX", "flipY", "blend",
/// "displayFrame" and "hsbcolor". A "%" before a position or size makes it fractions of the parent's size.
void setCommonPropertiesForObject(engine::Node* node, const engine::Node* parent, const FptNode& properties);

/// The part of those that particle exports share: "visible", "scale", "rotation", "opacity", "color" and the flips.
void setLookProperties(engine::Node& node, const FptNode& properties);

/// What "%" values are fractions of: the parent's size, or the window's when there is no parent.
engine::Size referenceSize(const engine::Node* parent);

}  // namespace kro::Utilities
