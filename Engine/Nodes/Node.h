#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "Engine/Actions/Action.h"
#include "Engine/Application/Scheduler.h"
#include "Engine/Base/Color.h"
#include "Engine/Base/Geometry.h"
#include "Engine/Base/Object.h"

namespace engine {

class Renderer;

/// An element of the scene graph. It owns its children; y is up and rotation is clockwise, in degrees.
class Node : public Object {
public:
    static constexpr int kNoTag = -1;

    Node() = default;

    /// The part of the set-up that can fail or needs virtual calls. `create<T>()` and the layout loader call it.
    virtual bool init() { return true; }

    Point getPosition() const { return _position; }
    void setPosition(Point position) { reshape(_position, position); }
    void setPositionX(float x) { setPosition({x, _position.y}); }
    void setPositionY(float y) { setPosition({_position.x, y}); }

    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float x, float y) {
        setScaleX(x);
        setScaleY(y);
    }
    void setScaleX(float scale) { reshape(_scaleX, scale); }
    void setScaleY(float scale) { reshape(_scaleY, scale); }

    float getRotation() const { return _rotation; }
    void setRotation(float degrees) { reshape(_rotation, degrees); }

    /// The point that stands at the position and about which the node turns and scales, in fractions of its size.
    Point getAnchorPoint() const { return _anchor; }
    Point getAnchorPointInPoints() const { return {_anchor.x * _size.width, _anchor.y * _size.height}; }
    void setAnchorPoint(Point anchor) { reshape(_anchor, anchor); }

    /// When on, as it is for layers and scenes, the position is that of the lower left corner.
    void setIgnoreAnchorPointForPosition(bool ignore) { reshape(_ignoresAnchor, ignore); }

    Size getContentSize() const { return _size; }
    virtual void setContentSize(Size size) { reshape(_size, size); }

    /// Applied after the node's own position, scale and rotation.
    const Transform& getAdditionalTransform() const { return _additionalTransform; }
    void setAdditionalTransform(const Transform& transform) { reshape(_additionalTransform, transform); }

    const Transform& nodeToParentTransform() const {
        if (_transformStale)
            computeTransform();
        return _transform;
    }
    Transform nodeToWorldTransform() const;
    Point convertToWorldSpace(Point local) const { return nodeToWorldTransform().apply(local); }
    Point convertToNodeSpace(Point world) const { return nodeToWorldTransform().inverted().apply(world); }
    /// The upright box around the content, in the parent's space.
    Rect getBoundingBox() const { return nodeToParentTransform().apply(Rect{{}, _size}); }
    /// Whether a world point lies on the content.
    bool containsWorldPoint(Point world) const { return Rect{{}, _size}.contains(convertToNodeSpace(world)); }

    bool isVisible() const { return _visible; }
    virtual void setVisible(bool visible) { _visible = visible; }
    /// Whether the node and all its ancestors are visible.
    bool isShown() const;

    /// Every node has a colour and an opacity. They reach its children only while it cascades them, which menus and
    /// their items do from the start.
    virtual Color3 getColor() const { return _color.rgb(); }
    virtual void setColor(Color3 color);
    virtual std::uint8_t getOpacity() const { return _color.a; }
    virtual void setOpacity(std::uint8_t opacity);
    bool isCascadeOpacityEnabled() const { return _cascadesOpacity; }
    void setCascadeColorEnabled(bool enabled);
    void setCascadeOpacityEnabled(bool enabled);
    /// With what the ancestors cascade.
    Color4 getDisplayedColor() const { return _displayedColor; }

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    int getUserData() const { return _userData; }
    void setUserData(int value) { _userData = value; }
    Object* getUserObject() const { return _userObject; }
    void setUserObject(Ref<Object> object) { _userObject = std::move(object); }

    /// Siblings are drawn by ascending z, equal ones in the order added; negative ones go behind their parent.
    int getZOrder() const { return _zOrder; }
    void setZOrder(int zOrder);

    Node* getParent() const { return _parent; }
    /// In the order added, until drawing sorts them. Copy the list to add or remove while walking it.
    const std::vector<Ref<Node>>& getChildren() const { return _children; }

