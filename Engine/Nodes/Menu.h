#pragma once

#include "Engine/Nodes/Layer.h"
#include "Engine/Nodes/MenuItem.h"

namespace engine {

/// A layer at (0, 0) that turns touches into presses of the `MenuItem`s among its children, and swallows those touches.
/// Its touch handlers may also be called directly.
class Menu : public Layer {
public:
    static constexpr int kDefaultTouchPriority = -128;

    Menu();

    bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled) { _enabled = enabled; }

    void registerWithTouchDispatcher() override;
    void setTouchEnabled(bool enabled) override;
    void onExit() override;

    /// Refuses while disabled, hidden, under a hidden ancestor or tracking another touch.
    bool ccTouchBegan(const Touch& touch) override;
    void ccTouchMoved(const Touch& touch) override;
    void ccTouchEnded(const Touch& touch) override;
    void ccTouchCancelled(const Touch& touch) override;

private:
    MenuItem* itemAt(Point world) const;
    void press(MenuItem* item);
    void stopTracking();

    Ref<MenuItem> _pressed;
    bool _tracking = false;
    bool _enabled = true;
};

}  // namespace engine
