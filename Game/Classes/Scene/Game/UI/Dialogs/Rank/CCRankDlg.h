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

/// One player league of the two: its header with the level badge, and its players, who can be visited.
class CCMatchDlg : public CCDialog {
public:
    void onEnter() override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void drawTableItem();

    int _dialogType = 0;
    engine::Node* _itemsNode = nullptr;
    RankRows::PlayerList _players;
};

/// The global player ranking, whose players can be visited.
class CCRankListDlg : public CCDialog {
public:
    void onEnter() override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void drawTableItem();

    int _dialogType = 0;
    engine::Node* _itemsNode = nullptr;
    RankRows::PlayerList _players;
};

}  // namespace kro::Game::UI
