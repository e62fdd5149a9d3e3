/*
 * Draws coloured bands and keeps for the upper and the lower one a touch area, which can lie
 * higher than the band that is seen. A touch is claimed when it falls in either area; a band that
 * was not created claims nothing.
 */
#include "Scene/Game/Layers/CoverLayer.h"

#include "Around/AppGlobal.h"
#include "Engine/Base/Log.h"

namespace {

/// How far above its band a touch area lies.
float touchLift() {
    constexpr float kOnTablet = 50;
    constexpr float kOnLargeTablet = 100;
    // Without an AppGlobal the device counts as a phone, which gets no lift.
    const int device = AppGlobal::s_inst ? AppGlobal::s_inst->getDeviceType() : AppGlobal::kPhone;
    return device == AppGlobal::kLargeTablet ? kOnLargeTablet : device == AppGlobal::kTablet ? kOnTablet : 0;
}

}  // namespace

void CoverLayer::createUp(engine::Color4 color, engine::Point position, float width, float height) {
    _upRect = addBand(color, {position, {width, height}});
}

void CoverLayer::createDown(engine::Color4 color, engine::Point position, float width, float height) {
    _downRect = addBand(color, {position, {width, height}});
}

engine::Rect CoverLayer::addBand(engine::Color4 color, const engine::Rect& band) {
    addChild(engine::make<engine::ColorLayer>(color, band.size))->setPosition(band.origin);
    // On a large tablet a band drawn from y 900 takes touches from y 1000.
    return {band.origin + engine::Point{0, touchLift()}, band.size};
}

bool CoverLayer::ccTouchBegan(const engine::Touch& touch) {
    const auto isHit = [&](const auto& area) { return area && area->contains(touch.getLocation()); };
    if (!isHit(_upRect) && !isHit(_downRect))
        return false;
    engine::log::debug("COVER Recv");
    return true;
}
