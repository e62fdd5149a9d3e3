#pragma once

#include "Scene/Game/UI/Dialogs/CCDialog.h"

namespace kro::Game::UI {

/// A title and a hint with OK, and with Cancel too when the `ConfirmFlags` say so.
class CCConfirmDlg : public CCDialog {
public:
    CCConfirmDlg() : CCDialog({.touchPriority = kGenericDialogPriority, .animates = true}) {}

    void onEnter() override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    /// Gives the panel's width.
    float widenForHint();
    void OnBtnOK();

    engine::Node* _title = nullptr;
    engine::Node* _hint = nullptr;
    engine::MenuItem* _ok = nullptr;
    engine::MenuItem* _cancel = nullptr;
};

}  // namespace kro::Game::UI
