#pragma once

#include <memory>
#include <vector>

#include "Engine/Input/Touch.h"

namespace engine {

/// Offers each touch to the targeted delegates, lowest priority first and among equals the one registered last, and
/// then to the standard ones. It knows nothing of visibility and keeps no delegate alive. Adding and removing during a
/// dispatch takes effect after it.
class TouchDispatcher {
public:
    /// Adding a delegate again replaces its priority and flag; it keeps the touches that it has claimed.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    /// Removes both kinds of registration.
    void removeDelegate(TouchDelegate* delegate);

    /// Takes effect at once, also for the touch that the delegate is handling.
    void setSwallowsTouches(TouchDelegate* delegate, bool swallowsTouches);

    void dispatch(TouchPhase phase, const Touch& touch);
    void clear();

private:
    friend class TouchDelegate;

    struct Handler {
        TouchDelegate* delegate;  ///< Null once it has died.
        bool targeted;
        int priority;
        bool swallows;
        bool removed = false;
        std::vector<int> claimedIds;
    };

    void add(TouchDelegate* delegate, bool targeted, int priority, bool swallows);
    void forget(TouchDelegate* delegate);
    static bool deliver(Handler& handler, TouchPhase phase, const Touch& touch);

    std::vector<std::shared_ptr<Handler>> _handlers;
};

}  // namespace engine
