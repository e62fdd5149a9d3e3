/*
 * Checks the sizing of a progress bar and the velocity worked out from timed samples, against
 * results computed by hand.
 */
#include <gtest/gtest.h>

#include "Around/ProgressBar.h"
#include "Around/VelocityTracker.h"
#include "Tests/Support/Stage.h"

namespace kro::Game {
namespace {

TEST(ProgressBar, ScalesBelowItsPictureStretchesAboveAndFinishesAtOne) {
    const Testing::Stage stage;
    const auto bar = engine::make<ProgressBar>();
    bar->initWithSpriteFrame(Testing::Stage::addFrame("bar", {40, 32}));
    // The picture is a tenth of the full width. At 0.05 the bar is 20 wide, less than the picture,
    // so the picture is scaled by half; at 0.5 it is 200 wide and the content stretches instead.
    bar->fullSize = {400, 32};
    int finished = 0;
    bar->setProgressFinishedEventHandler([&] { ++finished; });

    bar->indicator()->step(0.05f);
    EXPECT_FLOAT_EQ(bar->getContentSize().width, 40);
    EXPECT_FLOAT_EQ(bar->getScaleX(), 0.5f);
    bar->setProgressPercent(0.5f);
    EXPECT_FLOAT_EQ(bar->getContentSize().width, 200);
    EXPECT_FLOAT_EQ(bar->getScaleX(), 1);

    // 0.9999 is not yet the end, but 0.999995 is near enough to count, as is 1, hence two calls.
    for (const float progress : {0.9999f, 0.999995f, 1.f})
        bar->setProgressPercent(progress);
    EXPECT_EQ(finished, 2);
}

TEST(VelocityTracker, UsesOnlyRecentSamplesAndLeavesOutTheLastOfMany) {
    struct Sample {
        float x;
        int timeMs;
    };
    // Velocities are in units per second. In the third case the slopes from the first sample are
    // 100 and 300, and their mean is 200. Samples with equal times must give 0.
    const std::pair<std::vector<Sample>, float> cases[]{
        {{}, 0},
        {{{0, 5}, {9, 5}}, 0},
        {{{0, 10}, {1, 20}, {6, 30}}, 200},
        {{{0, 10}, {1, 20}, {2, 30}, {999, 40}}, 100},
        {{{999, 10}, {0, 160}, {3, 170}}, 300},
        {{{999, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}}, 1000},
    };
    VelocityTracker tracker;
    for (const auto& [samples, velocity] : cases) {
        tracker.clear();
        for (const Sample& sample : samples)
            tracker.addPoint(sample.x, -sample.x, sample.timeMs);
        tracker.computeCurrentVelocity(1000);
        EXPECT_FLOAT_EQ(tracker.xVelocity, velocity);
        EXPECT_FLOAT_EQ(tracker.yVelocity, -velocity);
    }
}

}  // namespace
}  // namespace kro::Game
