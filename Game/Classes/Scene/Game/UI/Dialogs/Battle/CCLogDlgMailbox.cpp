// The mailbox page of the log dialog.

#include "Engine/Base/Log.h"
#include "Engine/Platform/KeyValueStore.h"
#include "KroFramework/Layout/NodeLoader.h"
#include "Model/GameModel.h"
#include "Scene/Game/UI/Battle/BattleParts.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/Battle/CCLogDlg.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/control/CShopTableView.h"

namespace kro::Game::UI {

using engine::Node;

namespace {

constexpr int kListTag = 1000;
constexpr int kTextTag = 200;
// Four rows or fewer lock the list in place; from the fifth on it keeps the dragging it came with.
constexpr std::size_t kFewestToDrag = 5;

enum MailType : int { kAwardsMail = 2, kGiftCodeMail = 3, kJoinRequestMail = 4 };

// A type outside the enum, such as 1, gets the default layout, so an unknown kind of mail is still
// listed with its text.
const char* rowLayoutOf(int type) {
    switch (type) {
        case kAwardsMail:
        case kGiftCodeMail: return kMailboxItemButton;
        case kJoinRequestMail: return kMailboxItemButtons;
        default: return kMailboxItem;
    }
}

Model::GameModel& model() {
    return *Model::GameModel::sharedInstance();
}

/// A row button sits in a menu right under the row's root.
Node* rowOf(engine::Object* sender) {
    const auto* button = dynamic_cast<Node*>(sender);
    return button && button->getParent() ? button->getParent()->getParent() : nullptr;
}

}  // namespace

void CCLogDlg::drawMailBox() {
    // The count comes before the loop below raises the stored time. It covers the mails newer than
    // the newest one shown, so after the loop there would be none left to count.
    ShowNumber(_badge, numOfInBox());
    auto* list = background() ? background()->getChildByTag<CShopTableView>(kListTag) : nullptr;
    if (!list)
        return;
    auto& store = engine::KeyValueStore::shared();
    int seen = store.getInt(UD_KEY_MAILBOX_TIMESTAMP);
    const std::vector<kro::InboxItem> mails = model().inbox();
    for (const kro::InboxItem& mail : mails) {
        // The stored time only rises: with 6 stored and mails of 5, 9 and 7, just the 9 is
        // written. This happens before the row is loaded, so a mail whose layout fails to load
        // counts as seen too.
        if (mail.msg_time() > seen) {
            seen = mail.msg_time();
            store.setInt(UD_KEY_MAILBOX_TIMESTAMP, seen);
        }
        engine::log::info(mail.msg_time(), " : ", mail.msg_content());
        const auto row = Core::NodeLoader(Core::ownedBy(this)).loadNodeFromConfiguration(rowLayoutOf(mail.msg_type()));
        if (!row)
            continue;
        setText(row->getChildByTag(kTextTag), mail.msg_content());
        // The button handlers receive only the sender, so the row carries what they need: the
        // mail's attribute as text and its type. For a gift code mail that text is the code, for a
        // join request it is the applicant.
        row->setUserObject(engine::make<TextObject>(mail.msg_attr()));
        row->setUserData(mail.msg_type());
        list->GetTableItem().push_back(row);
    }
    list->Refresh();
    if (list->GetTableItem().size() < kFewestToDrag)
        list->setMoveable(false);
}

// An answered mail closes the mailbox, and its row stays on screen while it goes: a second tap there would send the
// answer again.
void CCLogDlg::OnBtnClaim(engine::Object* sender) {
    if (isClosing())
        return;
    playClick();
    const Node* row = rowOf(sender);
    if (!row)
        return;
    // A gift code is only handed on to its own dialog, and the empty callback means that nothing
    // here waits for the outcome.
    if (row->getUserData() == kGiftCodeMail) {
        openDialog(kGiftCodeDialog, {{PARAMETER_PROMO_ID, textOf(row)}}, [](int, const Core::Parameters&) {});
        closeDialog(nullptr);
    } else if (row->getUserData() == kAwardsMail && row->getUserObject()) {
        // On failure the mailbox stays open with its row, so the player can tap again.
        if (!model().ReceiveAwards(textOf(row)))
            return;
        promptNews("TID_ADDED_0925_30");
        closeDialog(nullptr);
    }
}

void CCLogDlg::OnBtnAgree(engine::Object* sender) {
    answerJoinRequest(sender, true);
}

void CCLogDlg::OnBtnRefuse(engine::Object* sender) {
    answerJoinRequest(sender, false);
}

void CCLogDlg::answerJoinRequest(engine::Object* sender, bool approve) {
    const Node* row = rowOf(sender);
    if (!row || isClosing())
        return;
    const std::string applicant = textOf(row);
    // Nothing was sent (the player has no union, or no connection): the request stays to be answered later.
    if (!model().Union_ApproveJoinRequest(applicant, approve))
        return;
    promptNews(approve ? "TID_ADDED_0925_31" : "TID_ADDED_0925_32");
    auto& inbox = model().inbox();
    const int type = row->getUserData();
    // Both attribute and type must match, because a mail of another kind could carry the same
    // text. Just the first match is erased; when there is none, the inbox stays as it is and the
    // dialog still closes.
    if (const auto mail = std::ranges::find_if(
            inbox, [&](const kro::InboxItem& each) { return each.msg_attr() == applicant && each.msg_type() == type; });
        mail != inbox.end())
        inbox.erase(mail);
    closeDialog(nullptr);
}

}  // namespace kro::Game::UI
