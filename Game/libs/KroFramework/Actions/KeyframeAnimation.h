#pragma once

#include <memory>
#include <vector>

#include "Engine/Actions/Action.h"

namespace kro::Utilities {

/// The base of actions that show a list of frames at a fixed rate. Frames that fall between two updates are skipped.
template <class Frame>
class KeyframeAnimation : public engine::IntervalAction {
public:
    using Frames = std::vector<Frame>;

    /// Copies of an action share its frames.
    const std::shared_ptr<const Frames>& frames() const { return _frames; }

protected:
    /// An `fps` of 0 shows one frame a second.
    KeyframeAnimation(std::shared_ptr<const Frames> frames, float fps)
        : IntervalAction(static_cast<float>(frames->size()) / (fps == 0 ? 1 : fps)),
          _frames(std::move(frames)),
          _fps(fps) {}

    float fps() const { return _fps; }
    Frames reversedFrames() const { return {_frames->rbegin(), _frames->rend()}; }

    void onStart() override { _nextFrame = 0; }

    /// The frame that is due at `t`; null when it has been shown already, and at the very end.
    const Frame* takeDueFrame(float t) {
        const auto index = static_cast<std::size_t>(t * static_cast<float>(_frames->size()));
        if (index >= _frames->size() || index < _nextFrame)
            return nullptr;
        _nextFrame = index + 1;
        return &(*_frames)[index];
    }

private:
    std::shared_ptr<const Frames> _frames;
    float _fps;
    std::size_t _nextFrame = 0;
};

}  // namespace kro::Utilities
