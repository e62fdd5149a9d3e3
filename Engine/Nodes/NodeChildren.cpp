#include <algorithm>

#include "Engine/Nodes/Node.h"

namespace engine {
namespace {

std::uint64_t arrivals = 0;

/// Calls the nodes that are children now and still are when their turn comes, whatever the calls add or remove.
void forEachChild(Node& parent, void (Node::*call)()) {
    for (const auto& child : std::vector(parent.getChildren())) {
        if (child->getParent() == &parent)
            (child.get()->*call)();
    }
}

}  // namespace

void Node::setZOrder(int zOrder) {
    _zOrder = zOrder;
    if (_parent)
        _parent->_childrenUnsorted = true;
}

Node* Node::findChild(int tag) const {
    const auto child = std::ranges::find(_children, tag, [](const Ref<Node>& node) { return node->_tag; });
    return child != _children.end() ? child->get() : nullptr;
}

void Node::attachChild(Node& child) {
    const Ref<Node> held = &child;
    child.removeFromParent(/*withCleanup=*/false);
    if (!_children.empty() && _children.back()->_zOrder > child._zOrder)
        _childrenUnsorted = true;
    _children.push_back(held);
    child._parent = this;
    child._arrival = ++arrivals;
    child.refreshDisplayedColor();
    if (_running) {
        child.enter();
        child.finishEntering();
    }
}

void Node::removeChild(Node* child, bool withCleanup) {
    if (!child || child->_parent != this)
        return;
    child->keepUntilEndOfFrame();
    child->exit();
    if (withCleanup)
        child->cleanup();
    // The child's own callbacks may have removed it already.
    if (child->_parent != this)
        return;
    child->_parent = nullptr;
    _children.erase(std::ranges::find(_children, child, &Ref<Node>::get));
}

void Node::removeAllChildren(bool withCleanup) {
    for (const auto& child : std::vector(_children))
        removeChild(child, withCleanup);
}

void Node::removeFromParent(bool withCleanup) {
    if (_parent)
        _parent->removeChild(this, withCleanup);
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    forEachChild(*this, &Node::cleanup);
}

void Node::onEnter() {
    _running = true;
    _enterFinished = false;
    setTicking(true);
    forEachChild(*this, &Node::enter);
}

void Node::onEnterTransitionDidFinish() {
    forEachChild(*this, &Node::finishEntering);
}

void Node::onExit() {
    _running = false;
    setTicking(false);
    forEachChild(*this, &Node::exit);
}

void Node::enter() {
    if (_running || _changingState || (_parent && !_parent->_running))
        return;
    const bool hadParent = _parent != nullptr;
    _changingState = true;
    onEnter();
    _changingState = false;
    // A node that was taken out of the scene while it entered leaves only now, so that the two calls never overlap.
    if (hadParent && !(_parent && _parent->_running))
        exit();
}

void Node::finishEntering() {
    if (_running && !_changingState && !std::exchange(_enterFinished, true))
        onEnterTransitionDidFinish();
}

void Node::exit() {
    if (!_running || _changingState)
        return;
    _changingState = true;
    onExit();
    _changingState = false;
}

}  // namespace engine
