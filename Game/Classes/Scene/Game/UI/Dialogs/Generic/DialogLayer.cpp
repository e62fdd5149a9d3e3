/*
 * Builds a shaded layer from plain labels and one menu item that runs the caller's handler. The
 * layer registers for touches at its own priority and passes them on to the menu itself.
 */
#include "Scene/Game/UI/Dialogs/Generic/DialogLayer.h"

#include "Engine/Nodes/Label.h"
#include "Scene/Game/UI/View.h"

namespace kro::Game::UI {

using engine::Point;

namespace {

constexpr engine::Color4 kShade{0, 0, 0, 200};
constexpr Point kMenuPosition{80, 10};

engine::Ref<engine::Label> labelAt(Point position, std::string_view text, float fontSize) {
    auto label = engine::make<engine::Label>(text, engine::FontDefinition{.fontSize = fontSize});
    label->setPosition(position);
    return label;
}

}  // namespace

DialogLayer::DialogLayer(std::string_view title, std::string_view message, std::string_view caption,
                         engine::MenuItem::Handler handler)
    : ColorLayer(kShade), _menu(addChild(engine::make<engine::Menu>())) {
    const Point center = getContentSize().center();
    addChild(labelAt(center + Point{0, 80}, title, /*fontSize=*/24));
    addChild(labelAt(center + Point{0, 20}, message, /*fontSize=*/20));

    const auto face = labelAt({}, caption, /*fontSize=*/32);
    // A zero anchor puts the caption's lower left corner, not its middle, at its position.
    face->setAnchorPoint({});
    _menu->setPosition(kMenuPosition);
    _menu->addChild(engine::MenuItem::create(face, nullptr, nullptr, std::move(handler)))
        ->setPosition(center - Point{0, 50});

    setTouchPriority(kMessageLayerPriority);
    setTouchEnabled(true);
}

bool DialogLayer::ccTouchBegan(const engine::Touch& touch) {
    _menu->ccTouchBegan(touch);
    // The touch is claimed whether or not it hit the button. As the layer swallows what it claims,
    // nothing behind the message reacts.
    return true;
}

}  // namespace kro::Game::UI
