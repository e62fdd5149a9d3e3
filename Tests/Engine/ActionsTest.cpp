/*
 * Pins down how actions are scheduled, timed, stopped and copied. Most tests run actions on
 * `node`, step the stage by frames or seconds, and compare either node properties or `trace`, to
 * which each `note` adds its letter when it runs. The order and number of letters thus show what
 * ran and when. A stage frame lasts a thirtieth of a second, which the frame counts below rely on.
 */
#include <gmock/gmock.h>

#include "Engine/Actions/Actions.h"
#include "Engine/Nodes/Sprite.h"
#include "Tests/Support/Stage.h"

namespace engine {
namespace {

using kro::Testing::Stage;

// Lasts one second, changes nothing and counts its stops. Clones add to the same counter.
class StopCounter final : public IntervalAction {
public:
    explicit StopCounter(int& stops) : IntervalAction(1), _stops(stops) {}
    Ref<Action> clone() const override { return make<StopCounter>(_stops); }
    void update(float) override {}

private:
    void onStop() override { ++_stops; }

    // Refers to the test's own variable, which must outlive the action and its clones.
    int& _stops;
};

struct Actions : testing::Test {
    // Declared before `node`, whose initializer already needs the stage.
    Stage stage;
    Ref<Node> node = stage.add(make<Node>());
    std::string trace;

