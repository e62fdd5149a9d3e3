/*
 * Makes outlined labels and alters the nodes of a layout, finding out by dynamic cast and by tag
 * what a node can do.
 */
#include "Scene/Game/UI/Common/Widgets.h"

namespace kro::Game::UI {

using engine::Node;

engine::Ref<Graphics::CCLabelTTFStroke> outlinedLabel(std::string_view text, float fontSize) {
    return Graphics::CCLabelTTFStroke::create(text, "Helvetica", fontSize, /*strokeSize=*/2, engine::kBlack,
                                              engine::HAlign::Center);
}

void setText(Node* label, std::string_view text) {
    if (auto* holder = dynamic_cast<engine::TextHolder*>(label))
        holder->setString(text);
}

void setButtonText(engine::MenuItem* button, int tag, std::string_view text) {
    if (!button)
        return;
    // Each image has its own copy of the label, so setting one alone would change the text
    // whenever the button is pressed.
    for (const Node* image : {button->getNormalImage(), button->getSelectedImage()}) {
        if (image)
            setText(image->getChildByTag(tag), text);
    }
}

void replacePlaceholder(Node* placeholder, Node* control) {
    if (!placeholder || !control || !placeholder->getParent())
        return;
    control->setIgnoreAnchorPointForPosition(false);
    control->setAnchorPoint(placeholder->getAnchorPoint());
    control->setPosition(placeholder->getPosition());
    control->setContentSize(placeholder->getContentSize());
    control->setVisible(placeholder->isVisible());
    // Has to come before the removal, which takes the placeholder out of the parent that is asked
    // for here.
    placeholder->getParent()->addChild(control, placeholder->getZOrder());
    placeholder->removeFromParent();
}

engine::Menu* ChildrenTouchBegan(Node* node, const engine::Touch& touch) {
    if (!node)
        return nullptr;
    // A menu is asked before its own descendants, and the search ends at the first taker, so no
    // second menu begins the same touch.
    if (auto* menu = dynamic_cast<engine::Menu*>(node); menu && menu->ccTouchBegan(touch))
        return menu;
    for (const auto& child : node->getChildren()) {
        if (engine::Menu* menu = ChildrenTouchBegan(child, touch))
            return menu;
    }
    return nullptr;
}

}  // namespace kro::Game::UI
