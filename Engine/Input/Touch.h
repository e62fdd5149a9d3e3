#pragma once

#include "Engine/Base/Geometry.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// A finger at one moment. It is a plain value: the same finger has the same id.
struct Touch {
    int id = 0;
    Point locationInView;  ///< In points from the top left, y down.
    Point previousLocationInView;

    /// In world points, y up.
    Point getLocation() const;
    Point getPreviousLocation() const;
    Point getDelta() const { return getLocation() - getPreviousLocation(); }
};

/// Takes touches once it is registered with the `TouchDispatcher`, which it leaves by itself when it dies.
class TouchDelegate {
public:
    /// For a targeted registration. True claims the touch, whose moves and whose end then follow.
    virtual bool ccTouchBegan(const Touch&) { return false; }
    virtual void ccTouchMoved(const Touch&) {}
    virtual void ccTouchEnded(const Touch&) {}
    virtual void ccTouchCancelled(const Touch&) {}

    /// For a standard registration: all that any finger does, unless a targeted delegate has swallowed it.
    virtual void onUnswallowedTouch(TouchPhase, const Touch&) {}

protected:
    virtual ~TouchDelegate();
};

}  // namespace engine
