/*
 * Stretches a sheet of clouds over the window and blocks touches while it shows. Loading centres
 * it, and entering fits its scale and adds the child that takes the touches.
 */
#include "Scene/Game/Layers/CloudsLayer.h"

#include "Engine/Application/Director.h"
#include "KroFramework/Utilities/ClassRegistry.h"

namespace kro::Game {

namespace {

const Utilities::Creatable<CloudsLayer> kCreatable{"CloudsLayer"};

constexpr int kTouchPriority = -250;  // ahead of every dialog
constexpr engine::Size kContentSize{2568, 1280};
constexpr engine::Size kSizeOnScreen{1320, 686};

}  // namespace

void CloudsToucher::registerWithTouchDispatcher() {
    engine::Director::shared().touchDispatcher().addTargetedDelegate(this, kTouchPriority, /*swallowsTouches=*/true);
}

// Claims a touch only while the clouds are visible, and a claimed touch goes no further.
bool CloudsToucher::ccTouchBegan(const engine::Touch&) {
    return isVisible() && getParent() && getParent()->isVisible();
}

void CloudsLayer::onNodeLoaded() {
    setContentSize(kContentSize);
    setPosition(engine::GLView::shared().getFrameSize().center());
}

void CloudsLayer::onEnter() {
    Entity::onEnter();
    const engine::Size window = engine::Director::shared().getWinSize();
    // Each axis has its own scale: a window of 1280 by 720 gives about 0.97 and 1.05.
    setScale(window.width / kSizeOnScreen.width, window.height / kSizeOnScreen.height);
    // Entering again refits the scale but keeps the one toucher.
    if (_toucher)
        return;

    _toucher = addChild(engine::make<CloudsToucher>());
    _toucher->setIgnoreAnchorPointForPosition(false);
    _toucher->setContentSize(getContentSize());
    _toucher->setTouchEnabled(true);
}

}  // namespace kro::Game
