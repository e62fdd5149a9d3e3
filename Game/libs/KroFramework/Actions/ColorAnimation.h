#pragma once

#include "Engine/Base/Color.h"
#include "KroFramework/Actions/KeyframeAnimation.h"

namespace kro::Utilities {

/// Plays colours and opacities on a sprite; other nodes are left alone. `restoreOnStop` ends white and opaque.
class ColorAnimation final : public KeyframeAnimation<engine::Color4> {
public:
    ColorAnimation(std::shared_ptr<const Frames> frames, float fps, bool restoreOnStop)
        : KeyframeAnimation(std::move(frames), fps), _restoreOnStop(restoreOnStop) {}

    static engine::Ref<ColorAnimation> create(Frames frames, float fps, bool restoreOnStop);

    engine::Ref<engine::Action> clone() const override;
    engine::Ref<ColorAnimation> reverse() const;
    void update(float t) override;

private:
    void onStop() override;
    void show(engine::Color4 color);

    bool _restoreOnStop;
};

}  // namespace kro::Utilities
