/*
 * Fills in the title and hint, widens the panel to fit the hint, and then sets everything out by
 * shares of the final width. The flags decide whether OK stands alone in the middle or beside
 * Cancel, and OK closes the dialog with a yes.
 */
#include "Scene/Game/UI/Dialogs/Generic/CCConfirmDlg.h"

#include <algorithm>

#include "KroFramework/Utilities/ClassRegistry.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"

namespace kro::Game::UI {

namespace {

const Utilities::Creatable<CCConfirmDlg> kCreatable{"CCConfirmDlg"};

constexpr float kHintMargins = 60;
constexpr float kLeft = 0.27f;
constexpr float kMiddle = 0.5f;
constexpr float kRight = 0.73f;

}  // namespace

void CCConfirmDlg::describe(Core::LayoutBindings& layout) {
    layout.member("labelTitle", _title);
    layout.member("labelHint", _hint);
    layout.member("btnOK", _ok);
    layout.member("btnCancel", _cancel);
    layout.button("OnBtnOK", &CCConfirmDlg::OnBtnOK);
    CCDialog::describe(layout);
}

void CCConfirmDlg::onEnter() {
    CCDialog::onEnter();
    setText(_title, parameters().get(PARAMETER_TITLE));
    setText(_hint, parameters().get(PARAMETER_HINTTXT));

    // Without the parameter the dialog shows OK alone; a given value without that bit shows both
    // buttons.
    const int flags =
        parameters().contains(PARAMETER_USEGEMS_TYPE) ? parameters().get(PARAMETER_USEGEMS_TYPE) : kConfirmOkOnly;
    const bool okOnly = flags & kConfirmOkOnly;
    // The panel is widened once, here, and only after the hint has its text, since that text is
    // measured. A hint 500 wide in a narrower panel gives 560, with Cancel at 151.2 and OK at
    // 408.8.
    const auto placeAt = [width = widenForHint()](Node* node, float share) {
        if (node)
            node->setPositionX(width * share);
    };
    placeAt(_title, kMiddle);
    placeAt(_hint, kMiddle);
    placeAt(_cancel, kLeft);
    placeAt(_ok, okOnly ? kMiddle : kRight);
    if (_cancel && okOnly)
        _cancel->setVisible(false);
    if (flags & kConfirmStrictlyModal)
        style().closesOnOutsideTouch = false;
}

float CCConfirmDlg::widenForHint() {
    if (!background())
        return 0;
    engine::Size panel = background()->getContentSize();
    if (_hint)
        panel.width = std::max(panel.width, _hint->getContentSize().width + kHintMargins);
    background()->setContentSize(panel);
    return panel.width;
}

void CCConfirmDlg::OnBtnOK() {
    playClick();
    closeWithAnswer(true);
}

}  // namespace kro::Game::UI
