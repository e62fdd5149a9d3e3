/*
 * Turns fingers into pans, pinches and flings of the camera. One finger pans; with more, the two
 * that began first pinch, measured against the distance and zoom stored when the set of fingers
 * last changed or a limit was reached. Each finger has a velocity tracker, and lifting the last
 * one hands its speed to a timer that lets the map glide or brings an overstretched zoom back. A
 * new touch stops that timer.
 */
#include <algorithm>
#include <cmath>

#include "Engine/Application/Director.h"
#include "Engine/Base/Log.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/Layers/BackgroundLayer.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UIBridge/GuideState.h"

namespace kro::Game {

using engine::Point;
using engine::Touch;

namespace {

// A pinch can stretch the zoom this far past its limit, against a rubber band.
constexpr float kZoomOvershoot = 0.5f;
constexpr float kRubberBand = 0.05f;
constexpr float kSmallestZoomChange = 0.00001f;
constexpr float kFingersAsOne = 0.03f;  // of the window

constexpr std::string_view kInertiaSelector = "InertiaMove";
constexpr float kInertiaInterval = 0.04f;
constexpr int kInertiaSteps = 20;
constexpr float kZoomBackPerStep = 0.025f;
constexpr float kSlowestFling = 160;
constexpr float kFastestFling = 800;
constexpr float kFlingSecondsPerStep = 1.0f / 80;
constexpr float kFlingDecay = 0.8f;

// Without a scene or a playground the answer is no, so the camera stays free to move.
bool playgroundSays(bool (PlaygroundLayer::*question)() const) {
    const GameScene* scene = GameScene::currentScene();
    return scene && scene->playground() && (*scene->playground().*question)();
}

}  // namespace

bool BackgroundLayer::ccTouchBegan(const Touch& touch) {
    if (playgroundSays(&PlaygroundLayer::isProcessingInput))
        return false;

    unschedule(kInertiaSelector);
    // Touch ids can come back, and points of an earlier touch would spoil the speed.
    _trackers[touch.id].clear();
    track(touch);
    // Keeps an id from standing in the list twice, which would make one finger look like a pinch.
    forget(touch);
    _touches.push_back(touch);
    beginPinch();
    return true;
}

void BackgroundLayer::ccTouchMoved(const Touch& touch) {
    // Fingers report one at a time, so the others have stood still.
    for (Touch& finger : _touches)
        finger = finger.id == touch.id ? touch : Touch{finger.id, finger.locationInView, finger.locationInView};
    // Checked after the fingers are updated, so their positions stay right while a guide holds the
    // camera still.
    if (UI::GuideState::isRunning())
        return;

    if (_touches.size() > 1) {
        pinch();
    } else if (!playgroundSays(&PlaygroundLayer::isProcessingInput)) {
        track(touch);
        moveTo(getPosition() + touch.getDelta());
    }
}

void BackgroundLayer::ccTouchEnded(const Touch& touch) {
    constexpr int kPerSecond = 1000;
    VelocityTracker& tracker = _trackers[touch.id];
    // The last point must be in the tracker before the velocity is computed. The reference stays
    // valid, since track looks up the same entry of a std::map.
    track(touch);
    tracker.computeCurrentVelocity(kPerSecond);
    // Comes before the return below, so a lifted finger leaves the list even when the playground
    // took the touch.
    forget(touch);
    if (playgroundSays(&PlaygroundLayer::touchTaken) || UI::GuideState::isRunning())
        return;

    if (_touches.empty())
        fling({tracker.xVelocity, tracker.yVelocity});
    else
        beginPinch();
}

void BackgroundLayer::ccTouchCancelled(const Touch& touch) {
    forget(touch);
    beginPinch();
}

void BackgroundLayer::track(const Touch& touch) {
    // A monotonic clock keeps the speed right when the system time is changed.
    _trackers[touch.id].addPoint(touch.locationInView.x, touch.locationInView.y,
                                 engine::Clock::monotonicMilliseconds());
}

void BackgroundLayer::forget(const Touch& touch) {
    std::erase_if(_touches, [&](const Touch& finger) { return finger.id == touch.id; });
}

// Needs at least two touches, as does fingerDistance; beginPinch and ccTouchMoved check for them.
Point BackgroundLayer::fingerMidpoint() const {
    return midpoint(_touches[0].getLocation(), _touches[1].getLocation());
}

float BackgroundLayer::fingerDistance() const {
    // Never 0, since zooms are measured against it.
    return std::max(distance(_touches[0].getLocation(), _touches[1].getLocation()), 1.0f);
}

// Must run whenever the fingers change: if the first of three lifts, the other two form the pair,
// and their distance measured against the old one would make the zoom jump.
void BackgroundLayer::beginPinch() {
    if (_touches.size() > 1)
        _pinch = {fingerMidpoint(), fingerDistance(), getScale()};
}

void BackgroundLayer::pinch() {
    const Point gap = _touches[0].getLocation() - _touches[1].getLocation();
    const engine::Size smallGap = engine::Director::shared().getWinSize() * kFingersAsOne;
    // Fingers this close only pan, as tiny distances would make the ratio jumpy. In a window of
    // 1280 by 720 that means less than 38.4 points apart in x and 21.6 in y.
    if (std::abs(gap.x) < smallGap.width && std::abs(gap.y) < smallGap.height) {
        pinchMoved();
        return;
    }

    // At a limit the pinch starts afresh, so that turning back takes effect at once.
    const auto holdAt = [this](float limit) {
        _pinch.distance = fingerDistance();
        return _pinch.zoom = limit;
    };
    // Fingers that began 200 apart at zoom 1 and are now 300 apart ask for 1.5.
    float zoom = fingerDistance() / _pinch.distance * _pinch.zoom;
    if (zoom < _minZoom) {
        zoom = holdAt(_minZoom);
    } else if (zoom > std::max(getScale(), _maxZoom)) {
        // Goes only a twentieth of the way to the wanted zoom: at a scale of 2.2, a wanted 2.6
        // gives 2.22. Pinching back towards the limit does not come here and follows the fingers
        // directly.
        zoom = std::lerp(getScale(), zoom, kRubberBand);
        if (zoom >= _maxZoom + kZoomOvershoot)
            zoom = holdAt(_maxZoom + kZoomOvershoot);
    }

    if (std::abs(zoom - getScale()) > kSmallestZoomChange) {
        zoomTo(zoom);
        // Updated after zoomTo, which works around the previous midpoint. A move that changes the
        // zoom does not pan as well.
        _pinch.center = fingerMidpoint();
    } else {
        pinchMoved();
    }
}

void BackgroundLayer::pinchMoved() {
    // Only one finger has a delta at a time, so the map follows half its way: 10 points of one
    // finger move it by 5.
    if (const Point shift = midpoint(_touches[0].getDelta(), _touches[1].getDelta()); shift != Point{})
        moveTo(getPosition() + shift);
    _pinch.center = fingerMidpoint();
}

void BackgroundLayer::fling(Point velocity) {
    const Point speed{std::abs(velocity.x), std::abs(velocity.y)};
    // A zoom beyond its limit starts the timer even after a slow lift, since InertiaMove also
    // brings the zoom back.
    if (std::max(speed.x, speed.y) <= kSlowestFling && getScale() <= _maxZoom)
        return;
    engine::log::debug("fling at ", speed.x, ", ", speed.y, " with zoom ", getScale(), " of ", _maxZoom);
    _inertia = {.velocity = velocity, .position = getPosition()};
    schedule(kInertiaSelector, {.interval = kInertiaInterval}, [this](float) { InertiaMove(); });
}

void BackgroundLayer::InertiaMove() {
    if (++_inertia.step >= kInertiaSteps) {
        unschedule(kInertiaSelector);
    } else if (getScale() > _maxZoom) {
        // Remembered so that the remaining steps do not start to glide once the zoom is back at
        // its limit.
        _inertia.zoomingBack = true;
        zoomTo(getScale() - kZoomBackPerStep);
    } else if (!_inertia.zoomingBack) {
        // The tracker measured in view coordinates, where y grows downwards, so y changes sign
        // here.
        const Point velocity{std::clamp(_inertia.velocity.x, -kFastestFling, kFastestFling),
                             -std::clamp(_inertia.velocity.y, -kFastestFling, kFastestFling)};
        // Falls from 1.01 in step 1 to 0.29 in step 19. At the top speed of 800 the map thus moves
        // 10.1 points at first and 2.9 at the end.
        const float left = (kInertiaSteps + 1 - kFlingDecay * static_cast<float>(_inertia.step)) / kInertiaSteps;
        moveTo(_inertia.position + velocity * (kFlingSecondsPerStep * left));
        // Takes the limited position, so that the glide does not run on beyond the edge.
        _inertia.position = getPosition();
    }
}

}  // namespace kro::Game
