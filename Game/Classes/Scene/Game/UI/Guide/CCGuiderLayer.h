#pragma once

#include <string>

#include "Scene/Game/UI/View.h"

namespace kro::Game::UI {

/// One step of the guide: someone who speaks, something that points, and perhaps a hole, outside of which the game
/// cannot be touched.
class CCGuiderLayer : public View {
public:
    /// Where a point of the map lies on this overlay, after moving it by `offset` on the screen.
    engine::Point convertPositionScene2UI(engine::Point mapPoint, engine::Point offset) const;

    void onEnter() override;
    void onExit() override;

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(const engine::Touch& touch) override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void darken();
    void bounceArrow();
    void raisePicture();
    void bringInSpeaker();
    void bringInBubble();
    void tapWithFinger();
    void pointAtTownHall();

    std::string _onTouch;  ///< "next" or "stop"
    std::string _mapOffset;
    bool _darkens = false;
    bool _fromLeft = true;
    bool _swallows = true;

    engine::Node* _hole = nullptr;
    engine::Node* _arrow = nullptr;
    engine::Node* _picture = nullptr;
    engine::Node* _speaker = nullptr;
    engine::Node* _bubble = nullptr;
    engine::Node* _finger = nullptr;
};

}  // namespace kro::Game::UI
