/*
 * Gives the player lists their common frame, and the global ranking as one of them. The frame
 * follows the countdown from the start, while the table is made after a short delay and the
 * subclass then fills it.
 */
#include "KroFramework/Utilities/ClassRegistry.h"
#include "Model/GameModel.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/Rank/CCRankDlg.h"

namespace kro::Game::UI {

namespace {

const Utilities::Creatable<CCRankListDlg> kCreatable{"CCRankListDlg"};

constexpr int kNameTag = 301;
constexpr int kStandingTag = 500;

void setHeaderText(engine::Node* background, int tag, const std::string& text) {
    setText(RankRows::headerChild(background, tag), text);
}

}  // namespace

void CCPlayerRankDlg::describe(Core::LayoutBindings& layout) {
    layout.member("ItemsNode", _itemsNode);
    layout.property("dlgtype", _dialogType);
    CCDialog::describe(layout);
}

void CCPlayerRankDlg::onEnter() {
    CCDialog::onEnter();
    RankRows::drawSoon(background(), [this] {
        // The table must stand before the subclass draws, as the list looks it up in the
        // background. Taps are answered from the copies that the last drawing left in the list.
        RankRows::makeTable(background(), _itemsNode, [this](engine::Node* row) { _players.tap(*this, row); });
        drawTableItem();
    });
    RankRows::followCountdown(*this, background(), _dialogType);
}

void CCRankListDlg::drawTableItem() {
    const kro::GlobalRankInfo& ranking = Model::Data::CDataManager::s_inst->globalRankInfo().info();
    setHeaderText(background(), kStandingTag, ranking.my_rank_desc());
    setHeaderText(background(), kNameTag, ranking.name());
    _players.draw(background(), ranking.ranks());
}

}  // namespace kro::Game::UI
