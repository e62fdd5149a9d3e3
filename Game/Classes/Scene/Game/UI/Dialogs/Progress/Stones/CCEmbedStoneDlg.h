#pragma once

#include <string>

#include "Scene/Game/UI/Dialogs/CCDialog.h"

namespace kro::Game::UI {

/// Puts a spare stone into the selected building, replaces its stone or takes it out, and keeps the home screen's
/// embed button showing the stone that the building holds.
class CCEmbedStoneDlg : public CCDialog {
public:
    CCEmbedStoneDlg() : CCDialog({.dims = false, .animates = true}) {}

    void onEnter() override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void drawDlg();
    void OnBtnItem(engine::MenuItem* item);
    /// True when the building holds no stone any more.
    bool UnloadStone();
    bool checkEmbed(const std::string& colour, int level) const;
    engine::MenuItem* findStoneBtn(const std::string& colour, int level) const;
    /// The cell of the stone that the embed button shows; null, after drawing the grid afresh, when it has none.
    engine::MenuItem* findStoneBtn();
    void IncStoneBtnCnt(engine::MenuItem* item, int delta);

    engine::Node* _itemsNode = nullptr;
    engine::Ref<engine::MenuItem> _hudButton;
    int _objectId = 0;
};

}  // namespace kro::Game::UI
