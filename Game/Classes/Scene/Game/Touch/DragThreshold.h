#pragma once

#include <cmath>

#include "Engine/Application/GLView.h"

namespace kro::Game {

/// Whether a finger has gone far enough, on either axis, for its touch to be a drag and no longer a tap.
inline bool isPastDragThreshold(engine::Point start, engine::Point now) {
    constexpr float kThousandthsOfFrame = 15;
    const engine::Size threshold = engine::GLView::shared().getFrameSize() * kThousandthsOfFrame / 1000;
    return std::abs(now.x - start.x) >= threshold.width || std::abs(now.y - start.y) >= threshold.height;
}

}  // namespace kro::Game
