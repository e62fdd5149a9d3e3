/*
 * Ties a layer's touch and key registrations to its time on stage. The flags record what is
 * wanted; the dispatchers hear of it only while the layer runs, so entering registers and leaving
 * unregisters, with the flags kept for the next entry. `ColorLayer` adds a plain rectangle.
 */
#include "Engine/Nodes/Layer.h"

#include "Engine/Application/Director.h"
#include "Engine/Graphics/Renderer.h"

namespace engine {

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    Node::setContentSize(Director::shared().getWinSize());
}

void Layer::setTouchEnabled(bool enabled) {
    // An unchanged flag stops here, so the layer does not register again and move ahead of others
    // with its priority.
    if (std::exchange(_touchEnabled, enabled) == enabled)
        return;
    if (!enabled)
        Director::shared().touchDispatcher().removeDelegate(this);
    else if (isRunning())
        registerWithTouchDispatcher();
}

void Layer::setTouchPriority(int priority) {
    // No removal is needed first: adding the same kind again replaces the priority.
    if (std::exchange(_touchPriority, priority) != priority && _touchEnabled && isRunning())
        registerWithTouchDispatcher();
}

void Layer::registerWithTouchDispatcher() {
    Director::shared().touchDispatcher().addStandardDelegate(this, _touchPriority);
}

void Layer::registerTargeted(bool swallowsTouches) {
    Director::shared().touchDispatcher().addTargetedDelegate(this, _touchPriority, swallowsTouches);
}

void Layer::setKeypadEnabled(bool enabled) {
    _keypadEnabled = enabled;
    if (!enabled)
        Director::shared().keyDispatcher().remove(this);
    else if (isRunning())
        Director::shared().keyDispatcher().add(this);
}

// The layer registers before its children do, so at the same priority they are asked first.
void Layer::onEnter() {
    if (_touchEnabled)
        registerWithTouchDispatcher();
    if (_keypadEnabled)
        Director::shared().keyDispatcher().add(this);
    Node::onEnter();
}

void Layer::onExit() {
    if (_touchEnabled)
        Director::shared().touchDispatcher().removeDelegate(this);
    if (_keypadEnabled)
        Director::shared().keyDispatcher().remove(this);
    Node::onExit();
}

ColorLayer::ColorLayer(Color4 color) : ColorLayer(color, Director::shared().getWinSize()) {}

ColorLayer::ColorLayer(Color4 color, Size size) {
    Node::setColor(color.rgb());
    // The colour's alpha becomes the node's opacity, as the node's colour holds none.
    Node::setOpacity(color.a);
    Node::setContentSize(size);
}

void ColorLayer::draw(Renderer& renderer, const Transform& nodeToWorld) {
    Quad quad;
    // Built from the current content size, so resizing needs no further step.
    quad.setCorners({{}, getContentSize()});
    renderer.drawQuad(quad, nodeToWorld, getDisplayedColor(), {});
}

}  // namespace engine
