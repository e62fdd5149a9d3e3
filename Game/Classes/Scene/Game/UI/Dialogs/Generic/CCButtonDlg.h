#pragma once

#include "Scene/Game/UI/Dialogs/CCDialog.h"

namespace kro::Game::UI {

/// A column of buttons beside a point. The callback's tag is the index of the one chosen.
class CCButtonDlg : public CCDialog {
public:
    CCButtonDlg() : CCDialog({.touchPriority = kGenericDialogPriority, .dims = false}) {}

    void onEnter() override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void standBesidePoint();
    void showTitle();
    engine::Ref<engine::MenuItem> makeButton(const std::string& caption, std::size_t index);
    bool isUsable(std::size_t index) const;
    void OnBtnClick(engine::MenuItem* sender);

    engine::Node* _tip = nullptr;
    engine::Node* _title = nullptr;
};

}  // namespace kro::Game::UI
