#pragma once

#include <optional>

#include "Engine/Nodes/Layer.h"

/// Masks the bands above and below the game on tall screens, and claims the touches on them. Its maker registers it
/// with the touch dispatcher.
class CoverLayer : public engine::ColorLayer {
public:
    void createUp(engine::Color4 color, engine::Point position, float width, float height);
    void createDown(engine::Color4 color, engine::Point position, float width, float height);

    bool ccTouchBegan(const engine::Touch& touch) override;

private:
    /// Gives the band's touch area.
    engine::Rect addBand(engine::Color4 color, const engine::Rect& band);

    std::optional<engine::Rect> _upRect;
    std::optional<engine::Rect> _downRect;
};
