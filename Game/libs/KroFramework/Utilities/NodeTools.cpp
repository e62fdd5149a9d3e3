/*
 * Fades, scales, hit-tests and re-registers engine nodes. Both opacity functions share a recursive
 * walk that visits a parent before its children; one sets the value at once, the other only
 * appends actions. The hit test goes through the children first and stops at the first hit.
 */
#include "KroFramework/Utilities/NodeTools.h"

#include <algorithm>

#include "Engine/Application/GLView.h"
#include "Engine/Nodes/Menu.h"
#include "Engine/Nodes/NineSliceSprite.h"
#include "Engine/Nodes/Sprite.h"

namespace kro::Utilities {

using engine::Node;

namespace {

void forEachPicture(Node* node, const std::function<void(Node&)>& visit) {
    if (!node)
        return;
    if (dynamic_cast<engine::Sprite*>(node) || dynamic_cast<engine::NineSliceSprite*>(node))
        visit(*node);
    for (Node* child : node->getChildren())
        forEachPicture(child, visit);
}

}  // namespace

void setChildOpacity(Node* node, std::uint8_t opacity) {
    forEachPicture(node, [&](Node& picture) { picture.setOpacity(opacity); });
}

void ActChildOpacity(Node* node, std::uint8_t opacity, engine::ActionList& actions, float duration) {
    forEachPicture(
        node, [&](Node& picture) { actions.push_back(engine::targeted(&picture, engine::fadeTo(duration, opacity))); });
}

void SetMenuPriority(engine::Menu* menu, int priority) {
    if (!menu)
        return;
    menu->setTouchEnabled(false);
    // Set while touch is off, so that switching it on registers the menu with the new priority.
    menu->setTouchPriority(priority);
    menu->setTouchEnabled(true);
}

void ScaleLabel(Node* node, float maxWidth) {
    if (!node)
        return;
    // A content width of 200 at scale 1.5 is 300 wide; a limit of 150 gives 1.5 * 150 / 300 =
    // 0.75.
    const float width = node->getContentSize().width * node->getScale();
    if (width > maxWidth && width > 0)
        node->setScale(node->getScale() * maxWidth / width);
}

bool didHitNode(const Node* node, engine::Point worldPoint) {
    if (!node)
        return false;
    if (std::ranges::any_of(node->getChildren(), [&](const Node* child) { return didHitNode(child, worldPoint); }))
        return true;
    // The bounding box is in the parent's space, so the point is converted to that; a root takes
    // it unchanged.
    const Node* parent = node->getParent();
    return node->getBoundingBox().contains(parent ? parent->convertToNodeSpace(worldPoint) : worldPoint);
}

float convertDistanceFromPointToInch(float points) {
    const engine::GLView& view = engine::GLView::shared();
    // Averages the two scales: 100 points at scales 2 and 2 are 200 pixels, or 1 inch at 200 dpi.
    const float pixels = points * (view.getScaleX() + view.getScaleY()) / 2;
    return pixels / static_cast<float>(std::max(view.getDpi(), 1));
}

}  // namespace kro::Utilities
