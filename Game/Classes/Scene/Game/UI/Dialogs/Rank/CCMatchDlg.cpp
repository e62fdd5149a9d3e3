/*
 * Draws the player league whose index is the dialog's own type, inside the frame of the base
 * player list, and adds the tab that swaps leagues.
 */
#include "KroFramework/Utilities/ClassRegistry.h"
#include "Model/GameModel.h"
#include "Scene/Game/UI/Dialogs/Rank/CCRankDlg.h"

namespace kro::Game::UI {

namespace {

const Utilities::Creatable<CCMatchDlg> kCreatable{"CCMatchDlg"};

}  // namespace

void CCMatchDlg::describe(Core::LayoutBindings& layout) {
    layout.button("OnBtnTab", [this] { RankRows::switchTab(*this, _dialogType); });
    CCPlayerRankDlg::describe(layout);
}

void CCMatchDlg::drawTableItem() {
    RankRows::showLeague(background(), _dialogType, _players);
}

}  // namespace kro::Game::UI
