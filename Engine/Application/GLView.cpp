/*
 * Turns touches in pixels into touches in design points and keeps the last one of each finger, so
 * that only consistent sequences reach the dispatcher.
 */
#include "Engine/Application/GLView.h"

#include "Engine/Application/Director.h"

namespace engine {
namespace {

// Falls back to 1 while a size is unset, so `handleTouch` never divides by zero.
float ratio(float pixels, float points) {
    return pixels > 0 && points > 0 ? pixels / points : 1;
}

}  // namespace

GLView& GLView::shared() {
    static auto& view = *new GLView;
    return view;
}

float GLView::getScaleX() const {
    return ratio(_frameSize.width, getDesignSize().width);
}

float GLView::getScaleY() const {
    return ratio(_frameSize.height, getDesignSize().height);
}

void GLView::handleTouch(TouchPhase phase, int id, Point pixel) {
    const auto finger = _fingers.find(id);
    const bool isDown = finger != _fingers.end();
    // Drops a second beginning of a finger that is down, and anything else from one that is not.
    if (isDown == (phase == TouchPhase::Began))
        return;

    const Point location{pixel.x / getScaleX(), pixel.y / getScaleY()};
    const Touch touch{id, location, isDown ? finger->second.locationInView : location};
    if (phase == TouchPhase::Began || phase == TouchPhase::Moved)
        _fingers[id] = touch;
    else
        _fingers.erase(finger);
    Director::shared().touchDispatcher().dispatch(phase, touch);
}

void GLView::cancelTouches() {
    // The map is emptied first, so handlers may report touches without disturbing this loop.
    for (const auto& [id, touch] : std::exchange(_fingers, {}))
        Director::shared().touchDispatcher().dispatch(TouchPhase::Cancelled, touch);
}

}  // namespace engine
