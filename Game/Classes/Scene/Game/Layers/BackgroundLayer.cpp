/*
 * Moves and scales the landscape so that it acts as the camera. Pans go through moveTo, which
 * keeps the screen covered, and zooms through zoomTo, which holds the point at the pinch centre in
 * place; setCenter alone among the moves after loading sets the position directly. The pinch
 * centre is shared with the touch code, so zooms without fingers depend on the value that
 * setCenter or the last pinch left there. Timed zooms and steady scrolling repeat these same moves
 * in small steps.
 */
#include "Scene/Game/Layers/BackgroundLayer.h"

#include <algorithm>
#include <cmath>

#include "Engine/Actions/Actions.h"
#include "Engine/Application/Director.h"
#include "KroFramework/Actions/CCShake.h"
#include "KroFramework/Utilities/ClassRegistry.h"

namespace kro::Game {

using engine::Point;
using engine::Size;

namespace {

const Utilities::Creatable<BackgroundLayer> kCreatable{"BackgroundLayer"};

constexpr Size kContentSize{2560, 2048};
constexpr int kTouchPriority = 1;  // after the map's touch controller

constexpr std::string_view kZoomSelector = "InertiaScale";
constexpr float kZoomInterval = 0.05f;
// It is meant that this does not follow the largest zoom of the screen.
constexpr float kLargestAnimatedZoom = 2.2f;

Size frameSize() {
    return engine::GLView::shared().getFrameSize();
}

float largestZoomFor(Size frame) {
    constexpr float kMediumScreen = 1280;
    // The longer side decides, so turning the screen changes nothing: 1920 by 1080 gives 3.2, 1280
    // by 720 gives 2.2 and 960 by 640 gives 1.8.
    const float side = std::max(frame.width, frame.height);
    return side > kMediumScreen ? 3.2f : side == kMediumScreen ? 2.2f : 1.8f;
}

float signOf(int bits, int plus, int minus) {
    return bits & plus ? 1.0f : bits & minus ? -1.0f : 0.0f;
}

}  // namespace

void BackgroundLayer::describe(Core::LayoutBindings& layout) {
    layout.member("leftSide", _leftSide);
    layout.member("rightSide", _rightSide);
    layout.member("land", _land);
    layout.member("waterBottom", _waterBottom);
}

void BackgroundLayer::onNodeLoaded() {
    const Size frame = frameSize();
    setContentSize(kContentSize);
    setPosition(frame.center() - kContentSize.center());
    _maxZoom = largestZoomFor(frame);
    // The smallest zoom at which the landscape still covers both axes: a frame of 1280 by 720
    // gives the larger of 0.5 and about 0.35, so 0.5.
    _minZoom = std::max(frame.width / kContentSize.width, frame.height / kContentSize.height);

    _messages.registerMessageHandler(REQUEST_BEGIN_OFFSET_SCREEN, this, &BackgroundLayer::onBeginOffsetScreen);
    _messages.registerMessageHandler(REQUEST_STOP_OFFSET_SCREEN, this, &BackgroundLayer::onStopOffsetScreen);
}

void BackgroundLayer::onEnterTransitionDidFinish() {
    Entity::onEnterTransitionDidFinish();
    engine::Director::shared().touchDispatcher().addTargetedDelegate(this, kTouchPriority, /*swallowsTouches=*/false);
}

void BackgroundLayer::onExit() {
    engine::Director::shared().touchDispatcher().removeDelegate(this);
    // Fingers still down will not report their end here once the delegate is removed, and must not
    // count as touches after the next entry.
    _touches.clear();
    Entity::onExit();
}

// The position is that of the lower left corner, so each axis may run from frame minus size up to
// 0. With a frame 1280 wide and a zoom of 1, x stays between -1280 and 0: 50 becomes 0 and -1500
// becomes -1280. An axis too small to cover the frame ends at 0.
void BackgroundLayer::limitScenePosition(Point& position) const {
    const Size frame = frameSize();
    const Size size = getContentSize() * getScale();
    position = {std::min(std::max(position.x, frame.width - size.width), 0.0f),
                std::min(std::max(position.y, frame.height - size.height), 0.0f)};
}

void BackgroundLayer::moveTo(Point position) {
    limitScenePosition(position);
    setPosition(position);
}

void BackgroundLayer::zoomTo(float zoom) {
    // Scales the way from the corner to the pinch centre. With x at -600, the centre at 640 and a
    // zoom from 1 to 1.5, 1240 grows to 1860 and x becomes -1220. The old scale must be read
    // before setScale, and the limits in moveTo need the new one.
    const Point reach = (_pinch.center - getPosition()) * (zoom / getScale());
    setScale(zoom);
    moveTo(_pinch.center - Point{std::abs(reach.x), std::abs(reach.y)});
}

void BackgroundLayer::setSceneOffset(Size offset) {
    moveTo(getPosition() + Point{offset.width * getScaleX(), offset.height * getScaleY()});
}

void BackgroundLayer::setCenter(float zoom) {
    // The village lies above the middle of the landscape. It is meant that this position is not limited.
    constexpr float kVillageLift = 0.1f;
    const Size size = getContentSize() * zoom;
    setScale(zoom);
    setPosition(frameSize().center() - size.center() - Point{0, kVillageLift * size.height});
    // Zooms that no finger leads, such as ScheduleScale, then work around the middle of the
    // screen.
    _pinch.center = engine::Director::shared().convertToGL(frameSize().center());
}

void BackgroundLayer::shake() {
    constexpr float kSeconds = 0.5f;
    constexpr float kStrength = 6;
    runAction(Utilities::CCShake::actionWithDuration(kSeconds, kStrength));
}

void BackgroundLayer::ScheduleScale(float velocity, float acceleration, int steps) {
    _zoomAnimation = {.velocity = velocity, .acceleration = acceleration, .steps = steps};
    schedule(kZoomSelector, {.interval = kZoomInterval}, [this](float) { InertiaScale(); });
}

// Ten steps of 0.03 change the zoom by 0.3 in about half a second, unless a limit comes first.
void BackgroundLayer::ScheduleScaleReload(int direction) {
    constexpr float kVelocity = 0.03f;
    constexpr int kSteps = 10;
    ScheduleScale(kVelocity * static_cast<float>(direction), 0, kSteps);
}

void BackgroundLayer::InertiaScale() {
    ZoomAnimation& zoom = _zoomAnimation;
    // Zooming out needs room for a whole step: with a smallest zoom of 0.5 and a velocity of
    // -0.03, the scale must be above 0.53. The upper bound is tested before the step and stops
    // either direction.
    const bool hasRoom =
        (zoom.velocity >= 0 || getScale() > _minZoom - zoom.velocity) && getScale() < kLargestAnimatedZoom;
    if (zoom.step++ >= zoom.steps || !hasRoom) {
        // Emptying the animation makes the last zoomTo below add 0, so it keeps the zoom and only
        // brings the position within its limits.
        zoom = {};
        unschedule(kZoomSelector);
    }
    zoomTo(getScale() + zoom.velocity + static_cast<float>(zoom.steps) * zoom.acceleration);
}

void BackgroundLayer::onBeginOffsetScreen(const Core::Message& message) {
    constexpr float kInterval = 0.05f;
    constexpr float kStride = 10;

    // A new request replaces the scrolling under way, and one without a direction merely stops it.
    onStopOffsetScreen();
    const int direction = message.get(PARAMETER_SCREEN_OFFSET_DIRECTION);
    if (direction == 0)
        return;

    const bool hasSpeed = message.hasParameter(PARAMETER_SCREEN_OFFSET_SPEED);
    const Point speed = hasSpeed ? message.get(PARAMETER_SCREEN_OFFSET_SPEED) : Point{1, 1};
    // Direction 9, right and up, with speed 1 on both axes gives a step of 10 by 10 every 0.05
    // seconds, or about 200 points a second.
    const Point step{signOf(direction, kOffsetRight, kOffsetLeft) * kStride * speed.x,
                     signOf(direction, kOffsetUp, kOffsetDown) * kStride * speed.y};
    const auto scroll = [this, step, onStep = message.get(PARAMETER_SCREEN_OFFSET_COMPLETION)] {
        moveTo(getPosition() + step);
        // A resting finger moves over the map against the scrolling, so x changes sign. View
        // coordinates count y downwards, which turns the sign of y back again.
        if (onStep)
            onStep({-step.x, step.y});
    };
    _offsetAction = runAction(engine::repeatForever(engine::callAfter(kInterval, scroll)));
}

void BackgroundLayer::onStopOffsetScreen() {
    stopAction(_offsetAction);
    _offsetAction.reset();
}

}  // namespace kro::Game