    Ref<Action> note(char mark) {
        return call([this, mark] { trace += mark; });
    }
};

// The order is that of starting across all nodes: stepping node by node would give "acb". The 'd'
// is started during the first update, so it waits for the second.
TEST_F(Actions, StepInStartOrderAndNeverInTheUpdateThatStartedThem) {
    const auto other = stage.add(make<Node>());
    node->runAction(note('a'));
    other->runAction(call([&] { node->runAction(note('d')); }));
    other->runAction(note('b'));
    node->runAction(sequence(delay(0), note('c')));
    EXPECT_EQ(trace, "");
    stage.frame();
    EXPECT_EQ(trace, "abc");
    stage.frame();
    EXPECT_EQ(trace, "abcd");
    EXPECT_EQ(node->getRunningActionCount(), 0u);
}

// An action on a node outside the scene stays pending. One that targets its own node must not form
// a cycle of references, so the node dies with the last outside one, and neither the removal
// without cleanup nor the death runs the stop hook.
TEST_F(Actions, WaitForTheirNodeToRunAndDoNotKeepItAlive) {
    auto idle = make<Node>();
    int stops = 0;
    idle->runAction(note('a'));
    idle->runAction(targeted(idle, make<StopCounter>(stops)));
    stage.frames(3);
    EXPECT_EQ(trace, "");
    stage.add(idle);
    stage.frame();
    EXPECT_EQ(trace, "a");

    const WeakRef watch = idle;
    idle->removeFromParent(/*withCleanup=*/false);
    idle.reset();
    stage.frames(2);
    EXPECT_FALSE(watch);
    EXPECT_EQ(stops, 0);
}

TEST_F(Actions, CatchUpInALongFrameAndDoNotDrift) {
    node->runAction(sequence(ActionList(100'000, note('i'))));
    stage.frame();
    EXPECT_EQ(std::exchange(trace, "").size(), 100'000u);

    // The endless inner loop never lets the outer repeat reach its second round. After the delay,
    // 0.7 of the 1.2 seconds remain, which makes 10 notes of 0.07 each; 70 more seconds add
    // exactly 1000.
    node->runAction(sequence(delay(0.5f), repeat(repeatForever(sequence(delay(0.07f), note('t'))), 2)));
    stage.frameOf(1.2);
    EXPECT_EQ(trace.size(), 10u);
    stage.advance(70);
    EXPECT_EQ(trace.size(), 1010u);
}

// An endless loop that takes no time runs one round per update, or it would never return. A finite
// repeat does all its rounds at once, hence "frrre" in the first frame and one 'f' in each later
// one.
TEST_F(Actions, RepeatOfNoTimeDoesNotSpin) {
    node->runAction(repeatForever(sequence(delay(0), note('f'))));
    node->runAction(sequence(repeat(note('r'), 3), repeat(note('x'), 0), note('e')));
    stage.frames(3);
    EXPECT_EQ(trace, "frrreff");
}

TEST_F(Actions, ACallbackMayRestartStopOrRemove) {
    Action* loop = nullptr;
    // `loop` is captured by reference because it is assigned only after `runAction` returns. The
    // restart drops the rest of the current run, so neither 'x' nor 'y' appears, and the new run
    // begins in the next frame.
    loop = node->runAction(parallel(sequence(note('a'), call([&] { node->runAction(loop); }), note('x')), note('y')));
    stage.frames(2);
    EXPECT_EQ(trace, "aa");
    EXPECT_EQ(node->getRunningActionCount(), 1u);
    node->stopAction(loop);
    node->stopAction(loop);

    Node* child = node->addChild(make<Node>());
    node->runAction(sequence(call([&] { node->stopAllActions(); }), note('x')));
    node->runAction(note('x'));
    child->runAction(sequence(note('c'), removeSelf(), note('x')));
    stage.frames(2);
    EXPECT_EQ(trace, "aac");
    EXPECT_TRUE(node->getChildren().empty());
}

// The full run stops both counters. The second run ends in the first counter, so only that one
// adds a stop, as the other never started.
TEST_F(Actions, StopHookRunsOnceAtTheEndOrOnRemoval) {
    int stops = 0;
    const auto nested = sequence(speed(parallel(make<StopCounter>(stops)), 1), make<StopCounter>(stops));
    node->runAction(nested);
    stage.advance(2);
    EXPECT_EQ(stops, 2);
    node->runAction(nested);
    stage.frame();
    node->removeFromParent();
    EXPECT_EQ(stops, 3);
}

// The clone is taken 1.5 seconds into the original and still starts from the beginning: half a
// second later it has moved 15 of 30, while the original ends its two turns of 200 at 400.
TEST_F(Actions, ACloneSharesNoRunState) {
    const auto other = stage.add(make<Node>());
    const auto original = sequence(moveBy(1, {30, 0}), repeat(easeOut(rotateBy(0.5f, 200), 4), 2));
    node->runAction(original);
    stage.advance(1.5);
    other->runAction(original->clone());
    stage.advance(0.5);
    EXPECT_EQ(node->getRotation(), 400);
    EXPECT_FLOAT_EQ(other->getPosition().x, 15);
    EXPECT_EQ(original->getDuration(), 2);
}

TEST_F(Actions, MovesEndExactlyAndAddUp) {
    const Point destination{0.1f, 7777.7f};
    node->setPosition({-1234.56f, 0.3f});
    node->runAction(moveTo(0.37f, destination));
    stage.advance(0.4);
    EXPECT_EQ(node->getPosition(), destination);

    node->runAction(moveTo(0, {0, 0}));
    stage.frame();
    // Both moves work on the same node at once, so `moveTo` has to add its steps to the position
    // instead of overwriting it.
    node->runAction(moveTo(1, {100, 0}));
    node->runAction(moveBy(0.5f, {0, 40}));
    stage.advance(1);
    EXPECT_LT(distance(node->getPosition(), {100, 40}), 1e-3f);
}

TEST_F(Actions, SpeedChangesInMidRun) {
    const auto move = speed(sequence(moveTo(2, {200, 0}), note('e')), 1);
    node->runAction(move);
    // Half the way is done after one second, speed 0 holds it there, and speed 2 covers the
    // remaining second in half the time.
    stage.advance(1);
    move->setSpeed(0);
    stage.advance(1);
    EXPECT_NEAR(node->getPosition().x, 100, 0.01);
    move->setSpeed(2);
    stage.advance(0.5);
    EXPECT_EQ(trace, "e");
}

TEST_F(Actions, ParallelLastsAsItsLongestBranchAndTargetedStopsWithItsRunner) {
    const auto other = stage.add(make<Node>());
    node->runAction(sequence(parallel(delay(0.2f), scaleTo(1, 3)), note('e')));
    node->runAction(targeted(other, moveBy(2, {200, 0})));
    // The scaling lasts one second, or 30 frames, so the sequence must still wait after 29.
    stage.frames(29);
    EXPECT_EQ(trace, "");
    stage.frame();
    EXPECT_EQ(trace, "e");
    node->stopAllActions();
    stage.advance(1);
    EXPECT_NEAR(other->getPosition().x, 100, 0.01);
    EXPECT_EQ(node->getPosition(), Point{});
}

TEST_F(Actions, PropertiesPassThroughTheExpectedValues) {
    node->setColor({100, 200, 0});
    node->setScale(2);
    node->runAction(parallel(fadeOut(1), tintBy(1, 100, 200, -10), scaleBy(1, 2, 0), easeOut(rotateTo(1, 720), 2)));
    stage.frameOf(0.25);
    // A quarter of the way: red is 100 + 25, green 200 + 50, blue is held at 0 instead of -2.5,
    // and alpha is 255 * 0.75. The easing takes the square root of 0.25, so half of the 720
    // degrees are done.
    EXPECT_EQ(node->getDisplayedColor(), (Color4{125, 250, 0, 191}));
    EXPECT_EQ(node->getScaleX(), 2.5f);
    EXPECT_EQ(node->getRotation(), 360);
    stage.frameOf(5);
    EXPECT_EQ(node->getDisplayedColor(), (Color4{200, 255, 0, 0}));
    EXPECT_EQ(node->getScaleY(), 0);
}

TEST_F(Actions, AnimationKeepsItsLastFrameUnlessItRestores) {
    const std::vector<Ref<SpriteFrame>> frames{Stage::addFrame("1", {1, 1}), Stage::addFrame("2", {2, 2})};
    SpriteFrame* rest = Stage::addFrame("rest", {3, 3});
    for (const bool restores : {false, true}) {
        const auto sprite = stage.add(Sprite::createWithSpriteFrame(rest));
        sprite->runAction(animate(make<Animation>(frames, 0.1f, restores)));
        // Two stage frames make 0.067 seconds, still within the first picture's 0.1; the third
        // reaches the second picture.
        stage.frames(2);
        EXPECT_EQ(sprite->getDisplayFrame(), frames[0]);
        stage.frame();
        EXPECT_EQ(sprite->getDisplayFrame(), frames[1]);
        stage.advance(1);
        EXPECT_EQ(sprite->getDisplayFrame(), restores ? rest : frames[1].get());
    }
}

}  // namespace
}  // namespace engine
