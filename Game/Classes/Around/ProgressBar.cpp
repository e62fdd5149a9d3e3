#include "Around/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "KroFramework/Core/MemPool.h"

namespace kro::Utilities {

std::shared_ptr<ProgressIndicator> newPooledProgressIndicator() {
    return makePooled<ProgressIndicator>();
}

}  // namespace kro::Utilities

namespace kro::Game {
namespace {

constexpr float kFinishedTolerance = 0.00001f;

}  // namespace

ProgressBar::ProgressBar() {
    _indicator->setProgressChangedEventHandler([this](float progress) { onProgressChanged(progress); });
}

ProgressBar::~ProgressBar() {
    // Stages that are still running keep the indicator alive.
    _indicator->setProgressChangedEventHandler({});
}

void ProgressBar::onProgressChanged(float progress) {
    // Nine slices cannot get narrower than their picture, so below that the bar shrinks by scaling.
    const float width = fullSize.width * progress;
    const float pictureWidth = getOriginalSize().width;
    setContentSize({std::max(width, pictureWidth), fullSize.height});
    setScaleX(width < pictureWidth ? width / pictureWidth : 1);

    if (std::abs(1 - progress) <= kFinishedTolerance && _finishedHandler)
        _finishedHandler();
}

}  // namespace kro::Game
