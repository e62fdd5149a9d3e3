#pragma once

#include "Engine/Nodes/NineSliceSprite.h"
#include "Scene/Game/UI/control/CEditBoxX.h"

namespace kro::Game::UI {

/// A text box in place of a layout's field, on that field as its background, in the dialog's background. A player
/// without a name is sent to choose one before he may type. Null without a field.
engine::Ref<CEditBoxX> unionTextBox(engine::NineSliceSprite*& field, engine::Point anchor, std::size_t maxLength);

}  // namespace kro::Game::UI
