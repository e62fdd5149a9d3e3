#include "KroFramework/Utilities/ClassRegistry.h"
#include "Model/GameModel.h"
#include "Scene/Game/UI/Dialogs/Rank/CCRankDlg.h"

namespace kro::Game::UI {

namespace {

const Utilities::Creatable<CCMatchDlg> kCreatable{"CCMatchDlg"};

/// The league level badges 0 to 3.
constexpr int kFirstLevelBadge = 910;
constexpr int kLevelBadges = 4;

}  // namespace

void CCMatchDlg::describe(Core::LayoutBindings& layout) {
    layout.button("OnBtnTab", [this] { RankRows::switchTab(*this, _dialogType); });
    CCPlayerRankDlg::describe(layout);
}

void CCMatchDlg::drawTableItem() {
    const auto* leagues = RankRows::showLeague(background(), _dialogType, _players);
    if (!leagues)
        return;
    // The badge is always that of the second league, whichever is shown.
    const int level = leagues->Get(1).level();
    if (level >= 0 && level < kLevelBadges)
        if (engine::Node* badge = RankRows::headerChild(background(), kFirstLevelBadge + level))
            badge->setVisible(true);
}

}  // namespace kro::Game::UI
