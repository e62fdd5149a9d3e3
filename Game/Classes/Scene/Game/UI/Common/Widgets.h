#pragma once

#include <string_view>

#include "Engine/Nodes/Menu.h"
#include "KroGraphics/Nodes/CCLabelTTFStroke.h"

/// Small things done to the nodes of a layout. A null node, as an unbound member is, is skipped.
namespace kro::Game::UI {

/// How large the pressed image of a button is.
inline constexpr float kPressedScale = 0.95f;

/// Centred white text with a black outline.
engine::Ref<Graphics::CCLabelTTFStroke> outlinedLabel(std::string_view text, float fontSize);

/// Sets the text of a label of any kind.
void setText(engine::Node* label, std::string_view text);

/// Sets the label with this tag on both the normal and the pressed image of a button.
void setButtonText(engine::MenuItem* button, int tag, std::string_view text);

/// Puts a control where a layout's placeholder is, with its anchor, size and visibility, and removes the placeholder.
void replacePlaceholder(engine::Node* placeholder, engine::Node* control);

/// Offers a touch to the menus of a tree, depth first, and gives the first that takes it, or null.
engine::Menu* ChildrenTouchBegan(engine::Node* node, const engine::Touch& touch);

}  // namespace kro::Game::UI
