#pragma once

#include "Engine/Nodes/Menu.h"
#include "Scene/Game/UI/control/CCTableView.h"

namespace kro::Game::UI {

/// The table inside a list. It lets a touch press the buttons of its rows, until the touch turns out to be a drag.
class CShopTableCtrl : public CCTableView {
public:
    CShopTableCtrl(CCTableViewDataSource& source, engine::Size viewSize);

    void setMoveable(bool moveable) { _moveable = moveable; }

    void setTouchEnabled(bool enabled) override;
    void registerWithTouchDispatcher() override { registerTargeted(/*swallowsTouches=*/true); }
    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchMoved(const engine::Touch& touch) override;
    void ccTouchEnded(const engine::Touch& touch) override;
    void ccTouchCancelled(const engine::Touch& touch) override;

private:
    bool startsDrag(engine::Point location) const;
    void cancelPress();

    engine::Ref<engine::Menu> _trackedMenu;
    engine::Point _start;
    bool _dragged = false;
    bool _moveable = true;
};

}  // namespace kro::Game::UI
