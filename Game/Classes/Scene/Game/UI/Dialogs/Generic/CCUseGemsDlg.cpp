/*
 * Settles the price on entry and, on a press, compares it with the player's gems before asking the
 * model to spend. The answer to the opener is yes only if the gems suffice and spend() agrees. One
 * use skips the question: the dialog hides itself and runs the button's handler at once.
 */
#include "Scene/Game/UI/Dialogs/Generic/CCUseGemsDlg.h"

#include "KroFramework/Utilities/ClassRegistry.h"
#include "Model/GameModel.h"
#include "Model/Snapshots/PlayerData.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UIBridge/GuideState.h"

namespace kro::Game::UI {

using Model::GameModel;

namespace {

const Utilities::Creatable<CCUseGemsDlg> kCreatable{"CCUseGemsDlg"};

constexpr int kPriceTag = 110;

}  // namespace

void CCUseGemsDlg::describe(Core::LayoutBindings& layout) {
    layout.member("labelTitle", _title);
    layout.member("labelHint", _hint);
    layout.member("btnUseGems", _button);
    layout.button("OnBtnFinishNow", &CCUseGemsDlg::OnBtnFinishNow);
    CCDialog::describe(layout);
}

void CCUseGemsDlg::onEnter() {
    CCDialog::onEnter();
    _handled = false;
    _price = parameters().get(PARAMETER_USEGEMS_GEMS);
    // A price of 0 is replaced by what the model asks for finishing the object now.
    if (_price == 0)
        _price = GameModel::sharedInstance()->localUser()->finishNowTimeToPrice(parameters().get(PARAMETER_OBJECTID));

    // The texts are left unset here because nobody sees them; the opener still gets its answer
    // through the same path as a press.
    if (parameters().get(PARAMETER_USEGEMS_TYPE) == kGemsCheckUnseen) {
        setVisible(false);
        OnBtnFinishNow();
        return;
    }
    setText(_title, parameters().get(PARAMETER_TITLE));
    setText(_hint, parameters().get(PARAMETER_HINTTXT));
    setButtonText(_button, kPriceTag, std::to_string(_price));
    if (_button && _button->getSelectedImage())
        _button->getSelectedImage()->setScale(kPressedScale);
}

void CCUseGemsDlg::OnBtnFinishNow() {
    // A dialog that is already on its way out has told its opener no, so it must not spend.
    if (std::exchange(_handled, true) || isClosing())
        return;
    playClick();
    // The guide goes on even when the gems are short.
    GuideState::advance();

    const bool affordable = GameModel::sharedInstance()->localUser()->resources()->gems() >= _price;
    if (!affordable)
        reportShortage();
    // When the gems are short, spend() is not called, so the model receives no request.
    closeWithAnswer(affordable && spend());
}

bool CCUseGemsDlg::spend() const {
    GameModel& model = *GameModel::sharedInstance();
    switch (parameters().get(PARAMETER_USEGEMS_TYPE)) {
        case kGemsFinishNow: return model.FinishNow(parameters().get(PARAMETER_OBJECTID));
        case kGemsBuyGold: return model.ExchangeGold(parameters().get(PARAMETER_USEGEMS_RES));
        case kGemsBuyElixir: return model.ExchangeElixir(parameters().get(PARAMETER_USEGEMS_RES));
        default: return true;
    }
}

void CCUseGemsDlg::reportShortage() const {
    // A missing parameter counts as a yes to the shop. Only a value of 0 or less, given by the
    // opener, replaces the gems dialog with a short refusal.
    if (!parameters().contains(PARAMETER_USEGEMS_SHOP) || parameters().get(PARAMETER_USEGEMS_SHOP) > 0)
        openDialog(kBuyGemsDialog);
    else
        promptRefusal("TID_POPUP_NOT_ENOUGH_DIAMONDS_TITLE");
}

}  // namespace kro::Game::UI
