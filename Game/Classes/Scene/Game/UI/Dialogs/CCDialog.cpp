/*
 * Runs a modal dialog from entry to removal. On entry the panel is scaled, the scene behind it
 * dimmed and, if the style asks for it, the panel pops in. A touch on the panel is passed to a
 * menu in it, which is then tracked until the touch ends. Closing reports the result first, then
 * plays the hide animation, and last has the UI manager remove the dialog.
 */
#include "Scene/Game/UI/Dialogs/CCDialog.h"

#include <algorithm>

#include "Around/AppGlobal.h"
#include "Engine/Actions/Actions.h"
#include "Engine/Application/Director.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/UILayer.h"

namespace kro::Game::UI {

using namespace engine::actions;
using engine::Node;
using engine::Ref;

namespace {

const Utilities::Creatable<CCDialog> kCreatable{"CCDialog"};

constexpr engine::Color4 kDimColor{0, 0, 0, 100};
constexpr int kDimZOrder = -1000;
constexpr float kUndimSeconds = 0.15f;

constexpr float kPopScale = 1.1f;
constexpr float kSwellSeconds = 0.054f;
constexpr float kSettleSeconds = 0.126f;
// Swelling and settling take 0.054 + 0.126 = 0.18 seconds together, so the fade ends with the
// scaling.
constexpr float kPopSeconds = 0.18f;
constexpr std::uint8_t kFaint = 175;

constexpr float kTabletY = -25;
constexpr float kLargeTabletY = -140;

}  // namespace

void CCDialog::describe(Core::LayoutBindings& layout) {
    layout.member("dialogBG", _background);
    layout.button("OnBtnClose", [this](Object* sender) { closeDialog(sender); });
    layout.button("OnBtnNull", [] {});
}

void CCDialog::onEnter() {
    View::onEnter();
    // Must come before the pop: isActShowHide compares the scaled size, and getShowHideAct takes
    // the current scale as the one to settle back to.
    UILayer::scaleNodeByScreenSize(_background);
    setTouchEnabled(true);
    if (_style.dims && !_dimLayer)
        _dimLayer = addChild(engine::make<engine::ColorLayer>(kDimColor), kDimZOrder);
    if (deviceType() != AppGlobal::kPhone)
        setPosition({0, deviceType() == AppGlobal::kLargeTablet ? kLargeTabletY : kTabletY});
    if (isActShowHide())
        runAction(getShowHideAct(true));
}

void CCDialog::onExit() {
    View::onExit();
    setTouchEnabled(false);
}

bool CCDialog::isActShowHide() const {
    if (!_style.animates || !_background)
        return false;
    const engine::Size panel = _background->getContentSize();
    return panel.width * _background->getScaleX() < getContentSize().width ||
           panel.height * _background->getScaleY() < getContentSize().height;
}

// Needs a bound panel, which isActShowHide checks for its callers. A panel at scale 1.2 swells to
// 1.32 and settles at 1.2 again.
Ref<engine::Action> CCDialog::getShowHideAct(bool show) {
    const float x = _background->getScaleX();
    const float y = _background->getScaleY();
    _background->setOpacity(show ? kFaint : 255);
    const auto pop = sequence(scaleTo(kSwellSeconds, x * kPopScale, y * kPopScale), scaleTo(kSettleSeconds, x, y));
    return targeted(_background, parallel(pop, show ? fadeIn(kPopSeconds) : fadeTo(kPopSeconds, kFaint)));
}

void CCDialog::closeDialog(Object* sender, const Core::Parameters& result) {
    if (_closing)
        return;
    if (sender)
        playClick();
    // Leaves before _closing is set, so a dialog without a parent can still be closed once it has
    // one.
    if (!getParent())
        return;
    _closing = true;

    const auto* button = dynamic_cast<const Node*>(sender);
    // The actions hold this reference, so the dialog outlives its removal until they are done with
    // it.
    const Ref<CCDialog> self = this;
    const auto report = call([self, tag = button ? button->getTag() : 0, result] {
        if (self->_callback)
            self->_callback(tag, result);
    });
    if (_dimLayer)
        _dimLayer->runAction(fadeTo(kUndimSeconds, 0));
    // Run by the parent, so the sequence does not depend on the dialog staying in the scene. The
    // callback comes first, while the dialog is still there.
    getParent()->runAction(
        sequence(report, isActShowHide() ? getShowHideAct(false) : nullptr, call([self] { self->_closeDialog(); })));
}

void CCDialog::closeWithAnswer(bool confirmed, Object* sender) {
    closeDialog(sender, {{PARAMETER_DIALOG_RETURN, confirmed ? 1 : 0}});
}

void CCDialog::_closeDialog() {
    if (UIManager* ui = currentUI())
        ui->closeDialog(this);
}

void CCDialog::registerWithTouchDispatcher() {
    engine::Director::shared().touchDispatcher().addTargetedDelegate(this, _style.touchPriority,
                                                                     /*swallowsTouches=*/true);
}

bool CCDialog::ccTouchBegan(const engine::Touch& touch) {
    if (!isVisible() || !_background || liesUnderADialog(*this))
        return false;
    if (_background->getBoundingBox().contains(convertToNodeSpace(touch.getLocation()))) {
        dispatcherChildrenTouchBegan(_background, touch);
        return true;
    }
    // Without a sender there is no click, and the callback gets tag 0 and an empty result.
    if (_style.closesOnOutsideTouch)
        closeDialog(nullptr);
    return _style.swallowsOutsideTouches;
}

void CCDialog::dispatcherChildrenTouchBegan(Node* node, const engine::Touch& touch) {
    // A menu left over from an earlier touch is cancelled before another takes its place.
    if (_trackedMenu)
        _trackedMenu->ccTouchCancelled(touch);
    _trackedMenu = ChildrenTouchBegan(node, touch);
}

void CCDialog::ccTouchMoved(const engine::Touch& touch) {
    if (_trackedMenu)
        _trackedMenu->ccTouchMoved(touch);
}

void CCDialog::ccTouchEnded(const engine::Touch& touch) {
    // Cleared before the menu acts, since its button may close the dialog; the local reference
    // keeps the menu alive meanwhile.
    if (const Ref<engine::Menu> menu = std::exchange(_trackedMenu, nullptr))
        menu->ccTouchEnded(touch);
}

// Siblings are drawn by z and, at equal z, in the order added. A hidden dialog, such as one that closes at once, covers
// nothing.
bool liesUnderADialog(const Node& node) {
    // Climbs to the root, because a dialog may itself sit inside a covered one.
    for (const Node* holder = &node; holder; holder = holder->getParent()) {
        const Node* parent = holder->getParent();
        if (!parent || !dynamic_cast<const CCDialog*>(holder))
            continue;
        bool added = false;
        const bool covered = std::ranges::any_of(parent->getChildren(), [&](const Ref<Node>& sibling) {
            if (sibling.get() == holder) {
                added = true;
                return false;
            }
            const int z = sibling->getZOrder();
            // With both at z 0, a dialog added after the holder covers it and one added before
            // does not.
            const bool above = z > holder->getZOrder() || (added && z == holder->getZOrder());
            return above && sibling->isVisible() && dynamic_cast<const CCDialog*>(sibling.get());
        });
        if (covered)
            return true;
    }
    return false;
}

}  // namespace kro::Game::UI
