#pragma once

#include "Engine/Base/Geometry.h"
#include "KroFramework/Actions/KeyframeAnimation.h"

namespace kro::Utilities {

/// Plays transforms on a node while it is visible. With `isSummation` each adds to the node's own position, scale and
/// rotation; without, each replaces them, which only a `Graphics::Sprite` allows.
class MarixAnimation final : public KeyframeAnimation<engine::Transform> {
public:
    MarixAnimation(std::shared_ptr<const Frames> frames, float fps, bool restoreOnStop, bool isSummation)
        : KeyframeAnimation(std::move(frames), fps), _restoreOnStop(restoreOnStop), _isSummation(isSummation) {}

    static engine::Ref<MarixAnimation> create(Frames frames, float fps, bool restoreOnStop, bool isSummation);

    engine::Ref<engine::Action> clone() const override;
    engine::Ref<MarixAnimation> reverse() const;
    void update(float t) override;

private:
    void onStart() override;
    void onStop() override;

    bool _restoreOnStop;
    bool _isSummation;
};

}  // namespace kro::Utilities
