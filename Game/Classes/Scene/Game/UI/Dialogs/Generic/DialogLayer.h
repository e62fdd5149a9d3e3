#pragma once

#include <string_view>

#include "Engine/Nodes/Menu.h"

namespace kro::Game::UI {

/// A message with one button that needs no layout and no UI layer. It takes every touch while it is shown.
class DialogLayer : public engine::ColorLayer {
public:
    DialogLayer(std::string_view title, std::string_view message, std::string_view caption,
                engine::MenuItem::Handler handler);

    /// For the handler to call: both take the layer away.
    void onOK() { removeFromParent(/*withCleanup=*/false); }
    void onCancel() { onOK(); }

    void registerWithTouchDispatcher() override { registerTargeted(/*swallowsTouches=*/true); }
    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchMoved(const engine::Touch& touch) override { _menu->ccTouchMoved(touch); }
    void ccTouchEnded(const engine::Touch& touch) override { _menu->ccTouchEnded(touch); }
    /// A cancelled touch counts as a press here.
    void ccTouchCancelled(const engine::Touch& touch) override { _menu->ccTouchEnded(touch); }

private:
    engine::Menu* _menu;
};

}  // namespace kro::Game::UI
