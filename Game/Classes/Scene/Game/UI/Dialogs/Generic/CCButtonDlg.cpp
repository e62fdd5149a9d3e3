/*
 * Builds the column when the dialog enters, from the captions in its parameters. The panel first
 * grows by a row for each caption, then moves beside the requested point if the layout has a tip,
 * and last gets its title and its menu. That order matters, because the later steps measure the
 * grown panel. A press closes the dialog with the button as sender, and the button's tag carries
 * the index.
 */
#include "Scene/Game/UI/Dialogs/Generic/CCButtonDlg.h"

#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/NodeTools.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Scene/Game/UI/Common/Widgets.h"

namespace kro::Game::UI {

using engine::Ref;

namespace {

const Utilities::Creatable<CCButtonDlg> kCreatable{"CCButtonDlg"};

constexpr float kRowHeight = 80;
constexpr float kMargins = 20;
constexpr float kTipOverlap = 6;
constexpr float kCaptionSize = 24;
constexpr engine::Color3 kPressedTint{166, 166, 166};

Ref<engine::Node> buttonImage(const std::string& caption, bool usable) {
    const auto image = Graphics::Sprite::createWithSpriteFrameName("ui/ui_3/081");
    if (!image)
        return nullptr;
    image->setPosition(image->getContentSize().center());
    image->addChild(outlinedLabel(caption, kCaptionSize))->setPosition(image->getContentSize().center());
    image->setGray(!usable);
    return image;
}

}  // namespace

void CCButtonDlg::describe(Core::LayoutBindings& layout) {
    layout.member("icoTip", _tip);
    layout.member("labelTitle", _title);
    CCDialog::describe(layout);
}

void CCButtonDlg::onEnter() {
    CCDialog::onEnter();
    if (!background())
        return;
    const auto& captions = parameters().get(PARAMETER_BUTTONDLG_BTNS);
    engine::Size panel = background()->getContentSize();
    // Three captions add 3 * 80 + 20 = 260 to the layout's own height.
    panel.height += kRowHeight * static_cast<float>(captions.size()) + kMargins;
    background()->setContentSize(panel);
    if (_tip)
        standBesidePoint();
    if (_title)
        showTitle();

    const auto menu = engine::make<engine::Menu>();
    menu->setTouchPriority(kButtonPriority);
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // The first top lies one row below the panel's edge, which leaves that row to the title. A
        // layout height of 100 with two captions gives a panel of 280 and tops at 200 and 120.
        const float top = panel.height - kRowHeight * static_cast<float>(i + 1);
        menu->addChild(makeButton(captions[i], i))->setPosition({panel.width / 2, top});
    }
    background()->addChild(menu);
}

void CCButtonDlg::standBesidePoint() {
    // The tip is measured in the panel's units, so the panel's scale is applied before the width
    // is added to the point.
    const float tipWidth = _tip->getContentSize().width * background()->getScaleX();
    background()->setAnchorPoint({0, 0.5f});
    background()->setPosition(parameters().get(PARAMETER_DIALOG_POS) + engine::Point{tipWidth, 0});
    _tip->setAnchorPoint({1, 0.5f});
    _tip->setPosition({kTipOverlap, background()->getContentSize().height / 2});
}

void CCButtonDlg::showTitle() {
    const engine::Size panel = background()->getContentSize();
    setText(_title, parameters().get(PARAMETER_TITLE));
    _title->setPosition({panel.width / 2, panel.height - kRowHeight / 2});
    Utilities::ScaleLabel(_title, panel.width - kMargins);
}

Ref<engine::MenuItem> CCButtonDlg::makeButton(const std::string& caption, std::size_t index) {
    const bool usable = isUsable(index);
    const Ref<Node> pressed = buttonImage(caption, usable);
    // An unusable button keeps a plain grey pressed image, so a press on it shows no reaction.
    if (pressed && usable) {
        pressed->setScale(kPressedScale);
        pressed->setColor(kPressedTint);
    }
    auto button = engine::MenuItem::create(buttonImage(caption, usable), pressed, nullptr,
                                           std::bind_front(&CCButtonDlg::OnBtnClick, this));
    button->setAnchorPoint({0.5f, 1});
    button->setTag(static_cast<int>(index));
    return button;
}

bool CCButtonDlg::isUsable(std::size_t index) const {
    const auto& usable = parameters().get(PARAMETER_BUTTONDLG_BTN_CANUSE);
    // An index past the end of the list counts as usable, so the opener may pass a short or empty
    // list. With {false} and three captions only the first button is blocked.
    return index >= usable.size() || usable[index];
}

void CCButtonDlg::OnBtnClick(engine::MenuItem* sender) {
    if (isUsable(static_cast<std::size_t>(sender->getTag())))
        closeWithAnswer(true, sender);
}

}  // namespace kro::Game::UI
