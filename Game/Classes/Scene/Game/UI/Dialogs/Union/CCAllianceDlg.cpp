/*
 * Shows one union's header and member table, and passes the player's choices to join, attack, kick
 * or quit to the data manager. Entry picks the union, from the opening parameters or else the
 * player's own, into _shown, fills the header, requests the members and removes the buttons the
 * player may not use. The member list comes later as a message, is kept in _members and drawn as
 * rows, and a tapped row is turned back into an index into _members. Join and attack requests
 * leave the page open until their result message arrives, while a confirmed kick or quit closes it
 * at once.
 */
#include "Scene/Game/UI/Dialogs/Union/CCAllianceDlg.h"

#include "Around/AppGlobal.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/Texts.h"
#include "Model/GameModel.h"
#include "Model/Net/DataLog.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Dialogs/Rank/RankRows.h"
#include "Scene/Game/UI/Dialogs/Union/UnionPages.h"

namespace kro::Game::UI {

using Model::Data::CDataManager;
using Model::Data::DataUnion;
using Model::Data::LOG;
using Model::Data::PARAMETER_RESULT_INT;
using UnionPages::ownUnion;
using Utilities::getStringByTID;

namespace {

const Utilities::Creatable<CCAllianceDlg> kCreatable{"CCAllianceDlg"};

// The join results that onJoinResult tells apart; it passes over other codes without a word to the
// player.
constexpr int kJoined = 0;
constexpr int kApplied = 55;
constexpr int kJoinRefused = 54;
constexpr int kRemove = -1;
constexpr int kAskOkAndCancel = 2;

CDataManager& data() {
    return *CDataManager::s_inst;
}

/// Asks with OK and Cancel, and runs `onOk` for OK.
void confirm(std::string_view title, std::string_view hint, std::function<void()> onOk) {
    // Without an AppGlobal instance no question appears and `onOk` never runs, so a caller must
    // not count on either outcome.
    if (AppGlobal::s_inst)
        AppGlobal::s_inst->MessageBox(
            getStringByTID(title), getStringByTID(hint),
            [onOk = std::move(onOk)](int answer) {
                if (answer == 1)
                    onOk();
            },
            kAskOkAndCancel);
}

}  // namespace

void CCAllianceDlg::describe(Core::LayoutBindings& layout) {
    layout.member("ItemsNode", _itemsNode);
    layout.member("UnionName", _unionName);
    layout.member("cupNum", _cupNum);
    layout.member("unionMember", _unionMember);
    layout.member("unionType", _unionType);
    layout.member("unionDescript", _unionDescript);
    layout.member("unionIcon", _unionIcon);
    layout.member("btnModify", _btnModify);
    layout.member("btnJoin", _btnJoin);
    layout.member("btnBack", _btnBack);
    layout.member("btnAttack", _btnAttack);
    layout.property("dlgtype", _dialogType);
    layout.button("OnBtnBack", &CCAllianceDlg::OnBtnBack);
    layout.button("OnBtnTab", &CCAllianceDlg::OnBtnTab);
    layout.button("OnBtnModify", &CCAllianceDlg::OnBtnModify);
    layout.button("OnBtnJoin", &CCAllianceDlg::OnBtnJoin);
    layout.button("OnBtnExit", &CCAllianceDlg::OnBtnExit);
    layout.button("OnBtnAttack", &CCAllianceDlg::OnBtnAttack);
    CCDialog::describe(layout);
}

void CCAllianceDlg::onEnter() {
    CCDialog::onEnter();
    // The table has to exist before the rows, because drawTableItem looks it up and gives up when
    // there is none.
    RankRows::drawSoon(background(), [this] {
        drawTableView();
        drawTableItem();
    });
    // The layout's dlgtype is handed on before it is cleared; with the two lines swapped,
    // followCountdown would get 0.
    RankRows::followCountdown(*this, background(), _dialogType);
    _dialogType = 0;
    // The handlers are in place before Union_Members is called below, so the answer cannot come
    // before there is something to receive it.
    registerMessageHandler(Model::Data::NOTIFY_UNION_MEMBERS_ARRIVED, &CCAllianceDlg::onMembers);
    registerMessageHandler(Model::Data::NOTIFY_UNION_JOIN_RESULT, &CCAllianceDlg::onJoinResult);
    registerMessageHandler(Model::Data::NOTIFY_UNION_ATTACK_RESULT, &CCAllianceDlg::onAttackResult);

    _shown = parameters().contains(PARAMETER_UNION_INFO) ? parameters().get<kro::UnionInfo>(PARAMETER_UNION_INFO)
                                                         : ownUnion().info;
    // INFO_UP is filled by position: the member limit comes before the member count. Both are
    // ints, so a swap would still compile and show the numbers the wrong way round.
    fillInfo({_shown.name(), _shown.trophys(), _shown.max_member(), _shown.member_cnt(), _shown.type(), _shown.desc(),
              _shown.flag()});
    data().Union_Members(_shown.id());
    // Only the presence of the parameter counts, not its content. OnBtnBack uses it to choose the
    // page to return to.
    _fromRanking = parameters().contains(PARAMETER_BUTTONDLG_BTNS);
    pruneButtons();
}

// Leaves the buttons that fit the player's standing. Without a union, join stays and attack goes;
// a leader keeps attack and loses join; a plain member loses both. Modify is for leaders alone.
// While visiting, modify and attack go whatever the rank.
void CCAllianceDlg::pruneButtons() {
    const DataUnion& mine = ownUnion();
    const bool leads = mine.memberType == DataUnion::kLeader;
    // A visitor sees the visited player's union, but must not act in its name.
    const bool visiting = UnionPages::isVisiting();
    if (!leads || visiting)
        UnionPages::removeNode(_btnModify);
    // The choice between the two is made only when the layout has both. A layout with just one
    // keeps it, apart from the visiting rule at the end.
    if (_btnJoin && _btnAttack) {
        if (mine.id.empty()) {
            UnionPages::removeNode(_btnAttack);
        } else if (leads) {
            UnionPages::removeNode(_btnJoin);
        } else {
            UnionPages::removeNode(_btnJoin);
            UnionPages::removeNode(_btnAttack);
        }
    }
    if (visiting)
        UnionPages::removeNode(_btnAttack);
}

void CCAllianceDlg::fillInfo(INFO_UP info) {
    setText(_unionName, info.name);
    setText(_cupNum, std::to_string(info.trophies));
    // Count first, then limit: 12 members of at most 50 read "12/50".
    setText(_unionMember, std::to_string(info.members) + "/" + std::to_string(info.maxMembers));
    // Any join type other than 0 is shown as agree-only.
    setText(_unionType, getStringByTID(info.joinType != 0 ? "TID_ALLIANCE_TYPE_AGREE_ONLY" : "TID_ALLIANCE_TYPE_OPEN"));
    setText(_unionDescript, info.description);
    UnionPages::showBadge(_unionIcon, info.flag);
    if (UnionPages::isVisiting())
        UnionPages::removeNode(_btnBack);
}

void CCAllianceDlg::drawTableView() {
    RankRows::makeTable(background(), _itemsNode, [this](engine::Node* row) { OnPopup(row); });
}

// Rebuilds all rows from _members. It is called both when the table is made and when a list
// arrives, so whichever of the two comes last draws the rows; before a list has come, the table is
// simply given no rows.
void CCAllianceDlg::drawTableItem() {
    CShopTableView* table = RankRows::tableOf(background());
    if (!table)
        return;
    const float width = table->getContentSize().width;
    std::vector<engine::Ref<engine::Node>> rows;
    for (int i = 0; i < _members.members_size(); ++i) {
        const kro::UnionMemberInfo& member = _members.members(i);
        const RankRows::Row row =
            RankRows::memberRow(width, i, member.user_id(), member.type(), member.user_name(), member.exp());
        RankRows::addSeparator(row, 1280);
        RankRows::addTrophies(row, 1424, member.trophy());
        rows.push_back(row.node);
    }
    RankRows::showRows(table, std::move(rows));
}

void CCAllianceDlg::OnPopup(engine::Node* sender) {
    const int index = RankRows::tappedRow(sender, _members.members_size());
    if (index < 0)
        return;
    // A copy, because the popup's callback runs later, when a new list may have replaced _members.
    const kro::UnionMemberInfo member = _members.members(index);
    if (member.user_id() == Model::GameModel::sharedInstance()->LocalUserID())
        return;
    const DataUnion& mine = ownUnion();
    // The order matters: the callback takes tag 0 for visit and tag 1 for kick, so a new button
    // belongs at the end.
    std::vector<std::string> buttons{getStringByTID("TID_VISIT_BUTTON")};
    // Kicking needs all three: the player leads, the page shows his own union, and he is not
    // looking at another player's village.
    if (mine.memberType == DataUnion::kLeader && _shown.id() == mine.id && !UnionPages::isVisiting())
        buttons.push_back(getStringByTID("TID_KICK_BUTTON"));
    openDialog(kButtonDialog,
               {{PARAMETER_TITLE, member.user_name()},
                {PARAMETER_DIALOG_POS, RankRows::popupPoint(sender)},
                {PARAMETER_BUTTONDLG_BTNS, std::move(buttons)}},
               [self = engine::Ref<CCAllianceDlg>(this), member](int tag, const Core::Parameters& result) {
                   if (!isConfirmed(result))
                       return;
                   if (tag == 0) {
                       RankRows::visit(member.user_id());
                       self->closeDialog(nullptr);
                   } else if (tag == 1) {
                       // A kick is asked about a second time. The user id is the one from the
                       // tapped row, while the union id is read only once the player has agreed.
                       confirm("TID_ADDED_0925_11", "TID_ADDED_0925_12", [self, userId = member.user_id()] {
                           data().Union_ChangeMember(ownUnion().id, userId, kRemove);
                           self->closeDialog(nullptr);
                       });
                   }
               });
}

void CCAllianceDlg::OnBtnTab() {
    openDialog(UnionPages::searchPage());
    closeDialog(nullptr);
}

void CCAllianceDlg::OnBtnBack() {
    playClick();
    if (!currentUI())
        return;
    // Goes back to the ranking if the page was opened from there, else to the search page.
    openDialog(_fromRanking ? kRankDialog : UnionPages::searchPage());
    closeDialog(nullptr);
}

void CCAllianceDlg::OnBtnModify() {
    LOG("Edit");
    playClick();
    if (!currentUI())
        return;
    openDialog(kModifyAllianceDialog);
    closeDialog(nullptr);
}

void CCAllianceDlg::OnBtnJoin() {
    LOG("join");
    // Only sends the request; onJoinResult decides later whether the page closes.
    data().Union_Join(_shown.id());
}

void CCAllianceDlg::OnBtnAttack() {
    // The player's own union comes first, the attacked one second.
    data().Union_Attack(ownUnion().id, _shown.id());
}

void CCAllianceDlg::OnBtnExit() {
    LOG("exit");
    // A visitor would leave the visited player's union.
    if (UnionPages::isVisiting())
        return;
    // The id is captured when the question is put, so the answer applies to the union that was on
    // the page then.
    confirm("TID_ADDED_0925_14", "TID_ADDED_0925_15", [self = engine::Ref<CCAllianceDlg>(this), unionId = _shown.id()] {
        data().Union_Quit(unionId);
        self->closeDialog(nullptr);
    });
}

void CCAllianceDlg::onMembers(const Core::Message& message) {
    // A failed request keeps the old list and its rows.
    if (message.get(PARAMETER_RESULT_INT) != 0)
        return;
    _members = message.get<kro::ResUnionMembers>(Model::Data::PARAMETER_UNION_RESMEMBERS);
    drawTableItem();
}

void CCAllianceDlg::onJoinResult(const Core::Message& message) {
    switch (message.get(PARAMETER_RESULT_INT)) {
        // Both joining at once and having applied to join end the visit to this page; a refusal
        // leaves it open.
        case kJoined:
            prompt(getStringByTID("TID_ADDED_0925_9"), engine::kGreen);
            closeDialog(nullptr);
            break;
        case kApplied:
            prompt(getStringByTID("TID_ADDED_0925_8"), engine::kGreen);
            closeDialog(nullptr);
            break;
        case kJoinRefused: promptRefusal("TID_ADDED_0925_7"); break;
        default: break;
    }
}

void CCAllianceDlg::onAttackResult(const Core::Message& message) {
    // The text comes ready-made in the message; the result only picks its colour, and the page
    // closes either way.
    const bool started = message.get(PARAMETER_RESULT_INT) == 0;
    prompt(message.get(Model::Data::PARAMETER_MESSAGE_DETAIL), started ? engine::kYellow : engine::kRed);
    closeDialog(nullptr);
}

}  // namespace kro::Game::UI
