#pragma once

#include "Scene/Game/UI/Dialogs/CCDialog.h"
#include "Scene/Game/UI/control/CCScrollView.h"

namespace kro::Game::UI {

class CCLocalMap;

/// The way to a battle: a search for an opponent for the attack cost, or a mission of the campaign on its map.
class CCBattleDlg : public CCDialog, private CCScrollViewDelegate {
public:
    void onEnter() override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void OnBtnSearch();
    void Search();

    engine::Node* _trophyLabel = nullptr;
    engine::Node* _costLabel = nullptr;
    engine::Node* _mapLayer = nullptr;
    engine::Ref<CCScrollView> _scrollView;
    engine::Node* _rewardBox = nullptr;
    engine::Node* _missionGold = nullptr;
    engine::Node* _missionElixir = nullptr;
    engine::Node* _starsLabel = nullptr;
    CCLocalMap* _map = nullptr;
};

}  // namespace kro::Game::UI
