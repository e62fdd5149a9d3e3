/*
 * Turns one touch at a time into the selection and activation of a menu item. A touch that begins
 * on an item starts the tracking, moves then hand the press to whatever item lies under the
 * finger, and the end activates the last one. All of this goes through press, which keeps _pressed
 * and the selected look of the items in step.
 */
#include "Engine/Nodes/Menu.h"

namespace engine {

Menu::Menu() {
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    Layer::setTouchPriority(kDefaultTouchPriority);
    Layer::setTouchEnabled(true);
}

void Menu::registerWithTouchDispatcher() {
    registerTargeted(/*swallowsTouches=*/true);
}

void Menu::setTouchEnabled(bool enabled) {
    if (!enabled)
        stopTracking();
    Layer::setTouchEnabled(enabled);
}

void Menu::onExit() {
    stopTracking();
    Layer::onExit();
}

bool Menu::ccTouchBegan(const Touch& touch) {
    if (_tracking || !_enabled || !isShown())
        return false;
    press(itemAt(touch.getLocation()));
    _tracking = _pressed != nullptr;
    return _tracking;
}

void Menu::ccTouchMoved(const Touch& touch) {
    // Sliding off the items leaves nothing pressed but keeps the tracking, so the touch may come
    // back onto any of them.
    if (_tracking)
        press(itemAt(touch.getLocation()));
}

void Menu::ccTouchEnded(const Touch&) {
    // This copy is needed because stopTracking clears _pressed.
    const Ref<MenuItem> item = _pressed;
    stopTracking();
    // An item that left the menu during the touch is not activated.
    if (item && item->getParent() == this)
        item->activate();
}

void Menu::ccTouchCancelled(const Touch&) {
    stopTracking();
}

MenuItem* Menu::itemAt(Point world) const {
    for (const auto& child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child.get());
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world))
            return item;
    }
    return nullptr;
}

void Menu::press(MenuItem* item) {
    if (item == _pressed)
        return;
    if (_pressed)
        _pressed->setSelected(false);
    _pressed = item;
    if (_pressed)
        _pressed->setSelected(true);
}

void Menu::stopTracking() {
    press(nullptr);
    _tracking = false;
}

}  // namespace engine
