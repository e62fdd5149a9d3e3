#pragma once

#include <vector>

#include "Engine/Nodes/Layer.h"

class CCScrollView;

class CCScrollViewDelegate {
public:
    virtual void scrollViewDidScroll(CCScrollView*) {}
    virtual void scrollViewDidZoom(CCScrollView*) {}

protected:
    ~CCScrollViewDelegate() = default;
};

/// A window onto a larger container, which can be dragged, flung and pinched, and bounces back from its ends. Children
/// and the content size go to the container.
class CCScrollView : public engine::Layer {
public:
    enum class Direction { Horizontal, Vertical, Both };

    static constexpr engine::Size kDefaultViewSize{200, 200};

    /// Without a container it makes its own.
    static engine::Ref<CCScrollView> create(engine::Size viewSize = kDefaultViewSize, Node* container = nullptr);
    CCScrollView(engine::Size viewSize, Node* container);

    /// The delegate is not owned.
    void setDelegate(CCScrollViewDelegate* delegate) { _delegate = delegate; }
    Direction getDirection() const { return _direction; }
    void setDirection(Direction direction) { _direction = direction; }
    /// How the ancestors scale the view, which the clipping and the touch area follow.
    void setClipScale(float x, float y) { _clipScale = {x, y}; }

    engine::Size getViewSize() const { return Node::getContentSize(); }
    void setViewSize(engine::Size size) { Node::setContentSize(size); }
    engine::Size getContentSize() const { return _container->getContentSize(); }
    void setContentSize(engine::Size size) override { _container->setContentSize(size); }
    Node* getContainer() const { return _container; }
    void setContainer(Node* container);

    /// The offset is the container's position.
    engine::Point getContentOffset() const { return _container->getPosition(); }
    void setContentOffset(engine::Point offset, bool animated = false);
    void setContentOffsetInDuration(engine::Point offset, float seconds);
    engine::Point minContainerOffset() const;
    engine::Point maxContainerOffset() const { return {}; }

    float getZoomScale() const { return _container->getScale(); }
    void setZoomRange(float minimum, float maximum);
    void setZoomScale(float scale, bool animated = false);
    void setZoomScaleInDuration(float scale, float seconds);

    /// For a child of the container.
    bool isNodeVisible(const Node& node) const;

    /// Of the container and its children.
    void pause();
    void resume();

    void visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) override;
    void onExit() override;

    void setTouchEnabled(bool enabled) override;
    void registerWithTouchDispatcher() override { registerTargeted(/*swallowsTouches=*/false); }
    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchMoved(const engine::Touch& touch) override;
    void ccTouchEnded(const engine::Touch& touch) override;
    void ccTouchCancelled(const engine::Touch& touch) override;

protected:
    void attachChild(Node& child) override;

    /// Whether one finger is down and has not moved the content.
    bool isTap() const { return _touches.size() == 1 && !_touchMoved; }

private:
    /// The nearest offset along the scrolling axes that is at most `slack` view sizes beyond the content's ends.
    engine::Point limited(engine::Point offset, float slack) const;
    engine::Rect worldWindow(float scale) const;
    float pinchLength() const;
    void dragTo(engine::Point point);
    void decelerate();
    void relocateContainer(bool animated);
    void stopGliding();
    void dropTouch(const engine::Touch& touch);
    void forgetTouches();
    void reportScroll();

    CCScrollViewDelegate* _delegate = nullptr;
    engine::Ref<Node> _container;
    engine::Ref<engine::Action> _glide;
    Direction _direction = Direction::Both;
    engine::Point _clipScale{1, 1};
    float _minZoom = 1;
    float _maxZoom = 1;
    bool _bounceable = true;
    bool _clipping = true;

    std::vector<engine::Touch> _touches;
    engine::Point _touchPoint;  ///< In the view's space; of a pinch, its middle.
    engine::Point _step;        ///< The last one, which a fling goes on with.
    float _touchLength = 0;     ///< Between the fingers when a pinch began, in the container's space.
    bool _dragging = false;
    bool _touchMoved = false;
};
