/*
 * Keeps the images of a button as its children and shows the one that fits its state. A changed
 * image, enabled state or selected state ends in showCurrentImage, which sets the visibility of
 * all the images anew.
 */
#include "Engine/Nodes/MenuItem.h"

namespace engine {

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

Ref<MenuItem> MenuItem::create(Node* normal, Node* selected, Node* disabled, Handler handler) {
    auto item = make<MenuItem>();
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    item->setHandler(std::move(handler));
    return item;
}

void MenuItem::setNormalImage(Node* image) {
    replaceImage(_normal, image);
    // A null image leaves the size as it was.
    if (image)
        setContentSize(image->getContentSize());
}

void MenuItem::setEnabled(bool enabled) {
    _enabled = enabled;
    showCurrentImage();
}

void MenuItem::setSelected(bool selected) {
    _isSelected = selected;
    showCurrentImage();
}

void MenuItem::activate() {
    if (!_enabled || !_handler)
        return;
    // The handler may replace itself, or drop the item.
    const Ref<MenuItem> held = this;
    const Handler handler = _handler;
    handler(this);
}

void MenuItem::replaceImage(Ref<Node>& slot, Node* image) {
    // Without this check, an image set a second time would be removed with clean-up, which stops
    // its actions, and then added again.
    if (slot == image)
        return;
    removeChild(std::exchange(slot, image));
    addChild(image);
    showCurrentImage();
}

void MenuItem::showCurrentImage() {
    // Being disabled outweighs being selected.
    const Node* wanted = !_enabled ? _disabled : _isSelected ? _selected : _normal;
    const Node* shown = wanted ? wanted : _normal.get();
    for (Node* image : {_normal.get(), _selected.get(), _disabled.get()}) {
        if (image)
            image->setVisible(image == shown);
    }
}

}  // namespace engine
