#pragma once

#include <string>

#include "Scene/Game/UI/Dialogs/CCDialog.h"
#include "Scene/Game/UI/control/CEditBoxX.h"

/// The two dialogs that take a typed code: a gift code from the mailbox, and the uid of the player who invited one.
namespace kro::Game::UI {

class CCCodeDlg : public CCDialog {
protected:
    void describe(Core::LayoutBindings& layout) override;
    /// Puts the text box where the layout's field is.
    void makeTextBox(std::string_view placeholderTid);
    /// Empty without a text box.
    std::string typedCode() const;

    engine::Ref<CEditBoxX> _editBox;

private:
    engine::NineSliceSprite* _textfieldBG = nullptr;
};

class CCGiftCodeDlg : public CCCodeDlg {
public:
    void onEnter() override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void OnBtnOK();

    std::string _promotion;
};

class CCInviteCodeDlg : public CCCodeDlg {
public:
    void onEnter() override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void OnMsg();
    void OnBtnOK();
    void onRefCodeResult(const Core::Message& message);
};

}  // namespace kro::Game::UI
