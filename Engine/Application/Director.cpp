/*
 * Carries out the frame loop and the hand-over between scenes. Requests such as `replaceScene` and
 * `end` only leave a note in a member, and `runFrame` acts on it at a fixed point, so callbacks
 * can make them at any time without pulling a scene away in mid-update. `_lastFrame` is the shared
 * time mark from which each step is measured.
 */
#include "Engine/Application/Director.h"

#include "Engine/Graphics/BitmapFont.h"
#include "Engine/Graphics/Renderer.h"
#include "Engine/Graphics/SpriteFrameCache.h"
#include "Engine/Graphics/TextureCache.h"
#include "Engine/Nodes/Scene.h"
#include "Engine/Platform/MainQueue.h"

namespace engine {

Director& Director::shared() {
    // Never destroyed, because static objects may still hold nodes while the process exits.
    static auto& director = *new Director;
    return director;
}

// A second request before the switch replaces the first, whose scene is then never entered.
void Director::replaceScene(Ref<Scene> scene) {
    _nextScene = std::move(scene);
}

void Director::runWithScene(Ref<Scene> scene) {
    replaceScene(std::move(scene));
    startAnimation();
}

Node& Director::overlay() {
    if (!_overlay) {
        _overlay = make<Scene>();
        _overlay->enter();
        _overlay->finishEntering();
    }
    return *_overlay;
}

float Director::getSecondsPerFrame() const {
    return _frameTime > 0 ? _frameTime : static_cast<float>(_animationInterval);
}

// Only a real change from paused to running moves the time mark; otherwise a needless call would
// cut the time of the next frame short.
void Director::resume() {
    if (std::exchange(_paused, false))
        _lastFrame = Clock::monotonic();
}

// No frame time is taken while stopped, so without the new mark a stop of ten seconds would reach
// the scheduler as one step of ten seconds.
void Director::startAnimation() {
    if (!std::exchange(_animating, true))
        _lastFrame = Clock::monotonic();
}

void Director::runFrame() {
    if (_ended)
        return;
    // Comes before the check of `_ending`, so a queued callback that quits takes effect in this
    // very frame.
    MainQueue::drain();
    if (_ending) {
        _nextScene.reset();
        leaveScene();
        _scheduler.clear();
        _ended = true;
    } else if (_animating) {
        // Taken while paused too, which keeps the mark fresh and the pause out of the next step.
        _frameTime = takeFrameTime();
        if (!_paused)
            _scheduler.update(_frameTime);
        // Follows the scheduler, so a scene requested during the update is already drawn in this
        // frame.
        switchScene();
        drawScene();
    }
    drainAutoreleasePool();
}

void Director::drawScene() {
    Renderer& renderer = Renderer::shared();
    renderer.begin(GLView::shared().getFrameSize(), getWinSize(), withAlpha(kBlack, 255));
    if (_runningScene)
        _runningScene->visit(renderer, {});
    if (_overlay)
        _overlay->visit(renderer, {});
    renderer.end();
}

// Scenes and overlay go first, while the scheduler and dispatchers they may call still work; the
// caches follow once those users are gone.
void Director::reset() {
    _nextScene.reset();
    leaveScene();
    if (const Ref<Node> overlay = std::exchange(_overlay, nullptr))
        overlay->exit();
    _scheduler.clear();
    drainAutoreleasePool();
    // What has just died may have left work behind.
    MainQueue::clear();
    _scheduler.clear();
    _touchDispatcher.clear();
    _keyDispatcher = {};

    AnimationCache::shared().clear();
    SpriteFrameCache::shared().clear();
    TextureCache::shared().clear();
    BitmapFont::clearCache();
    drainAutoreleasePool();

    // Assigned in place, so references to the shared view stay valid. Fingers that are down are
    // forgotten without a cancel.
    GLView::shared() = {};
    _view = nullptr;
    _lastFrame.reset();
    _animationInterval = kDefaultInterval;
    _frameTime = 0;
    _animating = true;
    _paused = _ending = _ended = false;
}

float Director::takeFrameTime() {
    const Clock::Duration now = Clock::monotonic();
    // With no earlier mark the step is 0, as on the first frame.
    return std::chrono::duration<float>(now - std::exchange(_lastFrame, now).value_or(now)).count();
}

void Director::switchScene() {
    // Emptied before the scenes are called, so a request made from `enter` or `exit` survives
    // until the next frame.
    const Ref<Scene> next = std::exchange(_nextScene, nullptr);
    if (!next || next == _runningScene)
        return;
    leaveScene();
    // Set before `enter`, so that the entering scene already finds itself as the running one.
    _runningScene = next;
    next->enter();
    next->finishEntering();
}

void Director::leaveScene() {
    if (!_runningScene)
        return;
    _runningScene->exit();
    _runningScene->cleanup();
    _runningScene.reset();
}

}  // namespace engine
