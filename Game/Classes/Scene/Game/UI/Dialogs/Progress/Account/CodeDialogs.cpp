/*
 * Takes a typed code in two dialogs that share one base, which swaps the layout's field for an
 * edit box and reads the text without blanks. The gift dialog gets its answer straight from the
 * model's return value, while the invitation dialog sends the code and waits for a message. Both
 * build the box in onEnter, after the base class has entered, and ignore an empty code.
 */
#include "Scene/Game/UI/Dialogs/Progress/Account/CodeDialogs.h"

#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/Texts.h"
#include "Model/GameModel.h"
#include "Model/ModelNames.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Dialogs/Progress/ProgressWidgets.h"

namespace kro::Game::UI {

namespace {

const Utilities::Creatable<CCGiftCodeDlg> kGiftCreatable{"CCGiftCodeDlg"};
const Utilities::Creatable<CCInviteCodeDlg> kInviteCreatable{"CCInviteCodeDlg"};

constexpr int kCodeBoxPriority = -227;
// The limit applies while typing, before typedCode takes blanks out, so blanks use up some of the
// 16.
constexpr std::size_t kLongestCode = 16;
constexpr float kFontSize = 36;
constexpr engine::Color3 kPlaceholderColor{177, 177, 177};
constexpr int kTextBoxZOrder = 100;

}  // namespace

void CCCodeDlg::describe(Core::LayoutBindings& layout) {
    layout.member("textfieldBG", _textfieldBG);
    CCDialog::describe(layout);
}

// Works once: the field pointer is cleared on the way, so a second call returns at once. Without
// the field or a background no box is made, and typedCode then gives an empty string.
void CCCodeDlg::makeTextBox(std::string_view placeholderTid) {
    if (!_textfieldBG || !background())
        return;
    // This reference keeps the sprite alive when it leaves its parent, as the edit box takes it
    // over for its own background. Position and size are read before that.
    const engine::Ref<engine::NineSliceSprite> field = _textfieldBG;
    const engine::Point position = field->getPosition();
    const engine::Size size = field->getContentSize();
    field->removeFromParent();
    _textfieldBG = nullptr;

    _editBox = CEditBoxX::create(size, field);
    _editBox->setAnchorPoint({0.5f, 0.5f});
    _editBox->setPosition(position);
    _editBox->setInputFlag(CEditBoxX::InputFlag::Plain);
    _editBox->setDefaultTouchPriority(kCodeBoxPriority);
    _editBox->setMaxLength(kLongestCode);
    _editBox->setFontColor(engine::kBlack);
    _editBox->setPlaceholderFontColor(kPlaceholderColor);
    _editBox->setPlaceHolder(Utilities::getStringByTID(placeholderTid));
    _editBox->setFontSize(kFontSize);
    _editBox->setPlaceholderFontSize(kFontSize);
    background()->addChild(_editBox, kTextBoxZOrder);
}

std::string CCCodeDlg::typedCode() const {
    return _editBox ? cleanedCode(_editBox->getText()) : std::string{};
}

// The gift code.

void CCGiftCodeDlg::describe(Core::LayoutBindings& layout) {
    layout.button("OnBtnOK", &CCGiftCodeDlg::OnBtnOK);
    CCCodeDlg::describe(layout);
}

void CCGiftCodeDlg::onEnter() {
    CCDialog::onEnter();
    // The promotion is optional and stays empty when the opener gave none.
    if (parameters().contains(PARAMETER_PROMO_ID))
        _promotion = parameters().get<std::string>(PARAMETER_PROMO_ID);
    makeTextBox("TID_ADDED_0925_25");
}

void CCGiftCodeDlg::OnBtnOK() {
    playClick();
    const std::string code = typedCode();
    if (code.empty())
        return;
    // The promotion goes in front of the typed code: promotion AB and code 123 are sent as AB123.
    // If the model refuses, the dialog stays open for another try.
    if (Model::GameModel::sharedInstance()->ReceiveGifts(_promotion + code))
        closeDialog(nullptr);
}

// The invitation.

void CCInviteCodeDlg::describe(Core::LayoutBindings& layout) {
    layout.button("OnBtnOK", &CCInviteCodeDlg::OnBtnOK);
    CCCodeDlg::describe(layout);
}

void CCInviteCodeDlg::onEnter() {
    CCDialog::onEnter();
    makeTextBox("TID_ADDED_0925_26");
    OnMsg();
}

void CCInviteCodeDlg::OnMsg() {
    registerMessageHandler(Model::Data::NOTIFY_REFCODE_RESULT, &CCInviteCodeDlg::onRefCodeResult);
}

// The tap only sends the code. The dialog stays open until onRefCodeResult hears the answer.
void CCInviteCodeDlg::OnBtnOK() {
    playClick();
    const std::string code = typedCode();
    if (!code.empty())
        Model::GameModel::sharedInstance()->EnterRefererCode(code);
}

// The model has kept the accepted code. A dialog that the player has already sent away leads nowhere, as it does once
// it is gone.
void CCInviteCodeDlg::onRefCodeResult(const Core::Message& message) {
    if (isClosing())
        return;
    // Any result but zero is a refusal, after which the player can correct the code in the same
    // box.
    if (message.get(Model::Data::PARAMETER_RESULT_INT) != 0) {
        promptRefusal("TID_ADDED_0925_27");
        return;
    }
    closeDialog(nullptr);
    openDialog(kNicknameDialog, {}, [](int, const Core::Parameters&) {});
}

}  // namespace kro::Game::UI
