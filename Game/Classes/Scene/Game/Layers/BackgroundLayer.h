#pragma once

#include <functional>
#include <map>
#include <vector>

#include "Around/VelocityTracker.h"
#include "Engine/Input/Touch.h"
#include "Engine/Nodes/Sprite.h"
#include "KroFramework/Core/Entity.h"
#include "KroFramework/Core/MessageSupport.h"

namespace kro::Game {

/// Sent to the scene, these start and stop a steady scrolling of the map.
inline constexpr Name REQUEST_BEGIN_OFFSET_SCREEN = "@game#request#begin#offset#screen@";
inline constexpr Name REQUEST_STOP_OFFSET_SCREEN = "@game#request#stop#offset#screen@";

/// Where the map is to go, as bits. Right wins over left, and up over down.
inline constexpr Key<int> PARAMETER_SCREEN_OFFSET_DIRECTION = "@parameter#game#screen#offset#direction@";
inline constexpr int kOffsetRight = 1;
inline constexpr int kOffsetLeft = 2;
inline constexpr int kOffsetUp = 8;
inline constexpr int kOffsetDown = 16;
/// A factor for each axis; 1 when absent.
inline constexpr Key<engine::Point> PARAMETER_SCREEN_OFFSET_SPEED = "@parameter#game#screen#offset#speed@";
/// Called after every step with how far a fixed finger has moved over the map, in view coordinates.
inline constexpr Key<std::function<void(engine::Point)>> PARAMETER_SCREEN_OFFSET_COMPLETION =
    "@parameter#game#screen#offset#completion@";

/// The camera: the landscape that holds the playground, and pans and zooms by moving and scaling itself.
class BackgroundLayer : public Core::Entity, public engine::TouchDelegate {
public:
    /// What the scene's messages reach; they do not go to the entity.
    Core::MessageSupport& messageSupport() { return _messages; }

    float minZoom() const { return _minZoom; }
    float maxZoom() const { return _maxZoom; }

    /// Jumps to a zoom, with the village in the middle.
    void setCenter(float zoom);
    /// Changes the zoom by `velocity` plus `steps` times `acceleration` in each of the steps.
    void ScheduleScale(float velocity, float acceleration, int steps);
    /// The short zoom of a scene switch: -1 goes out and 1 goes in.
    void ScheduleScaleReload(int direction);
    /// Pans by a distance on the map.
    void setSceneOffset(engine::Size offset);
    /// Corrects a position of this layer so that it covers the screen.
    void limitScenePosition(engine::Point& position) const;
    void shake();

    void onNodeLoaded() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchMoved(const engine::Touch& touch) override;
    void ccTouchEnded(const engine::Touch& touch) override;
    void ccTouchCancelled(const engine::Touch& touch) override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    /// At `distance` between the fingers the zoom is `zoom`.
    struct Pinch {
        engine::Point center;
        float distance = 0;
        float zoom = 1;
    };

    struct Inertia {
        engine::Point velocity;  ///< In view points a second.
        engine::Point position;
        int step = 0;
        bool zoomingBack = false;
    };

    struct ZoomAnimation {
        float velocity = 0;
        float acceleration = 0;
        int steps = 0;
        int step = 0;
    };

    void moveTo(engine::Point position);
    void zoomTo(float zoom);
    void InertiaScale();
    void onBeginOffsetScreen(const Core::Message& message);
    void onStopOffsetScreen();

    // BackgroundLayerTouches.cpp
    void track(const engine::Touch& touch);
    void forget(const engine::Touch& touch);
    engine::Point fingerMidpoint() const;
    float fingerDistance() const;
    void beginPinch();
    void pinch();
    void pinchMoved();
    void fling(engine::Point velocity);
    void InertiaMove();

    engine::Sprite* _leftSide = nullptr;
    engine::Sprite* _rightSide = nullptr;
    engine::Sprite* _land = nullptr;
    engine::Sprite* _waterBottom = nullptr;

    Core::MessageSupport _messages;
    float _minZoom = 1;
    float _maxZoom = 1;

    std::vector<engine::Touch> _touches;  ///< In the order they began.
    std::map<int, VelocityTracker> _trackers;
    Pinch _pinch;
    Inertia _inertia;
    ZoomAnimation _zoomAnimation;
    engine::Ref<engine::Action> _offsetAction;
};

}  // namespace kro::Game
