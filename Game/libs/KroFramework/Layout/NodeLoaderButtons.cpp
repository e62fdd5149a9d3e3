/*
 * Builds the layout type "buttonGroup", a menu as large as the frame with an item for each button.
 * A button's handler is resolved first, then its three images are loaded as ordinary layout nodes,
 * and at last the finished item is named, bound and filled. A button without a handler or an image
 * is dropped alone; a group left with no button gives null.
 */
#include "Engine/Application/GLView.h"
#include "Engine/Base/Log.h"
#include "Engine/Nodes/Menu.h"
#include "KroFramework/Core/DynamicCreationSupport.h"
#include "KroFramework/Layout/NodeLoader.h"
#include "KroFramework/Utilities/AnyCast.h"

namespace kro::Core {

using engine::Node;
using engine::Ref;

namespace {

constexpr int kButtonTouchPriority = -200;

/// For a state that has no image of its own.
constexpr engine::Color3 kDimmed{166, 166, 166};

/// The target usually owns the button, so it is held only during a call; once it has died the button does nothing.
engine::MenuItem::Handler menuHandler(Selector selector) {
    if (!selector.target)
        return std::move(selector.handler);
    // A strong reference here could close a cycle, from the target to its button, on to this
    // handler and back to the target, and none of them would be freed.
    return [target = engine::WeakRef(selector.target), handler = std::move(selector.handler)](engine::MenuItem* item) {
        if (const auto alive = target.lock())
            handler(item);
    };
}

}  // namespace

Ref<Node> NodeLoader::createButtonGroup(const FptNode& buttons, Node* parent) {
    const auto menu = engine::make<engine::Menu>();
    menu->setContentSize(engine::GLView::shared().getFrameSize());
    menu->setAnchorPoint({});
    menu->setTouchPriority(kButtonTouchPriority);
    // Otherwise the first image of a layout that starts with buttons would become its root.
    if (!_root)
        _root = menu;

    for (const auto& [key, button] : buttons)
        menu->addChild(createButton(button, *menu, parent), /*zOrder=*/0);
    // On null, `loadNodeFromConfigurationNode` stops, so the group's own properties, children and
    // binding are skipped as well.
    return menu->getChildren().empty() ? nullptr : menu;
}

Ref<engine::MenuItem> NodeLoader::createButton(const FptNode& config, engine::Menu& menu, Node* parent) {
    const std::string_view handler = config.child("handler").text();
    // Resolved before the images, so that nothing is loaded for a button that cannot act.
    Selector selector = resolveHandler(handler, parent);
    if (!selector) {
        engine::log::warning("nothing answers to a layout's button handler \"", handler, "\"");
        return nullptr;
    }

    const FptNode& status = config.child("status");
    const Ref<Node> normal = createButtonImage(status, "normal", menu);
    if (!normal)
        return nullptr;
    const Ref<Node> pressed = createButtonImage(status, "pressed", menu);
    const Ref<Node> disabled = createButtonImage(status, "disabled", menu);
    if (!pressed || !disabled)
        return nullptr;

    auto item = engine::MenuItem::create(normal, pressed, disabled, menuHandler(std::move(selector)));
    item->setHandlerName(Reference(handler).name);
    // Items do not pass through `loadNodeFromConfigurationNode`, so its steps are repeated here,
    // without the custom property hooks. `parent` is the parent of the group, not the menu, so "%"
    // values and "parent" refer to that node.
    registerName(*item, config);
    bind(*item, config, parent);
    loadContent(*item, config, parent);
    return item;
}

Ref<Node> NodeLoader::createButtonImage(const FptNode& status, std::string_view state, engine::Menu& menu) {
    const FptNode* own = status.get_child_optional(state);
    // A state without an entry loads the "normal" layout anew, because a node cannot be shared
    // between states. With only "normal" and "pressed" given, "disabled" is a second copy of
    // "normal", tinted to 166 of 255 in each channel; the tint replaces a "color" from the layout.
    Ref<Node> image = loadNodeFromConfigurationNode(own ? *own : status.child("normal"), &menu);
    if (!image)
        return nullptr;
    // Puts the image's corner at the item's origin whatever its anchor is, and overrides a
    // "position" from the layout: an image of 100 x 40 with a centred anchor goes to (50, 20).
    image->setPosition(image->getAnchorPointInPoints());
    if (!own)
        image->setColor(kDimmed);
    return image;
}

Selector NodeLoader::resolveHandler(std::string_view text, Node* parent) const {
    const Reference handler(text);
    DynamicCreationSupport* target = relative(handler.target, parent);
    // The fixed words come first; a named handler called "root" is tried only if the root cannot
    // answer. An empty selector makes `createButton` drop the button.
    if (!target) {
        const auto& named = Utilities::any_cast<NamedHandlers>(propertyOfKey(NODE_LOADER_PROPERTY_HANDLERS));
        if (const auto found = named.find(handler.target); found != named.end())
            target = found->second;
    }
    return target ? target->onResolveSelector(handler.name) : Selector{};
}

}  // namespace kro::Core
