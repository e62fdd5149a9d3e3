/*
 * Builds the union league page in two stages: entering registers the countdown at once, and 0.1 s
 * later the table takes the placeholder's place and is filled. Filling the table also keeps a copy
 * of each union drawn, and a tap finds its union among these by the row's index, so rows and
 * copies must stay in the same order. A tap on a row opens that union's page, or the player's own
 * alliance page for their own union, and then closes this dialog.
 */
#include "Scene/Game/UI/Dialogs/Rank/CCRankDlg.h"

#include "Around/AppGlobal.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/Texts.h"
#include "Model/GameModel.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"

namespace kro::Game::UI {

using Model::Data::CDataManager;

namespace {

const Utilities::Creatable<CCRankDlg> kCreatable{"CCRankDlg"};

constexpr int kStandingTag = 300;

}  // namespace

void CCRankDlg::describe(Core::LayoutBindings& layout) {
    layout.member("ItemsNode", _itemsNode);
    layout.property("dlgtype", _dialogType);
    layout.button("OnBtnTab", &CCRankDlg::OnBtnTab);
    CCDialog::describe(layout);
}

void CCRankDlg::onEnter() {
    CCDialog::onEnter();
    RankRows::drawSoon(background(), [this] {
        // The table has to come first, since the rows go to whatever table the background holds by
        // then.
        drawTableView();
        drawTableItem();
    });
    RankRows::followCountdown(*this, background(), _dialogType);
}

void CCRankDlg::drawTableView() {
    RankRows::makeTable(background(), _itemsNode, [this](engine::Node* row) { OnPopup(row); });
}

void CCRankDlg::drawTableItem() {
    const CDataManager& data = *CDataManager::s_inst;
    const kro::ResUnionRankInfo league = data.unionRankInfo();
    // A league without an id leaves the header and the table as they are and tells the player so.
    if (league.id().empty()) {
        promptRefusal("TID_ADDED_0925_34");
        return;
    }
    const std::string& ownUnion = data.unionData().id;
    // The rewards pointer leads into the local copy of the league, which outlives this call.
    RankRows::fillHeader(
        background(), {.myRank = ownUnion.empty() ? Utilities::getStringByTID("TID_ADDED_0925_35") : league.my_rank(),
                       .name = league.name(),
                       .desc = league.desc(),
                       .secondsLeft = league.left_times(),
                       .rewards = &league.top3_reward()});
    // The standing is worded for Chinese only.
    if (engine::Node* standing = RankRows::headerChild(background(), kStandingTag))
        standing->setVisible(AppGlobal::s_inst && AppGlobal::s_inst->getLanguage() == "CN");

    CShopTableView* table = RankRows::tableOf(background());
    if (!table)
        return;
    _drawn.clear();
    std::vector<engine::Ref<engine::Node>> rows;
    for (const kro::UnionRankInfo& entry : league.ranks()) {
        // The size before the copy is added is the row's index, so the first union gets 0 and
        // finds itself at 0 when tapped.
        const int index = static_cast<int>(_drawn.size());
        _drawn.push_back(entry.info());
        const int trend = entry.trend();
        rows.push_back(RankRows::unionRow(table->getContentSize().width, index, entry.info(),
                                          entry.info().id() == ownUnion, &trend));
    }
    RankRows::showRows(table, std::move(rows));
}

void CCRankDlg::OnPopup(engine::Node* sender) {
    const int index = RankRows::tappedRow(sender, static_cast<int>(_drawn.size()));
    if (index < 0)
        return;
    const kro::UnionInfo& chosen = _drawn[index];
    if (chosen.id() == CDataManager::s_inst->unionData().id) {
        openDialog(kMyAllianceDialog);
    } else {
        Core::Parameters parameters{{PARAMETER_UNION_INFO, chosen}};
        // The union page only looks whether this is there, to lead its Back button here.
        parameters.set(Name(PARAMETER_BUTTONDLG_BTNS), boost::any(true));
        openDialog(kAllianceDialog, std::move(parameters));
    }
    closeDialog(nullptr);
}

void CCRankDlg::OnBtnTab() {
    RankRows::switchTab(*this, _dialogType);
}

}  // namespace kro::Game::UI
