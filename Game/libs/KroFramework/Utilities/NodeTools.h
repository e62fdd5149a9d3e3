#pragma once

#include <cstdint>

#include "Engine/Actions/Actions.h"
#include "Engine/Base/Geometry.h"

namespace engine {
class Menu;
}

/// Helpers for trees of nodes. A null node is ignored.
namespace kro::Utilities {

/// Sets the opacity of every sprite, text label and nine-slice sprite in the tree, the node included.
void setChildOpacity(engine::Node* node, std::uint8_t opacity);

/// Appends a fade for each of the same nodes, for the caller to run on any node.
void ActChildOpacity(engine::Node* node, std::uint8_t opacity, engine::ActionList& actions, float duration);

/// Registers the menu afresh, so it also comes before the others of that priority.
void SetMenuPriority(engine::Menu* menu, int priority);

/// Shrinks the node if it is wider than `maxWidth`.
void ScaleLabel(engine::Node* node, float maxWidth);

/// Whether the point lies in the bounding box of the node or of any below it, visible or not.
bool didHitNode(const engine::Node* node, engine::Point worldPoint);

float convertDistanceFromPointToInch(float points);

/// Orders points by their distance from the origin.
struct ccpCompare {
    bool operator()(engine::Point a, engine::Point b) const { return a.lengthSquared() < b.lengthSquared(); }
};

}  // namespace kro::Utilities
