#pragma once

#include "Scene/Game/UI/Dialogs/CCDialog.h"

namespace kro::Game::UI {

/// Says that the gems are short, and leads to the shop's treasure page.
class CCBuyGemsDlg : public CCDialog {
public:
    CCBuyGemsDlg() : CCDialog({.touchPriority = kBuyGemsPriority, .animates = true}) {}

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void OnBtnShop();
};

}  // namespace kro::Game::UI
