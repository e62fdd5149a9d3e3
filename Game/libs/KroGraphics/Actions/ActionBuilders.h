#pragma once

#include <string_view>

#include "Engine/Actions/Action.h"

namespace kro {
class FptNode;
}

/// Turn the animation descriptions of skins and of particle exports into actions. Each gives null when the description
/// holds nothing that can be played.
namespace kro::Graphics {

/// Takes a property to a value within a duration. The properties are "scaleTo", "scaleBy", "moveTo", "moveBy",
/// "rotateTo", "rotateBy", "alpha", "tintTo" and "tintBy"; "visible" and "displayFrame", which change at the end; and
/// "flipX", "flipY" and "place", which take no time.
engine::Ref<engine::Action> propertyAction(std::string_view property, float duration, std::string_view value);

/// Takes the property "affect" through "keyframes", which map times to values and are listed in ascending order.
engine::Ref<engine::Action> keyframeAction(const FptNode& description);

/// These play "frames" at "fps"; the arguments are the defaults of "restoreOnStop" and "isSummation". A matrix is three
/// points, (a, b), (c, d) and (tx, ty), and a colour is "{r, g, b, a}" from 0 to 255.
engine::Ref<engine::Action> matrixAction(const FptNode& description, bool restoreOnStop, bool isSummation);
engine::Ref<engine::Action> colorAction(const FptNode& description, bool restoreOnStop);

/// Shows the sprite frames that the children of `names` name.
engine::Ref<engine::Action> frameAction(const FptNode& names, float secondsPerFrame, bool restoreOnStop);

inline constexpr int kLoopForever = -1;

/// Plays the action `loopCount` times, or for ever; any other count below 2 plays it once.
engine::Ref<engine::Action> looped(engine::Ref<engine::Action> action, int loopCount);

}  // namespace kro::Graphics
