#include "Scene/Game/UI/control/CEditBoxX.h"

#include "Scene/Game/UI/Common/Widgets.h"

using engine::NineSliceSprite;

namespace {

constexpr int kBackgroundZOrder = 10;

}  // namespace

engine::Ref<CEditBoxX> CEditBoxX::create(engine::Size size, NineSliceSprite* background) {
    return engine::create<CEditBoxX>(size, background);
}

engine::Ref<CEditBoxX> CEditBoxX::inPlaceOf(Node& placeholder, NineSliceSprite* background) {
    auto box = create(placeholder.getContentSize(), background);
    kro::Game::UI::replacePlaceholder(&placeholder, box);
    return box;
}

CEditBoxX::CEditBoxX(engine::Size size, NineSliceSprite* background)
    : KeyboardNotificationLayer({.fontSize = std::trunc(size.height / 2)}) {
    Node::setContentSize(size);
    if (!background)
        return;
    background->setAnchorPoint({});
    background->setPosition({});
    background->setContentSize(size);
    addChild(background, kBackgroundZOrder);
}

void CEditBoxX::setInputFlag(InputFlag flag) {
    if (flag == InputFlag::Password)
        setPassword(true);
}
