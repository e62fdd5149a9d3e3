/*
 * Ties the layout's shop button to a handler that opens the treasure page and closes this dialog.
 */
#include "Scene/Game/UI/Dialogs/Generic/CCBuyGemsDlg.h"

#include "KroFramework/Utilities/ClassRegistry.h"
#include "Scene/Game/UI/Common/Screen.h"

namespace kro::Game::UI {

namespace {

const Utilities::Creatable<CCBuyGemsDlg> kCreatable{"CCBuyGemsDlg"};

}  // namespace

void CCBuyGemsDlg::describe(Core::LayoutBindings& layout) {
    layout.button("OnBtnShop", &CCBuyGemsDlg::OnBtnShop);
    CCDialog::describe(layout);
}

void CCBuyGemsDlg::OnBtnShop() {
    // A second press during the closing would open the shop again.
    if (isClosing())
        return;
    playClick();
    openDialog("ui/dialog/shopdlg_treasure.json", {{PARAMETER_SHOPSTATE, 1}});
    closeDialog(nullptr);
}

}  // namespace kro::Game::UI
