/*
 * Scrolls and zooms a container behind a fixed view. One finger drags it, two pinch it, and
 * lifting the last finger starts a fling that slows down and then slides back inside the limits.
 * Every move ends in the container's position, which is the content offset, and is reported to the
 * delegate. The tracked touches, the last step and the running glide are shared by these phases,
 * so each phase clears what the one before left behind.
 */
#include "Scene/Game/UI/control/CCScrollView.h"

#include <algorithm>

#include "Engine/Actions/Actions.h"
#include "Engine/Graphics/Renderer.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"

using engine::Point;
using engine::Rect;
using engine::Size;
using engine::Touch;

namespace {

constexpr float kBounceSlack = 0.2f;
constexpr float kGlideSeconds = 0.15f;
// Applied once per call of decelerate: a step of 20 shrinks to 19, then 18.05, and falls to the
// resting step after 59 calls.
constexpr float kFriction = 0.95f;
constexpr float kRestingStep = 1;
constexpr std::string_view kFling = "fling";

}  // namespace

engine::Ref<CCScrollView> CCScrollView::create(Size viewSize, Node* container) {
    return engine::create<CCScrollView>(viewSize, container);
}

CCScrollView::CCScrollView(Size viewSize, Node* container) {
    setViewSize(viewSize);
    // Without a container given, a fresh layer takes the role, so _container is set from here on.
    setContainer(container ? container : engine::make<Layer>().get());
    Layer::setTouchEnabled(true);
}

void CCScrollView::setContainer(Node* container) {
    if (!container)
        return;
    removeChild(std::exchange(_container, container));
    container->setIgnoreAnchorPointForPosition(false);
    container->setAnchorPoint({});
    container->setPosition({});
    // Calls the base on purpose: this class's own attachChild would try to put the container into
    // itself.
    Layer::attachChild(*container);
}

// Children added to the scroll view land in the container, so they move and zoom with it.
void CCScrollView::attachChild(Node& child) {
    child.setIgnoreAnchorPointForPosition(false);
    child.setAnchorPoint({});
    _container->addChild(&child);
}

// The offset at which the far edge of the content meets that of the view. A view 300 high gives
// -700 for content of 1000 and 100 for content of 200.
Point CCScrollView::minContainerOffset() const {
    return {getViewSize().width - getContentSize().width * _container->getScaleX(),
            getViewSize().height - getContentSize().height * _container->getScaleY()};
}

// Content that is smaller than the view rests in its upper left corner.
Point CCScrollView::limited(Point offset, float slack) const {
    // For that view of 300 and content of 1000, y stays within -700 and 0, and a slack of 0.2
    // widens this to -760 and 60. With content of 200 both ends are 100, which holds it at the
    // top. An axis that the direction excludes is left as it came.
    const Point least = minContainerOffset();
    const Size extra = getViewSize() * slack;
    if (_direction != Direction::Vertical)
        offset.x = std::clamp(offset.x, std::min(least.x, 0.f) - extra.width, extra.width);
    if (_direction != Direction::Horizontal)
        offset.y = std::clamp(offset.y, least.y - extra.height, std::max(least.y, 0.f) + extra.height);
    return offset;
}

void CCScrollView::setContentOffset(Point offset, bool animated) {
    if (animated)
        return setContentOffsetInDuration(offset, kGlideSeconds);
    // A glide still running would overwrite the new position on its next frame.
    stopGliding();
    // A bounceable view takes the offset unchecked, so callers that want limits apply them first.
    _container->setPosition(_bounceable ? offset : limited(offset, 0));
    reportScroll();
}

void CCScrollView::setContentOffsetInDuration(Point offset, float seconds) {
    stopGliding();
    _glide = runAction(engine::tween(seconds, 0, 1, [this, from = getContentOffset(), offset](float t) {
        // The last frame sets the target itself, free of rounding, since relocateContainer
        // compares offsets exactly.
        _container->setPosition(t < 1 ? lerp(from, offset, t) : offset);
        reportScroll();
    }));
}

void CCScrollView::stopGliding() {
    stopAction(std::exchange(_glide, nullptr));
}

void CCScrollView::relocateContainer(bool animated) {
    if (const Point rest = limited(getContentOffset(), 0); rest != getContentOffset())
        setContentOffset(rest, animated);
}

void CCScrollView::reportScroll() {
    if (_delegate)
        _delegate->scrollViewDidScroll(this);
}

void CCScrollView::setZoomRange(float minimum, float maximum) {
    _minZoom = minimum;
    // Raised to the minimum if it lies below, because std::clamp needs its bounds in order.
    _maxZoom = std::max(minimum, maximum);
}

void CCScrollView::setZoomScale(float scale, bool animated) {
    if (animated)
        return setZoomScaleInDuration(scale, kGlideSeconds);
    if (scale == getZoomScale())
        return;
    // Zooms around the middle of a pinch, or around the middle of the view when there is none. The
    // length is above zero only with two fingers down.
    const Point center = _touchLength > 0 ? _touchPoint : getViewSize().center();
    const Point spot = (center - getContentOffset()) / getZoomScale();
    _container->setScale(std::clamp(scale, _minZoom, _maxZoom));
    if (_delegate)
        _delegate->scrollViewDidZoom(this);
    // Puts the same spot of the content back under the center, using the zoom after clamping. With
    // center 100, offset 0 and zoom going from 1 to 2, the spot is 100 and the new offset 100 -
    // 200 = -100.
    setContentOffset(center - spot * getZoomScale());
}