    /// The first direct child with the tag; null when there is none or it is not a `T`.
    template <class T = Node>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(findChild(tag));
    }

    /// Appends a child and gives it back. It keeps its own z order and tag unless others are given, and leaves any
    /// other parent without clean-up. Null is ignored.
    template <class Pointer>
    auto* addChild(const Pointer& child) {
        auto* node = child ? &*child : nullptr;
        if (node)
            attachChild(*node);
        return node;
    }
    template <class Pointer>
    auto* addChild(const Pointer& child, int zOrder) {
        if (child)
            child->setZOrder(zOrder);
        return addChild(child);
    }
    template <class Pointer>
    auto* addChild(const Pointer& child, int zOrder, int tag) {
        if (child)
            child->setTag(tag);
        return addChild(child, zOrder);
    }

    /// A removed node lives at least to the end of the frame. Removing what is not a child does nothing.
    void removeChild(Node* child, bool withCleanup = true);
    void removeChildByTag(int tag, bool withCleanup = true) { removeChild(findChild(tag), withCleanup); }
    void removeAllChildren(bool withCleanup = true);
    void removeFromParent(bool withCleanup = true);
    /// Stops the actions, updates and selectors of the node and all below it.
    virtual void cleanup();

    /// Whether the node is in the running scene. An override of the three callbacks must call its base, which goes on
    /// to the children.
    bool isRunning() const { return _running; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();

    /// Starts an action, which first steps in the next action update, and gives it back. Null is ignored, and one that
    /// is running starts again. Actions, the update and selectors wait while the node is not running, do not keep it
    /// alive and end with it, so their callbacks may capture a plain `this`.
    Action* runAction(Ref<Action> action);
    /// Harmless for null and for an action that this node does not run.
    void stopAction(Action* action);
    /// Spares the children.
    void stopAllActions();
    std::size_t getRunningActionCount() const { return _actions.size(); }

    /// Called in every frame between `scheduleUpdate` and `unscheduleUpdate`.
    virtual void update(float /*dt*/) {}
    void scheduleUpdate();
    void unscheduleUpdate();
    void schedule(std::string_view name, Timing timing, TickCallback callback);
    void scheduleOnce(std::string_view name, float delay, TickCallback callback);
    void unschedule(std::string_view name);
    bool isScheduled(std::string_view name) const;
    void unscheduleAll();

    /// Holds this node's actions, update and selectors until it is resumed or enters again.
    void pause() { setTicking(false); }
    void resume() { setTicking(_running); }

    /// Draws the node and all below it, if it is visible; it needs no parent. `parentToWorld` places the space that the
    /// node's position is in.
    virtual void visit(Renderer& renderer, const Transform& parentToWorld);
    void sortChildren();

protected:
    ~Node() override;

    /// What every `addChild` comes down to.
    virtual void attachChild(Node& child);

    /// Draws the node's own content.
    virtual void draw(Renderer& /*renderer*/, const Transform& /*nodeToWorld*/) {}
    /// `visit` without the sorting: the leading children with negative z, the node itself, then the others.
    void visitInStoredOrder(Renderer& renderer, const Transform& parentToWorld);

    /// Replaces the transform to the parent until the position, scale, rotation, anchor or size next changes.
    void overwriteTransform(const Transform& transform);

private:
    friend class Action;
    friend class ActionManager;
    friend class Director;

    template <class T>
    void reshape(T& field, const T& value) {
        field = value;
        _transformStale = true;
    }

    void computeTransform() const;
    void refreshDisplayedColor();
    Node* findChild(int tag) const;
    void setTicking(bool ticking);
    void enter();
    void finishEntering();
    void exit();

    mutable Transform _transform;
    mutable bool _transformStale = false;
    bool _visible = true;
    bool _childrenUnsorted = false;
    bool _ignoresAnchor = false;
    bool _running = false;
    bool _ticking = false;
    bool _changingState = false;  ///< Inside `onEnter` or `onExit`.
    bool _enterFinished = false;
    bool _cascadesColor = false;
    bool _cascadesOpacity = false;
    Color4 _color;
    Color4 _displayedColor;
    int _zOrder = 0;
    std::vector<Ref<Node>> _children;

    Point _position;
    Point _anchor;
    Size _size;
    float _scaleX = 1;
    float _scaleY = 1;
    float _rotation = 0;
    Transform _additionalTransform;

    Node* _parent = nullptr;
    std::uint64_t _arrival = 0;
    int _tag = kNoTag;
    int _userData = 0;
    Ref<Object> _userObject;
    std::vector<Action*> _actions;
};

/// Makes a node and runs its `init`; null when that fails.
template <class T, class... Args>
Ref<T> create(Args&&... args) {
    Ref<T> node = make<T>(std::forward<Args>(args)...);
    return node->init() ? node : nullptr;
}

}  // namespace engine
