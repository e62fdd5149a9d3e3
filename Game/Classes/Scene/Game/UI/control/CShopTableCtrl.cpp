#include "Scene/Game/UI/control/CShopTableCtrl.h"

#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/View.h"

namespace kro::Game::UI {

using engine::Touch;

namespace {

constexpr float kDragDistance = 50;

}  // namespace

CShopTableCtrl::CShopTableCtrl(CCTableViewDataSource& source, engine::Size viewSize) : CCTableView(source, viewSize) {
    setTouchPriority(kListPriority);
}

void CShopTableCtrl::setTouchEnabled(bool enabled) {
    if (!enabled)
        cancelPress();
    CCTableView::setTouchEnabled(enabled);
}

bool CShopTableCtrl::ccTouchBegan(const Touch& touch) {
    if (!isTouchEnabled() || _trackedMenu || !containsWorldPoint(touch.getLocation()) ||
        !CCTableView::ccTouchBegan(touch))
        return false;
    _trackedMenu = ChildrenTouchBegan(this, touch);
    _start = touch.getLocation();
    _dragged = false;
    return true;
}

bool CShopTableCtrl::startsDrag(engine::Point location) const {
    const engine::Point way = location - _start;
    return getDirection() != Direction::Both &&
           std::abs(getDirection() == Direction::Vertical ? way.y : way.x) >= kDragDistance;
}

void CShopTableCtrl::ccTouchMoved(const Touch& touch) {
    _dragged = _dragged || startsDrag(touch.getLocation());
    if (!_dragged)
        return;
    if (_trackedMenu)
        _trackedMenu->ccTouchMoved(touch);
    if (_moveable)
        CCTableView::ccTouchMoved(touch);
}

void CShopTableCtrl::ccTouchEnded(const Touch& touch) {
    if (std::exchange(_dragged, false))
        cancelPress();
    const engine::Ref<engine::Menu> menu = std::exchange(_trackedMenu, nullptr);
    CCTableView::ccTouchEnded(touch);
    if (menu)
        menu->ccTouchEnded(touch);
}

void CShopTableCtrl::ccTouchCancelled(const Touch& touch) {
    cancelPress();
    CCTableView::ccTouchCancelled(touch);
}

void CShopTableCtrl::cancelPress() {
    if (const engine::Ref<engine::Menu> menu = std::exchange(_trackedMenu, nullptr))
        menu->ccTouchCancelled({});
}

}  // namespace kro::Game::UI
