/*
 * Holds one ordered list of handlers and walks a copy of it for each touch. Handlers are shared
 * between list and copy, so nulling a delegate takes effect even in a walk under way, while a mere
 * removal is only marked and is carried out when the next dispatch starts. A targeted handler
 * remembers the ids of the touches it claimed, and these decide who hears the later phases.
 */
#include "Engine/Input/TouchDispatcher.h"

#include <algorithm>

#include "Engine/Base/Object.h"

namespace engine {

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    add(delegate, /*targeted=*/true, priority, swallowsTouches);
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
    add(delegate, /*targeted=*/false, priority, /*swallows=*/false);
}

void TouchDispatcher::add(TouchDelegate* delegate, bool targeted, int priority, bool swallows) {
    if (!delegate)
        return;
    auto handler = std::make_shared<Handler>();
    // The existing handler is reused, even one marked as removed, so that its claims survive.
    const auto known = std::ranges::find_if(
        _handlers, [&](const auto& other) { return other->delegate == delegate && other->targeted == targeted; });
    if (known != _handlers.end()) {
        handler = *known;
        _handlers.erase(known);
    }
    *handler = {delegate, targeted, priority, swallows, /*removed=*/false, std::move(handler->claimedIds)};

    // Targeted handlers sort before standard ones whatever their priority: targeted 5 is (false,
    // 5) and precedes standard -10, which is (true, -10). The lower bound puts a new handler ahead
    // of its equals.
    const auto rank = [](const auto& of) { return std::pair(!of->targeted, of->priority); };
    _handlers.insert(std::ranges::lower_bound(_handlers, rank(handler), {}, rank), handler);
}

// The handler stays until the next dispatch, so a delegate that is removed and added again in the middle of a touch
// still hears how that touch ends.
void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    for (const auto& handler : _handlers) {
        if (handler->delegate == delegate)
            handler->removed = true;
    }
}

void TouchDispatcher::forget(TouchDelegate* delegate) {
    for (const auto& handler : _handlers) {
        // Nulled before erasing, because a running dispatch may still hold this handler in its
        // copy.
        if (handler->delegate == delegate)
            handler->delegate = nullptr;
    }
    std::erase_if(_handlers, [](const auto& handler) { return !handler->delegate; });
}

void TouchDispatcher::setSwallowsTouches(TouchDelegate* delegate, bool swallowsTouches) {
    for (const auto& handler : _handlers) {
        if (handler->delegate == delegate && handler->targeted)
            handler->swallows = swallowsTouches;
    }
}

void TouchDispatcher::clear() {
    for (const auto& handler : std::exchange(_handlers, {}))
        handler->delegate = nullptr;
}

void TouchDispatcher::dispatch(TouchPhase phase, const Touch& touch) {
    std::erase_if(_handlers, [](const auto& handler) {
        if (handler->removed)
            handler->delegate = nullptr;
        return handler->removed;
    });

    bool swallowed = false;
    for (const auto& handler : std::vector(_handlers)) {
        // Whoever has claimed a touch follows it to its end, even if one before it has since begun to swallow.
        const bool followsClaim = handler->targeted && phase != TouchPhase::Began;
        // `swallows` is read after the delivery, so a delegate can change it while handling the
        // touch.
        if (handler->delegate && (!swallowed || followsClaim) && deliver(*handler, phase, touch))
            swallowed = swallowed || handler->swallows;
    }
}

/// True when the handler holds a claim on the touch.
bool TouchDispatcher::deliver(Handler& handler, TouchPhase phase, const Touch& touch) {
    TouchDelegate& delegate = *handler.delegate;
    // Keeps a delegate that is also an `Object` alive until its callback returns, even if the
    // callback drops the last other reference.
    const Ref<Object> held = dynamic_cast<Object*>(&delegate);
    if (!handler.targeted) {
        delegate.onUnswallowedTouch(phase, touch);
        return false;
    }

    const bool claimed = std::ranges::count(handler.claimedIds, touch.id) > 0;
    // An end or a cancel gives up the claim before the callback runs. A new beginning also clears
    // a leftover claim with the same id, which would otherwise be listed twice.
    if (phase != TouchPhase::Moved)
        std::erase(handler.claimedIds, touch.id);

    if (phase == TouchPhase::Began) {
        if (!delegate.ccTouchBegan(touch))
            return false;
        handler.claimedIds.push_back(touch.id);
    } else if (!claimed) {
        return false;
    } else if (phase == TouchPhase::Moved) {
        delegate.ccTouchMoved(touch);
    } else if (phase == TouchPhase::Ended) {
        delegate.ccTouchEnded(touch);
    } else {
        delegate.ccTouchCancelled(touch);
    }
    return true;
}

}  // namespace engine
