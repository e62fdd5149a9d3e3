/*
 * Searches for unions and leads to the page of the one tapped. Entry makes the table, then sends a
 * first search of its own; each successful answer arrives as a message, is kept in _found and
 * drawn as rows. A tap is turned into an index into _found, opens the matching page and closes
 * this one.
 */
#include "Scene/Game/UI/Dialogs/Union/CCJoinDlg.h"

#include "KroFramework/Utilities/ClassRegistry.h"
#include "Model/GameModel.h"
#include "Model/Net/DataLog.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Dialogs/Rank/RankRows.h"
#include "Scene/Game/UI/Dialogs/Union/UnionPages.h"
#include "Scene/Game/UI/Dialogs/Union/UnionTextBox.h"

namespace kro::Game::UI {

using Model::Data::CDataManager;

namespace {

const Utilities::Creatable<CCJoinDlg> kCreatable{"CCJoinDlg"};

constexpr std::size_t kLongestSearch = 64;

}  // namespace

void CCJoinDlg::describe(Core::LayoutBindings& layout) {
    layout.member("ItemsNode", _itemsNode);
    layout.member("textNamefieldBG", _fieldBackground);
    layout.property("dlgtype", _dialogType);
    layout.button("OnBtnTab", &CCJoinDlg::OnBtnTab);
    layout.button("OnBtnSearch", &CCJoinDlg::OnBtnSearch);
    CCDialog::describe(layout);
}

void CCJoinDlg::onEnter() {
    CCDialog::onEnter();
    RankRows::drawSoon(background(), [this] {
        // The table is made before the search is sent, so the answer has somewhere to put its
        // rows.
        RankRows::makeTable(background(), _itemsNode, [this](engine::Node* row) { OnPopup(row); });
        CDataManager::s_inst->Union_Search("");
    });
    RankRows::followCountdown(*this, background(), _dialogType);
    registerMessageHandler(Model::Data::NOTIFY_UNION_SEARCH_RESULT, &CCJoinDlg::onSearchResult);
    _searchBox = unionTextBox(_fieldBackground, {0, 0.5f}, kLongestSearch);
}

void CCJoinDlg::onSearchResult(const Core::Message& message) {
    // A failed search keeps both the last result and its rows.
    if (message.get(Model::Data::PARAMETER_RESULT_INT) != 0)
        return;
    _found = message.get(Model::Data::PARAMETER_UNION_RESSEARCH);
    drawTableItem();
}

void CCJoinDlg::drawTableItem() {
    // A search that finds nothing leaves the rows of the last one that did.
    CShopTableView* table = RankRows::tableOf(background());
    if (_found.unions().empty() || !table)
        return;
    const std::string& own = UnionPages::ownUnion().id;
    std::vector<engine::Ref<engine::Node>> rows;
    for (int i = 0; i < _found.unions_size(); ++i) {
        const kro::UnionInfo& info = _found.unions(i);
        // The flag tells unionRow whether this is the player's own union.
        rows.push_back(RankRows::unionRow(table->getContentSize().width, i, info, info.id() == own, nullptr));
    }
    RankRows::showRows(table, std::move(rows));
}

void CCJoinDlg::OnPopup(engine::Node* sender) {
    const int index = RankRows::tappedRow(sender, _found.unions_size());
    if (index < 0)
        return;
    const kro::UnionInfo chosen = _found.unions(index);
    // The player's own union has its own page; another one is passed along as
    // PARAMETER_UNION_INFO, which the alliance page reads on entry.
    if (chosen.id() == UnionPages::ownUnion().id)
        openDialog(kMyAllianceDialog);
    else
        openDialog(kAllianceDialog, {{PARAMETER_UNION_INFO, chosen}});
    closeDialog(nullptr);
}

void CCJoinDlg::OnBtnSearch() {
    // An empty box sends nothing, so the list on screen stays.
    if (!_searchBox || _searchBox->getText().empty())
        return;
    const std::string word = _searchBox->getText();
    Model::Data::LOG("search:%s", word.c_str());
    CDataManager::s_inst->Union_Search(word);
}

void CCJoinDlg::OnBtnTab() {
    // With a layout type of 0 the other tab depends on the player: founding a union if he has
    // none, else the page of his own.
    if (_dialogType != 0)
        openDialog(kJoinDialog);
    else
        openDialog(UnionPages::ownUnion().id.empty() ? kCreateAllianceDialog : kMyAllianceDialog);
    closeDialog(nullptr);
}

}  // namespace kro::Game::UI
