/*
 * Hosts the UI of a game scene: one view loaded from a layout, and a stack of dialogs that are
 * children of that view. switchUI clears the old view and its dialogs before loading the next,
 * while showDialog and closeDialog keep the stack and the node tree in step and tell the view
 * about each change. Messages go to the view and then up through the dialogs, but properties
 * concern the view alone. On tablets the layer also shifts itself and covers the edges with black
 * bands.
 */
#include "Scene/Game/UI/UILayer.h"

#include <algorithm>

#include "Around/AppGlobal.h"
#include "Engine/Application/Director.h"
#include "Engine/Base/Log.h"
#include "KroFramework/Layout/NodeLoader.h"
#include "KroFramework/Utilities/ProgressIndicator.h"
#include "KroFramework/Utilities/SharedObject.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/Layers/CoverLayer.h"
#include "Scene/Game/UI/CCUIPromptMgr.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"
#include "Scene/Game/UI/Guide/CCGuiderMgr.h"

namespace kro::Game::UI {

using engine::Director;
using engine::Ref;

namespace {

// What the black bands of a tablet leave of its height.
constexpr float kTabletHeightShare = 0.88f;

}  // namespace

void UILayer::install() {
    // The factory makes a new layer on each call, so scenes do not share one.
    GameScene::setUIFactory([] { return Utilities::makeSharedFromCCObject(engine::create<UILayer>()); });
}

void UILayer::shutDown() {
    CCUIPromptMgr::sharedInstance()->ClearAll();
    CCGuiderMgr::destroyInstance();
}

float UILayer::scaleXByScreenSize() {
    return Director::shared().getWinSize().width / kDesignSize.width;
}

// Every device type but the phone gets the reduced height: a window 980 high gives 1 on a phone
// and 0.88 on a tablet.
float UILayer::scaleYByScreenSize() {
    const float scale = Director::shared().getWinSize().height / kDesignSize.height;
    return deviceType() == AppGlobal::kPhone ? scale : scale * kTabletHeightShare;
}

void UILayer::scaleNodeByScreenSize(Node* node) {
    if (node)
        node->setScale(scaleXByScreenSize(), scaleYByScreenSize());
}

void UILayer::scaleSizeByScreenSize(engine::Size& size) {
    size = {size.width * scaleXByScreenSize(), size.height * scaleYByScreenSize()};
}

void UILayer::SwallowsTouches(TouchDelegate* delegate, bool swallows) {
    Director::shared().touchDispatcher().setSwallowsTouches(delegate, swallows);
}

// Phones get no bands and keep the layer's position as it is.
bool UILayer::init() {
    setAnchorPoint({});
    if (deviceType() == AppGlobal::kLargeTablet)
        addLetterbox({2048, 100}, /*upperY=*/1260);
    else if (deviceType() == AppGlobal::kTablet)
        addLetterbox({1024, 50}, /*upperY=*/718);
    setContentSize(engine::GLView::shared().getFrameSize());
    return true;
}

// The cover leaves the touch dispatcher by itself when it dies with this layer.
void UILayer::addLetterbox(engine::Size band, float upperY) {
    constexpr engine::Color4 kOpaqueBlack = engine::withAlpha(engine::kBlack, 255);
    // Raises the layer by one band. The lower band is then placed at the negated height, which
    // brings it back to the bottom edge: 100 - 100 = 0.
    setPosition({0, band.height});
    CoverLayer* cover = addChild(engine::make<CoverLayer>(), /*zOrder=*/1);
    cover->createUp(kOpaqueBlack, {0, upperY}, band.width, band.height);
    cover->createDown(kOpaqueBlack, {0, -band.height}, band.width, band.height);
    // At -230 the cover is asked before dialogs at -210 and buttons at -200, and a touch that it
    // claims goes no further.
    Director::shared().touchDispatcher().addTargetedDelegate(cover, kCoverPriority, /*swallowsTouches=*/true);
}

bool UILayer::switchUI(const std::string& layout, const std::shared_ptr<Utilities::ProgressIndicator>& progress) {
    // The old view is gone before the new layout is loaded, so a failed load leaves the layer
    // without a view.
    dropView();
    const Ref<Node> root = Core::NodeLoader(Core::ownedBy(this)).loadNodeFromConfiguration(layout);
    _view = dynamic_cast<View*>(root.get());
    addChild(_view);
    if (_view && GuideState::isRunning()) {
        // The guide needs its new parent before it is shown, as the previous view has just been
        // removed.
        CCGuiderMgr::sharedInstance()->SetParent(_view);
        CCGuiderMgr::sharedInstance()->ShowGuider();
    }
    // Counts as a step whether or not the layout could be loaded.
    if (progress)
        progress->step(1);
    return root != nullptr;
}

void UILayer::dropView() {
    // The stack is emptied before the first dialog is removed, so code that runs on removal finds
    // no open dialogs and cannot disturb this loop.
    for (const Ref<CCDialog>& dialog : std::exchange(_dialogs, {}))
        dialog->removeFromParent();
    removeChild(_view);
    _view.reset();
}

// Returns false without a view or when the layout yields no dialog; the callback is then dropped
// without being called from here.
bool UILayer::showDialog(const std::string& layout, Core::Parameters parameters, DialogCallback callback) {
    // Holds the view to the end of the call, even if a dialog or a message handler switches the UI
    // meanwhile.
    const Ref<View> view = _view;
    if (!view)
        return false;
    const Ref<Node> root = Core::NodeLoader().loadNodeFromConfiguration(layout);
    auto* dialog = dynamic_cast<CCDialog*>(root.get());
    if (!dialog) {
        engine::log::warning("the layout \"", layout, "\" gives no dialog");
        return false;
    }

    // All three are set before the dialog joins the tree, so it can already use them on entering.
    dialog->setCallback(std::move(callback));
    dialog->setParameter(std::move(parameters));
    dialog->setLayoutName(layout);
    // It is on the stack before it enters, so a dialog that it opens on entering lies above it.
    _dialogs.push_back(dialog);
    view->addChild(dialog);
    view->sendMessage(MESSAGE_UI_SHOWDIALOG, {{PARAMETER_DIALOGNAME, layout}});
    return true;
}

// Takes a dialog out from any place in the stack, not just the top. One that is not listed is
// ignored, which makes a second close harmless.
void UILayer::closeDialog(Node* dialog) {
    const auto found = std::ranges::find_if(_dialogs, [dialog](const auto& open) { return open.get() == dialog; });
    if (found == _dialogs.end())
        return;
    const Ref<View> view = _view;
    // Copied because the message below needs the name after the dialog may have been destroyed.
    const std::string layout = (*found)->layoutName();
    // Off the stack before it leaves the tree, so code run by the removal already sees the dialog
    // beneath as the current one.
    _dialogs.erase(found);
    view->removeChild(dialog);
    view->sendMessage(MESSAGE_UI_CLOSEDIALOG, {{PARAMETER_DIALOGNAME, layout}});
}

Dialog* UILayer::getCurrentDialog() const {
    return _dialogs.empty() ? nullptr : _dialogs.back().get();
}

void UILayer::showPrompt(const std::string& text, engine::Color3 color, float seconds) {
    CCUIPromptMgr::sharedInstance()->AddPrompt(text, color, _view, seconds);
}

void UILayer::clearPrompt() {
    CCUIPromptMgr::sharedInstance()->ClearAll();
}

// Properties reach the view only, never a dialog. Without a view a set is dropped, a get gives an
// empty value and hasProperty is false.
void UILayer::setProperty(Name name, const boost::any& value) {
    if (_view)
        _view->setProperty(name, value);
}

boost::any UILayer::getProperty(Name name) const {
    return _view ? _view->getProperty(name) : boost::any();
}

bool UILayer::hasProperty(Name name) const {
    return _view && _view->hasProperty(name);
}

void UILayer::dispatchMessage(const Core::MessagePtr& message, Core::Delivery delivery) {
    forEachReceiver([&](View& view) { view.sendMessage(message, delivery); });
}

void UILayer::dispatchMessages(const std::vector<Core::MessagePtr>& messages, Core::Delivery delivery) {
    forEachReceiver([&](View& view) { view.sendMessages(messages, delivery); });
}

// By index, since a handler may open and close dialogs.
void UILayer::forEachReceiver(const std::function<void(View&)>& send) {
    if (!_view)
        return;
    // The view comes first, then the dialogs from the bottom up. The size is read again on each
    // turn, so a dialog that a handler opens is appended in time to get the same message.
    send(*_view);
    for (std::size_t i = 0; i < _dialogs.size(); ++i)
        send(*_dialogs[i]);
}

}  // namespace kro::Game::UI