void CCScrollView::setZoomScaleInDuration(float scale, float seconds) {
    runAction(engine::tween(seconds, getZoomScale(), scale, [this](float zoom) { setZoomScale(zoom); }));
}

// Turns the view into the container's coordinates: offset -200, zoom 2 and a width of 300 give a
// window from 100 to 250. The node has to be a direct child of the container for its box to be
// comparable.
bool CCScrollView::isNodeVisible(const Node& node) const {
    return Rect{-getContentOffset() / getZoomScale(), getViewSize() / getZoomScale()}.intersects(node.getBoundingBox());
}

void CCScrollView::pause() {
    // Reaches the container and its direct children, no deeper.
    _container->pause();
    for (const auto& child : _container->getChildren())
        child->pause();
}

void CCScrollView::resume() {
    _container->resume();
    for (const auto& child : _container->getChildren())
        child->resume();
}

Rect CCScrollView::worldWindow(float scale) const {
    const Size view = getViewSize() * scale;
    return {convertToWorldSpace({}), {view.width * _clipScale.x, view.height * _clipScale.y}};
}

void CCScrollView::visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) {
    // Declared out here so that the clip lasts until the children have been drawn.
    std::optional<engine::Renderer::Clip> clip;
    if (_clipping && isVisible())
        clip.emplace(renderer, worldWindow(getScale()));
    Layer::visit(renderer, parentToWorld);
}

void CCScrollView::onExit() {
    // The end of a touch may not arrive after leaving the scene, and a leftover entry would block
    // later touches.
    forgetTouches();
    Layer::onExit();
}

void CCScrollView::setTouchEnabled(bool enabled) {
    Layer::setTouchEnabled(enabled);
    if (!enabled)
        forgetTouches();
}

bool CCScrollView::ccTouchBegan(const Touch& touch) {
    // A third finger is refused, and so is a second one once a drag has moved, so a drag cannot
    // turn into a pinch halfway.
    if (!isShown() || kro::Game::UI::liesUnderADialog(*this) || _touches.size() >= 2 || _touchMoved ||
        !worldWindow(1).contains(touch.getLocation()))
        return false;
    _touches.push_back(touch);
    _dragging = _touches.size() == 1;
    // For a first finger both points are the same and the midpoint is the touch itself.
    _touchPoint = convertToNodeSpace(midpoint(_touches.front().getLocation(), touch.getLocation()));
    _touchLength = pinchLength();
    _step = {};
    return true;
}

// Measured in the container's space, so the current zoom is already divided out: fingers 200 apart
// at zoom 2 give 100. ccTouchMoved multiplies by the zoom again, which keeps the result steady
// while the fingers rest.
float CCScrollView::pinchLength() const {
    return distance(_container->convertToNodeSpace(_touches.front().getLocation()),
                    _container->convertToNodeSpace(_touches.back().getLocation()));
}

void CCScrollView::ccTouchMoved(const Touch& touch) {
    const auto tracked = std::ranges::find(_touches, touch.id, &Touch::id);
    if (tracked == _touches.end())
        return;
    *tracked = touch;
    if (_dragging)
        dragTo(convertToNodeSpace(touch.getLocation()));
    else if (_touches.size() == 2 && _touchLength > 0)
        setZoomScale(getZoomScale() * pinchLength() / _touchLength);
}

void CCScrollView::dragTo(Point point) {
    _touchMoved = true;
    // The last point is updated even when the finger is outside the view, so the content does not
    // jump when it comes back.
    Point step = point - std::exchange(_touchPoint, point);
    if (!Rect{{}, getViewSize()}.contains(point))
        return;
    if (_direction == Direction::Vertical)
        step.x = 0;
    else if (_direction == Direction::Horizontal)
        step.y = 0;
    const Point offset = limited(getContentOffset() + step, kBounceSlack);
    // Records the movement left after the limits, for the fling to continue. It has to be taken
    // before the container moves.
    _step = offset - getContentOffset();
    setContentOffset(offset);
}

void CCScrollView::ccTouchEnded(const Touch& touch) {
    dropTouch(touch);
    // Also runs after a plain tap: the step is then zero, and the first call stops and settles the
    // container.
    if (_touches.empty())
        schedule(kFling, {}, [this](float) { decelerate(); });
}

void CCScrollView::ccTouchCancelled(const Touch& touch) {
    dropTouch(touch);
    if (_touches.empty())
        relocateContainer(/*animated=*/true);
}

void CCScrollView::dropTouch(const Touch& touch) {
    // When one finger of a pinch lifts, the other does not start to drag, since _dragging stays
    // false until all are up and a new touch begins.
    std::erase_if(_touches, [&](const Touch& tracked) { return tracked.id == touch.id; });
    if (_touches.empty())
        forgetTouches();
}

void CCScrollView::forgetTouches() {
    _touches.clear();
    _touchLength = 0;
    _dragging = _touchMoved = false;
}

void CCScrollView::decelerate() {
    // A new finger takes over from a fling still under way.
    if (_dragging)
        return unschedule(kFling);
    const Point wanted = getContentOffset() + _step;
    const Point offset = limited(wanted, _bounceable ? kBounceSlack : 0);
    if (offset != getContentOffset())
        setContentOffset(offset);
    _step *= kFriction;
    // Ends the fling when a limit cut the step short or the step has become too small, then slides
    // back whatever lies in the slack.
    if (offset != wanted || std::max(std::abs(_step.x), std::abs(_step.y)) <= kRestingStep) {
        unschedule(kFling);
        relocateContainer(/*animated=*/true);
    }
}
