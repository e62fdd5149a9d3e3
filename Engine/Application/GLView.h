#pragma once

#include <map>
#include <optional>

#include "Engine/Base/Geometry.h"
#include "Engine/Input/Touch.h"

namespace engine {

/// The surface that the host gives the engine: its size, and the way in for touches.
class GLView {
public:
    static GLView& shared();

    /// In pixels.
    Size getFrameSize() const { return _frameSize; }
    void setFrameSize(Size size) { _frameSize = size; }

    /// The size in points that the game lays itself out for, stretched to fit the frame exactly. Until one is set,
    /// points are pixels.
    Size getDesignSize() const { return _designSize.value_or(_frameSize); }
    void setDesignSize(Size size) { _designSize = size; }

    /// Pixels per point.
    float getScaleX() const;
    float getScaleY() const;

    int getDpi() const { return _dpi; }

    /// Dispatches what a finger did at a pixel, counted from the top left. A finger that is not down can only begin.
    void handleTouch(TouchPhase phase, int id, Point pixel);
    /// Cancels every finger that is down.
    void cancelTouches();

private:
    static constexpr int kDefaultDpi = 160;

    Size _frameSize;
    std::optional<Size> _designSize;
    int _dpi = kDefaultDpi;
    std::map<int, Touch> _fingers;
};

}  // namespace engine
