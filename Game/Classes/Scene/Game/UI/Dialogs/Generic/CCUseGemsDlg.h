#pragma once

#include "Scene/Game/UI/Dialogs/CCDialog.h"

namespace kro::Game::UI {

/// What the gems are for, as `PARAMETER_USEGEMS_TYPE`. With any but the first three the dialog only checks that the
/// player has them, and the opener acts.
enum GemUse : int { kGemsFinishNow = 0, kGemsBuyGold = 1, kGemsBuyElixir = 2, kGemsAskOnly = 4, kGemsCheckUnseen = 8 };

/// Asks to spend gems. It confirms only when the player has them and the model has agreed.
class CCUseGemsDlg : public CCDialog {
public:
    CCUseGemsDlg() : CCDialog({.touchPriority = kGenericDialogPriority, .animates = true}) {}

    void onEnter() override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void OnBtnFinishNow();
    bool spend() const;
    void reportShortage() const;

    engine::Node* _title = nullptr;
    engine::Node* _hint = nullptr;
    engine::MenuItem* _button = nullptr;
    int _price = 0;
    bool _handled = false;
};

}  // namespace kro::Game::UI
