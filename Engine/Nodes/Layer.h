#pragma once

#include "Engine/Input/Touch.h"
#include "Engine/Nodes/Node.h"

namespace engine {

/// A node that can take touches and keys while it runs. It starts with the size of the window and the anchor in its
/// middle, which it ignores for its position.
class Layer : public Node, public TouchDelegate {
public:
    Layer();

    bool isTouchEnabled() const { return _touchEnabled; }
    virtual void setTouchEnabled(bool enabled);
    int getTouchPriority() const { return _touchPriority; }
    virtual void setTouchPriority(int priority);

    /// Called whenever a running layer needs its registration. The default is a standard one; a layer that wants
    /// `ccTouchBegan` overrides this with a call of `registerTargeted`.
    virtual void registerWithTouchDispatcher();

    void setKeypadEnabled(bool enabled);
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}

    void onEnter() override;
    void onExit() override;

protected:
    /// Registers the layer as a targeted delegate at its touch priority.
    void registerTargeted(bool swallowsTouches);

private:
    int _touchPriority = 0;
    bool _touchEnabled = false;
    bool _keypadEnabled = false;
};

/// A layer filled with its colour.
class ColorLayer : public Layer {
public:
    explicit ColorLayer(Color4 color = {0, 0, 0, 0});
    ColorLayer(Color4 color, Size size);

protected:
    void draw(Renderer& renderer, const Transform& nodeToWorld) override;
};

}  // namespace engine
