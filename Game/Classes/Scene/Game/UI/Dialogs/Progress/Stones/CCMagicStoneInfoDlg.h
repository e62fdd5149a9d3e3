#pragma once

#include "Scene/Game/UI/Dialogs/CCDialog.h"

namespace kro::Game::UI {

/// What each colour of stone adds at each level, from the configuration alone.
class CCMagicStoneInfoDlg : public CCDialog {
public:
    CCMagicStoneInfoDlg() : CCDialog({.animates = true}) {}

    void onEnter() override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void drawDlg();
    void OnBtnBack();

    engine::NineSliceSprite* _redBG = nullptr;
    engine::NineSliceSprite* _purpleBG = nullptr;
    engine::NineSliceSprite* _blueBG = nullptr;
};

}  // namespace kro::Game::UI
