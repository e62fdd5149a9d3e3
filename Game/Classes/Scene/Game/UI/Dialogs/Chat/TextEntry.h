#pragma once

#include "Engine/Nodes/NineSliceSprite.h"
#include "Scene/Game/UI/control/CEditBoxX.h"

namespace kro::Game::UI {

/// Puts a text box where a layout's field background stands, with that background, its left edge at the field's
/// position, and adds it to `parent`. Null when the box cannot be made.
engine::Ref<CEditBoxX> editBoxInPlaceOf(engine::NineSliceSprite& field, engine::Node& parent, int zOrder);

}  // namespace kro::Game::UI
