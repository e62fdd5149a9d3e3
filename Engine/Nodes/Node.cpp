/*
 * Works out where a node stands, what colour it shows and in which order its tree is drawn. A
 * transform is computed late: setters only mark it stale, and the next read calls
 * computeTransform. A displayed colour is kept up to date at once, as refreshDisplayedColor passes
 * each change down to the children. Drawing sorts the children where needed and builds up the
 * world transform on its way down.
 */
#include "Engine/Nodes/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// 255 leaves the other value as it is, while 200 and 128 give 25600 / 255, cut to 100.
std::uint8_t modulate(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(a * b / 255);
}

}  // namespace

Node::~Node() {
    for (Action* action : _actions)
        action->abandon();
    // Children may outlive the node through other references and must not keep a dangling parent.
    for (const auto& child : _children)
        child->_parent = nullptr;
}

void Node::computeTransform() const {
    Transform own = Transform::scaling(_scaleX, _scaleY);
    if (_rotation != 0) {
        const float cosine = std::cos(toRadians(_rotation));
        const float sine = std::sin(toRadians(_rotation));
        own = {cosine * _scaleX, -sine * _scaleX, sine * _scaleY, cosine * _scaleY, 0, 0};
    }
    const Point anchor = getAnchorPointInPoints();
    // Brings the scaled and turned anchor back to the position. An anchor at (50, 50) with a scale
    // of 2 lands at (100, 100), so the shift is (-100, -100). A node that ignores its anchor is
    // shifted by (-50, -50) instead, and still scales about its anchor.
    const Point shift = (_ignoresAnchor ? anchor : Point{}) - own.apply(anchor);
    own.tx = _position.x + shift.x;
    own.ty = _position.y + shift.y;

    _transform = own.then(_additionalTransform);
    _transformStale = false;
}

void Node::overwriteTransform(const Transform& transform) {
    _transform = transform;
    _transformStale = false;
}

Transform Node::nodeToWorldTransform() const {
    Transform toWorld = nodeToParentTransform();
    for (const Node* ancestor = _parent; ancestor; ancestor = ancestor->_parent)
        toWorld = toWorld.then(ancestor->nodeToParentTransform());
    return toWorld;
}

bool Node::isShown() const {
    return _visible && (!_parent || _parent->isShown());
}

void Node::setColor(Color3 color) {
    _color = withAlpha(color, _color.a);
    refreshDisplayedColor();
}

void Node::setOpacity(std::uint8_t opacity) {
    _color.a = opacity;
    refreshDisplayedColor();
}

// The flag only decides what the children take over, so the node's own displayed colour needs no
// refresh.
void Node::setCascadeColorEnabled(bool enabled) {
    _cascadesColor = enabled;
    for (const auto& child : _children)
        child->refreshDisplayedColor();
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    _cascadesOpacity = enabled;
    for (const auto& child : _children)
        child->refreshDisplayedColor();
}

void Node::refreshDisplayedColor() {
    Color4 shown = _color;
    if (_parent && _parent->_cascadesColor) {
        const Color4 tint = _parent->_displayedColor;
        shown = {modulate(shown.r, tint.r), modulate(shown.g, tint.g), modulate(shown.b, tint.b), shown.a};
    }
    if (_parent && _parent->_cascadesOpacity)
        shown.a = modulate(shown.a, _parent->_displayedColor.a);

    // The exchange gives back the old colour, so an unchanged one ends the walk here.
    if (std::exchange(_displayedColor, shown) != shown && (_cascadesColor || _cascadesOpacity)) {
        for (const auto& child : _children)
            child->refreshDisplayedColor();
    }
}

void Node::sortChildren() {
    if (!std::exchange(_childrenUnsorted, false))
        return;
    // Arrival settles equal z orders, as the sort is not stable.
    const auto rank = [](const Ref<Node>& child) { return std::pair(child->_zOrder, child->_arrival); };
    if (!std::ranges::is_sorted(_children, {}, rank))
        std::ranges::sort(_children, {}, rank);
}

void Node::visit(Renderer& renderer, const Transform& parentToWorld) {
    if (_visible && _childrenUnsorted)
        sortChildren();
    visitInStoredOrder(renderer, parentToWorld);
}

void Node::visitInStoredOrder(Renderer& renderer, const Transform& parentToWorld) {
    if (!_visible)
        return;
    const Transform toWorld = nodeToParentTransform().then(parentToWorld);
    // Both loops share the index, which relies on sorted children: the first without a negative z
    // ends the one loop and starts the other.
    std::size_t i = 0;
    for (; i < _children.size() && _children[i]->_zOrder < 0; ++i)
        _children[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < _children.size(); ++i)
        _children[i]->visit(renderer, toWorld);
}

}  // namespace engine
