#pragma once

#include <functional>
#include <string>

#include "Engine/Nodes/Node.h"

namespace engine {

/// A button of a `Menu`: it shows one of three images, which are its children. Its anchor starts in the middle, and
/// it has the size of its normal image.
class MenuItem : public Node {
public:
    using Handler = std::function<void(MenuItem* sender)>;

    MenuItem();

    /// The normal image stands in for a selected or disabled one that is null.
    static Ref<MenuItem> create(Node* normal, Node* selected, Node* disabled, Handler handler);

    void setHandler(Handler handler) { _handler = std::move(handler); }

    /// What a layout calls the handler, which tells the button from others; empty for one made in code.
    const std::string& getHandlerName() const { return _handlerName; }
    void setHandlerName(std::string name) { _handlerName = std::move(name); }

    /// An image keeps the anchor and position that it has. To cover the item, a sprite needs the anchor (0, 0), or a
    /// position in its own middle.
    Node* getNormalImage() const { return _normal; }
    Node* getSelectedImage() const { return _selected; }
    Node* getDisabledImage() const { return _disabled; }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image) { replaceImage(_selected, image); }
    void setDisabledImage(Node* image) { replaceImage(_disabled, image); }

    bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled);
    bool isSelected() const { return _isSelected; }
    void setSelected(bool selected);

    /// Calls the handler, if the item is enabled.
    void activate();

private:
    void replaceImage(Ref<Node>& slot, Node* image);
    void showCurrentImage();

    Handler _handler;
    std::string _handlerName;
    Ref<Node> _normal;
    Ref<Node> _selected;
    Ref<Node> _disabled;
    bool _enabled = true;
    bool _isSelected = false;
};

}  // namespace engine
