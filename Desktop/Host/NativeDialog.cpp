/*
 * Builds a dialog as a shade layer with a panel of title, message and buttons in its middle. The
 * layer claims and swallows the touches that its menu does not take, which keeps them from the
 * game. A pressed button goes to answer, which takes the dialog off the screen and passes the
 * button's number to the callback.
 */
#include "Desktop/Host/NativeDialog.h"

#include <limits>

#include "Engine/Nodes/Label.h"
#include "Engine/Nodes/Menu.h"

namespace kro::Desktop {
namespace {

using namespace engine;

// One above the smallest int, because the menu needs the value below this one and would otherwise
// overflow.
constexpr int kAboveTheGame = std::numeric_limits<int>::min() + 1;

constexpr Color4 kShade{0, 0, 0, 150};
constexpr Color4 kPaper{250, 246, 236, 255};
constexpr Color4 kButtonUp{58, 128, 110, 255};
constexpr Color4 kButtonDown{38, 92, 78, 255};
constexpr Color3 kInk{52, 44, 38};

constexpr float kWidth = 520;
constexpr float kMargin = 24;
constexpr float kInnerWidth = kWidth - 2 * kMargin;
constexpr float kButtonHeight = 52;

Ref<Label> makeText(const std::string& text, float size, float width, Color3 color) {
    return make<Label>(
        text, FontDefinition{.fontSize = size, .dimensions = {width, 0}, .hAlign = HAlign::Center, .fillColor = color});
}

}  // namespace

NativeDialog::NativeDialog(Request request, std::function<void(int)> onAnswer)
    : ColorLayer(kShade), _request(std::move(request)), _onAnswer(std::move(onAnswer)) {
    auto* panel = addChild(make<ColorLayer>(kPaper));

    // From the bottom up, so that the panel grows with its text.
    float top = kMargin;
    const std::initializer_list<Ref<Node>> rows{makeButtons(), makeText(_request.message, 20, kInnerWidth, kInk),
                                                makeText(_request.title, 28, kInnerWidth, kInk)};
    for (const Ref<Node>& row : rows) {
        row->setAnchorPoint({0, 0});
        // With the 52 high button row at 24, the message starts at 24 + 52 + 24 = 100.
        row->setPosition({kMargin, top});
        top += panel->addChild(row)->getContentSize().height + kMargin;
    }
    panel->setContentSize({kWidth, top});
    panel->setPosition(getContentSize().center() - panel->getContentSize().center());

    setTouchPriority(kAboveTheGame);
    setTouchEnabled(true);
}

Ref<Node> NativeDialog::makeButtons() {
    const auto menu = make<Menu>();
    // The menu has to be asked before the layer, which claims every touch that reaches it.
    menu->setTouchPriority(kAboveTheGame - 1);
    menu->setContentSize({kInnerWidth, kButtonHeight});

    const auto count = static_cast<float>(_request.buttons.size());
    // Two buttons share 472 less one gap of 24, so each is 224 wide, with centres at 112 and 360.
    const Size size{(kInnerWidth - kMargin * (count - 1)) / count, kButtonHeight};
    Point place = size.center();
    for (const Button& button : _request.buttons) {
        auto* item =
            menu->addChild(MenuItem::create(make<ColorLayer>(kButtonUp, size), make<ColorLayer>(kButtonDown, size),
                                            nullptr, [this, number = button.number](MenuItem*) { answer(number); }));
        item->addChild(makeText(button.text, 22, size.width, kWhite))->setPosition(size.center());
        item->setPosition(place);
        place.x += size.width + kMargin;
    }
    return menu;
}

void NativeDialog::answer(int button) {
    removeFromParent();
    _onAnswer(button);
}

}  // namespace kro::Desktop
