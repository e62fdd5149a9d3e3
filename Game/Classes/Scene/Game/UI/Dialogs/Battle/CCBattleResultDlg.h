#pragma once

#include "Scene/Game/UI/Dialogs/CCDialog.h"

namespace kro::Game::UI {

/// The end of a battle or a replay: victory or defeat, the stars, the loot and trophies counted up, the troops used and
/// the awards. Every way out of it leads home.
class CCBattleResultDlg : public CCDialog {
public:
    CCBattleResultDlg() : CCDialog({.closesOnOutsideTouch = true}) {}

    void onEnter() override;
    void closeDialog(engine::Object* sender, const Core::Parameters& result) override;
    using CCDialog::closeDialog;
    virtual void shareResult(engine::Object* sender, const Core::Parameters& result);

    void OnShareCompleted(int result);

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void DrawCharacter();
    void drawWinReward();

    engine::Node* _light = nullptr;
    engine::Node* _middleStar = nullptr;
    engine::Node* _leftStar = nullptr;
    engine::Node* _rightStar = nullptr;
    engine::Node* _destructionLabel = nullptr;
    engine::Node* _title = nullptr;
    engine::Node* _goldLabel = nullptr;
    engine::Node* _goldIcon = nullptr;
    engine::Node* _elixirLabel = nullptr;
    engine::Node* _elixirIcon = nullptr;
    engine::Node* _trophyLabel = nullptr;
    engine::Node* _awardNode = nullptr;
    engine::MenuItem* _shareButton = nullptr;
    bool _leaving = false;
};

}  // namespace kro::Game::UI
