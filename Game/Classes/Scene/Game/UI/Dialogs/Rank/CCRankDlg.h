#pragma once

#include "Scene/Game/UI/Dialogs/CCDialog.h"
#include "Scene/Game/UI/Dialogs/Rank/RankRows.h"

namespace kro::Game::UI {

/// The union league: its header and the unions, each leading to its page. Its tab leads to the player league.
class CCRankDlg : public CCDialog {
public:
    void onEnter() override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void drawTableView();
    void drawTableItem();
    void OnPopup(engine::Node* sender);
    void OnBtnTab();

    int _dialogType = 0;
    engine::Node* _itemsNode = nullptr;
    /// The unions as drawn, for the taps.
    std::vector<kro::UnionInfo> _drawn;
};

/// A list of players, drawn 0.1 s after entering, whose rows offer visits.
class CCPlayerRankDlg : public CCDialog {
public:
    void onEnter() override;

protected:
    void describe(Core::LayoutBindings& layout) override;
    virtual void drawTableItem() = 0;

    int _dialogType = 0;
    engine::Node* _itemsNode = nullptr;
    RankRows::PlayerList _players;
};

/// One player league of the two: its header with the level badge, and its players. Its tab leads to the union league.
class CCMatchDlg : public CCPlayerRankDlg {
protected:
    void describe(Core::LayoutBindings& layout) override;
    void drawTableItem() override;
};

/// The global player ranking.
class CCRankListDlg : public CCPlayerRankDlg {
protected:
    void drawTableItem() override;
};

}  // namespace kro::Game::UI
