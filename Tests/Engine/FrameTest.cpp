/*
 * Steps the director frame by frame, with chosen durations, and checks what runs, in which order
 * and with what elapsed time. Callbacks append short marks to one string, so a single comparison
 * covers both order and count. The cases go from the phases of one frame through timed selectors
 * to pausing, stopping and ending.
 */
#include <gmock/gmock.h>

#include "Engine/Actions/Actions.h"
#include "Engine/Platform/MainQueue.h"
#include "Tests/Support/Stage.h"

namespace engine {
namespace {

using kro::Testing::Stage;
using testing::ElementsAre;
using testing::FloatNear;

struct Target : Object {};

struct Frame : testing::Test {
    Stage stage;
    Director& director = Director::shared();
    Scheduler& scheduler = director.scheduler();
    Ref<Target> target = make<Target>();
    std::string trace;

    // Takes any arguments, so the same mark serves update, selector, action and queue callbacks.
    // It keeps the pointer, not a copy, so pass literals.
    auto note(const char* mark) {
        return [this, mark](auto...) { trace += mark; };
    }
};

TEST_F(Frame, RunsItsPhasesInOrder) {
    struct Next : Scene {
        std::string* trace;
        void onEnter() override {
            *trace += "enter ";
            Scene::onEnter();
        }
        void draw(Renderer&, const Transform&) override { *trace += "draw"; }
    };
    const auto next = make<Next>();
    next->trace = &trace;
    const WeakRef old = Ref(&stage.scene());
    const auto second = make<Target>();

    scheduler.scheduleOnce(target, "once", 0, note("selector "));
    scheduler.scheduleUpdate(second, note("first "));
    scheduler.scheduleUpdate(target, note("second "));
    // The target already has an update, so this one is ignored and the first stays.
    scheduler.scheduleUpdate(target, note("twice "));
    // Both calls are instant and run in one frame. The new scene waits until the selectors are
    // done, yet is entered and drawn in that same frame.
    stage.scene().runAction(sequence(call([&] { director.replaceScene(next); }), call(note("action "))));
    MainQueue::post(note("queued "));
    stage.frame();
    EXPECT_EQ(trace, "queued action first second selector enter draw");
    EXPECT_FALSE(old);
}

TEST_F(Frame, SelectorKeepsItsBeatAndIsToldTheRealTime) {
    std::vector<float> calls;
    scheduler.schedule(target, "beat", {.interval = 1, .repeats = 3, .delay = 0.5f},
                       [&](float dt) { calls.push_back(dt); });
    // Beats are due at 0.5, 1.5, 2.5 and so on. The calls come at 0.7, 1.5, 4.7 and 5.5: the long
    // frame makes one call for several beats, and the next keeps to the original grid. One call
    // and three repeats make four, so the last frame adds none.
    for (const double seconds : {0.4, 0.3, 0.8, 3.2, 0.1, 0.7, 9.0})
        stage.frameOf(seconds);
    const auto about = [](float seconds) { return FloatNear(seconds, 1e-4f); };
    EXPECT_THAT(calls, ElementsAre(about(0.7f), about(0.8f), about(3.2f), about(0.8f)));
    EXPECT_FALSE(scheduler.isScheduled(target, "beat"));

    scheduler.schedule(target, "fast", {.interval = 0.1f}, note("x"));
    // The extra 0.05 ends the run halfway between two beats, so rounding cannot decide the count,
    // but a drift of one beat would show.
    stage.advance(600.05);
    EXPECT_EQ(trace.size(), 6000u);
}

TEST_F(Frame, SelectorsRestartPauseAndEndWithTheirTarget) {
    scheduler.scheduleOnce(target, "a", 1, note("old"));
    stage.advance(0.9);
    // The same key starts over: the 0.9 seconds already waited are lost, and so is the old
    // callback. The five paused seconds do not count either.
    scheduler.scheduleOnce(target, "a", 1, note("a"));
    scheduler.pauseTarget(target);
    stage.advance(5);
    scheduler.resumeTarget(target);
    stage.advance(0.9);
    EXPECT_EQ(trace, "");
    stage.advance(0.1);
    EXPECT_EQ(trace, "a");

    scheduler.schedule(target, "self", {}, [&](float) {
        // The callback goes on using its captures after unscheduling itself, so it must be kept
        // until it returns. What it schedules first runs in the next frame.
        scheduler.unschedule(target, "self");
        scheduler.schedule(target, "next", {}, note("n"));
        trace += "s";
    });
    stage.frame();
    EXPECT_EQ(trace, "as");
    stage.frames(2);
    target.reset();
    stage.frames(2);
    EXPECT_EQ(trace, "asnn");
}

TEST_F(Frame, ANodeTicksOnlyWhileItRuns) {
    const auto node = make<Node>();
    node->schedule("tick", {}, note("t"));
    stage.frame();
    stage.add(node);
    stage.frame();
    // Without cleanup the schedule only sleeps and resumes on re-adding; the plain removal further
    // down discards it.
    node->removeFromParent(/*withCleanup=*/false);
    stage.frame();
    stage.add(node);
    stage.frame();
    node->removeFromParent();
    stage.add(node);
    stage.frame();
    EXPECT_EQ(trace, "tt");
}

TEST_F(Frame, TimeAwayIsNotMadeUpForAndEndingLetsGo) {
    float total = 0;
    scheduler.scheduleUpdate(target, [&](float dt) { total += dt; });
    director.pause();
    stage.frameOf(10);
    director.resume();
    director.stopAnimation();
    // Queued work still runs while the animation is stopped, whereas neither ten-second absence
    // reaches the total.
    MainQueue::post(note("queued"));
    stage.frameOf(10);
    director.startAnimation();
    stage.frameOf(0.5);
    EXPECT_EQ(total, 0.5f);
    EXPECT_EQ(trace, "queued");

    const WeakRef scene = Ref(&stage.scene());
    // Only asks for the end; the next frame carries it out and releases the scene.
    director.end();
    EXPECT_FALSE(director.hasEnded());
    stage.frame();
    EXPECT_TRUE(director.hasEnded());
    EXPECT_FALSE(scene);
}

}  // namespace
}  // namespace engine
