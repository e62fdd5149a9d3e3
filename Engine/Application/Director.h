#pragma once

#include <optional>

#include "Engine/Application/GLView.h"
#include "Engine/Application/Scheduler.h"
#include "Engine/Base/Clock.h"
#include "Engine/Input/KeyDispatcher.h"
#include "Engine/Input/TouchDispatcher.h"

namespace engine {

class Node;
class Scene;

/// Runs the frames and owns the scene. It always draws in 2D, with no depth test and no statistics.
class Director {
public:
    static Director& shared();

    Scheduler& scheduler() { return _scheduler; }
    TouchDispatcher& touchDispatcher() { return _touchDispatcher; }
    KeyDispatcher& keyDispatcher() { return _keyDispatcher; }

    /// Null until the application has handed the view over at its launch.
    GLView* getGLView() const { return _view; }
    void setGLView(GLView* view) { _view = view; }

    /// The shared view's design size.
    Size getWinSize() const { return GLView::shared().getDesignSize(); }
    /// From view points (y down) to world points (y up).
    Point convertToGL(Point viewPoint) const { return {viewPoint.x, getWinSize().height - viewPoint.y}; }

    /// The scene takes over just before the next drawing; the old one then exits and is cleaned up.
    void replaceScene(Ref<Scene> scene);
    /// The same, and starts the animation.
    void runWithScene(Ref<Scene> scene);
    Scene* getRunningScene() const { return _runningScene; }

    /// The host's own root node: always running, and drawn above any scene or none. It takes touches while the
    /// director is paused too.
    Node& overlay();

    /// How often the host should call `runFrame`, in seconds.
    double getAnimationInterval() const { return _animationInterval; }
    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    /// How long the last frame took; the animation interval when that is unknown.
    float getSecondsPerFrame() const;

    /// While paused, frames are drawn but no time passes in them.
    void pause() { _paused = true; }
    void resume();
    bool isPaused() const { return _paused; }

    /// While stopped, a frame only delivers queued callbacks. The time in between is not made up for.
    void stopAnimation() { _animating = false; }
    void startAnimation();
    bool isAnimating() const { return _animating; }

    /// Quits: the next frame lets go of the scene and all that is scheduled, and the host then sees `hasEnded`.
    void end() { _ending = true; }
    bool hasEnded() const { return _ended; }

    /// One frame: queued callbacks, the scheduler, the scene switch, drawing, the autorelease pool.
    void runFrame();
    /// Draws the scene and the overlay into the current context again, without any time passing.
    void drawScene();

    /// Goes back to the state before the launch: no scene, view, schedule, input handlers or cached pictures.
    void reset();

private:
    static constexpr double kDefaultInterval = 1.0 / 60;

    Director() = default;

    float takeFrameTime();
    void switchScene();
    void leaveScene();

    Scheduler _scheduler;
    TouchDispatcher _touchDispatcher;
    KeyDispatcher _keyDispatcher;
    GLView* _view = nullptr;
    Ref<Scene> _runningScene;
    Ref<Scene> _nextScene;
    Ref<Node> _overlay;
    std::optional<Clock::Duration> _lastFrame;
    double _animationInterval = kDefaultInterval;
    float _frameTime = 0;
    bool _paused = false;
    bool _animating = true;
    bool _ending = false;
    bool _ended = false;
};

}  // namespace engine
