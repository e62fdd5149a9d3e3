/*
 * Collects a union's name, description, badge and join type, and sends them to the data manager to
 * found a union or, if the player already has one, to change its description and join type.
 * onEnter settles which of the two applies in _modifying, builds the text boxes, marks the first
 * badge and then puts the union's present values over these defaults. Founding goes through
 * capacity and gold checks, and its result comes back to onCreateResult; a change is sent without
 * waiting for an answer, and the page goes back after a short delay. The join type has no field of
 * its own: the label's text holds it.
 */
#include "Scene/Game/UI/Dialogs/Union/CCCreateDlg.h"

#include <algorithm>

#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/StringTools.h"
#include "KroFramework/Utilities/Texts.h"
#include "Model/Config/GlobalsConfig.h"
#include "Model/GameModel.h"
#include "Model/Net/DataLog.h"
#include "Model/Snapshots/PlayerData.h"
#include "Scene/Game/UI/Common/Costs.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Dialogs/Generic/CCUseGemsDlg.h"
#include "Scene/Game/UI/Dialogs/Union/UnionPages.h"
#include "Scene/Game/UI/Dialogs/Union/UnionTextBox.h"

namespace kro::Game::UI {

using Model::ResourceType;
using Model::Data::CDataManager;
using Model::Data::LOG;
using Utilities::getStringByTID;

namespace {

const Utilities::Creatable<CCCreateDlg> kCreatable{"CCCreateDlg"};

constexpr float kBackAfterModify = 0.5f;
constexpr std::size_t kLongestName = 8;
constexpr std::size_t kLongestDescription = 96;
constexpr float kDescriptionFontSize = 25;
constexpr int kNameLabelTag = 110;
constexpr int kCreated = 0;
constexpr int kNameTaken = 52;
constexpr std::size_t kLongestFailure = 63;
constexpr const char* kAgreeOnly = "TID_ALLIANCE_TYPE_AGREE_ONLY";

// The position in this list is the badge number that is stored and sent, so "badgesButton1" is
// badge 0 and "badgesButton10" is badge 9. Reordering the names would change which badge a button
// stands for.
const char* const kBadgeNames[CCCreateDlg::kBadges] = {
    "badgesButton1", "badgesButton2", "badgesButton3", "badgesButton4", "badgesButton5",
    "badgesButton6", "badgesButton7", "badgesButton8", "badgesButton9", "badgesButton10",
};

// Gives an empty string for a null node as well as for one that holds no text.
std::string labelText(engine::Node* label) {
    const auto* text = dynamic_cast<engine::TextHolder*>(label);
    return text ? text->getString() : std::string();
}

}  // namespace

std::string cutToWholeCharacters(std::string text, std::size_t bytes) {
    constexpr unsigned char kContinuationMask = 0xC0;
    constexpr unsigned char kContinuation = 0x80;
    if (text.size() <= bytes)
        return text;
    std::size_t end = bytes;
    // Looks at the first byte to be cut off, not the last one kept: if that byte starts a
    // character, the cut is already clean. In UTF-8 a continuation byte has 10 as its top bits.
    // Cutting "aé" (61 C3 A9) to 2 bytes finds A9, steps back to C3, which starts the character,
    // and keeps just "a". The index is in range because the text is longer than `bytes` here.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & kContinuationMask) == kContinuation)
        --end;
    text.resize(end);
    return text;
}

std::string createFailureText(int code) {
    std::string text = getStringByTID("TID_ADDED_0925_19");
    // The number is put in by hand, so the localised text is never used as a format string. Only
    // the first "%d" is replaced, and a text without one stays as it is.
    if (const std::size_t at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(code));
    // Cut after the number is in, so its digits count towards the limit.
    return cutToWholeCharacters(std::move(text), kLongestFailure);
}

void CCCreateDlg::describe(Core::LayoutBindings& layout) {
    layout.member("ItemsNode", _itemsNode);
    layout.member("textNamefieldBG", _nameField);
    layout.member("textDiscribeFieldBG", _descriptionField);
    layout.member("joinLimit", _joinLimit);
    layout.member("btnModify", _btnModify);
    for (int i = 0; i < kBadges; ++i)
        layout.member(kBadgeNames[i], _badgeButtons[i]);
    layout.member("selectedBk", _selectedBk);
    layout.property("dlgtype", _dialogType);
    layout.button("OnBtnTab", &CCCreateDlg::OnBtnTab);
    layout.button("onBtnCreate", &CCCreateDlg::OnBtnCreate);
    layout.button("onBtnSwitch", &CCCreateDlg::OnBtnSwitch);
    layout.button("OnBtnBadges", &CCCreateDlg::OnBtnBadges);
    layout.button("OnBtnBack", &CCCreateDlg::OnBtnBack);
    layout.button("onBtnModify", &CCCreateDlg::onBtnModify);
    CCDialog::describe(layout);
}

void CCCreateDlg::onEnter() {
    CCDialog::onEnter();
    _modifying = !UnionPages::ownUnion().id.empty();
    RankRows::drawSoon(background(), [this] { drawLeague(); });
    RankRows::followCountdown(*this, background(), _dialogType);
    registerMessageHandler(Model::Data::NOTIFY_UNION_CREATE_RESULT, &CCCreateDlg::onCreateResult);

    // A box may turn out null, which is why the later uses in this class test for it again.
    if ((_nameBox = unionTextBox(_nameField, {0, 0.5f}, kLongestName)))
        _nameBox->setPlaceHolder(getStringByTID("TID_KRO_UNION_NAME_INPUT_HINT"));
    if ((_descriptionBox = unionTextBox(_descriptionField, {0, 1}, kLongestDescription))) {
        _descriptionBox->setDimensions(_descriptionBox->getContentSize());
        _descriptionBox->setFontSize(kDescriptionFontSize);
    }
    if (_selectedBk && _badgeButtons[0]) {
        _selectedBk->setPosition(_badgeButtons[0]->getPosition());
        _selectedBadge = 0;
    }
    // Comes after the boxes and the default badge: it writes into the description box, and its
    // badge must replace the first one.
    if (_modifying)
        showOwnUnion();
}

void CCCreateDlg::showOwnUnion() {
    const kro::UnionInfo& info = UnionPages::ownUnion().info;
    // The name goes to a label on the background, not into the name box; onBtnModify does not send
    // a name.
    if (background())
        setText(background()->getChildByTag(kNameLabelTag), info.name());
    // A flag outside 0 to 9 would index past the buttons, so it leaves the first badge marked.
    if (info.flag() >= 0 && info.flag() < kBadges) {
        _selectedBadge = info.flag();
        if (_selectedBk && _badgeButtons[_selectedBadge])
            _selectedBk->setPosition(_badgeButtons[_selectedBadge]->getPosition());
    }
    if (_descriptionBox)
        _descriptionBox->setText(info.desc());
    setText(_joinLimit, getStringByTID(info.type() == 1 ? kAgreeOnly : "TID_ADDED_0925_20"));
}

int CCCreateDlg::joinType() const {
    // Compares the label with the localised agree-only text; every other text counts as type 0.
    // Whatever writes to this label therefore also sets the join type that will be sent.
    return labelText(_joinLimit) == getStringByTID(kAgreeOnly) ? 1 : 0;
}

void CCCreateDlg::drawLeague() {
    // Taps go to _players, the same list that showLeague is given for this table.
    RankRows::makeTable(background(), _itemsNode, [this](engine::Node* row) { _players.tap(*this, row); });
    RankRows::showLeague(background(), _dialogType, _players);
}

void CCCreateDlg::OnBtnBadges(engine::Object* sender) {
    // The badge cannot be changed afterwards, and Union_SetInfo is not given one.
    if (_modifying)
        return;
    auto* button = dynamic_cast<engine::MenuItem*>(sender);
    if (!button) {
        LOG("Error pSender is null");
        return;
    }
    const auto found = std::find(_badgeButtons.begin(), _badgeButtons.end(), button);
    if (found == _badgeButtons.end())
        return;
    // The offset in the array is the badge number: the third button gives 2.
    _selectedBadge = static_cast<int>(found - _badgeButtons.begin());
    if (_selectedBk)
        _selectedBk->setPosition(button->getPosition());
}

void CCCreateDlg::OnBtnSwitch() {
    // Flips between the two types by rewriting the label, which joinType then reads back.
    setText(_joinLimit, getStringByTID(joinType() == 1 ? "TID_ALLIANCE_TYPE_OPEN" : kAgreeOnly));
}

void CCCreateDlg::OnBtnCreate() {
    LOG("Create Union");
    // Comes before the gold check, so a player who fails it is not offered gems.
    if (!checkCapacity(ResourceType::Gold, kPrice))
        return;
    const Model::PlayerData& player = *Model::GameModel::sharedInstance()->localUser();
    if (player.resources()->resources(ResourceType::Gold) < kPrice) {
        // The offer is for the whole price, however much gold there is.
        const std::string gold = getStringByTID("TID_GOLD");
        // A confirmed purchase starts OnBtnCreate again from the top rather than going on from
        // here. All checks are repeated with the new gold, and the offer returns if it is still
        // too little.
        openDialog(kUseGemsDialog,
                   {{PARAMETER_TITLE, filledText("TID_BUY_MISSING_RESOURCES_HEADER", {{"<resource>", gold}})},
                    {PARAMETER_HINTTXT, filledText("TID_BUY_MISSING_RESOURCES_TEXT",
                                                   {{"<count>", std::to_string(kPrice)}, {"<resource>", gold}})},
                    {PARAMETER_USEGEMS_TYPE, kGemsBuyGold},
                    {PARAMETER_USEGEMS_RES, kPrice},
                    {PARAMETER_USEGEMS_GEMS, Model::GlobalsConfig::ResourceToPrice(kPrice)}},
                   [self = engine::Ref<CCCreateDlg>(this)](int, const Core::Parameters& result) {
                       if (isConfirmed(result))
                           self->OnBtnCreate();
                   });
        return;
    }
    if (!_nameBox || !_descriptionBox || !_joinLimit)
        return;
    const std::string name = _nameBox->getText();
    if (name.empty()) {
        promptRefusal("TID_ADDED_0925_21");
        return;
    }
    const std::string description = _descriptionBox->getText();
    const int type = joinType();
    LOG("name:%s,dis:%s,type:%d,iconIndex:%d", name.c_str(), description.c_str(), type, _selectedBadge);
    // The badge goes out counted from 0. Nothing is closed here; onCreateResult handles the
    // answer.
    CDataManager::s_inst->Union_Create(name, description, _selectedBadge, type, 0);
}

void CCCreateDlg::onBtnModify() {
    if (!_modifying || !_joinLimit || !_descriptionBox)
        return;
    const Model::Data::DataUnion& own = UnionPages::ownUnion();
    const std::string description = _descriptionBox->getText();
    const int type = joinType();
    // Unchanged values are refused, so no request is sent for nothing.
    if (description == own.info.desc() && type == own.info.type()) {
        promptRefusal("TID_ADDED_0925_24");
        return;
    }
    CDataManager::s_inst->Union_SetInfo(own.id, description, type);
    // The return is timed and does not depend on the request's outcome. It hangs on the background
    // node, so without one the change is sent but the page stays open.
    if (background())
        background()->runAction(engine::callAfter(kBackAfterModify, [this] {
            playClick();
            if (!currentUI())
                return;
            openDialog(kMyAllianceDialog);
            closeDialog(nullptr);
        }));
}

void CCCreateDlg::OnBtnBack() {
    playClick();
    if (!currentUI())
        return;
    openDialog(kMyAllianceDialog);
    closeDialog(nullptr);
}

void CCCreateDlg::OnBtnTab() {
    // The type comes from the layout's dlgtype property.
    openDialog(_dialogType == 0 ? kJoinDialog : kCreateAllianceDialog);
    closeDialog(nullptr);
}

void CCCreateDlg::onCreateResult(const Core::Message& message) {
    const int result = message.get(Model::Data::PARAMETER_RESULT_INT);
    if (result == kCreated) {
        prompt(getStringByTID("TID_ADDED_0925_17"), engine::kGreen);
        // Announces the new union's badge and name before the page closes. The badge is counted
        // from 1 here, so badge 3 is announced as 4, unlike in Union_Create.
        if (UIManager* ui = currentUI())
            ui->sendMessage(Model::Data::NOTIFY_FRESH_ICON,
                            {{Model::Data::PARAMETER_RESULT_INT, _selectedBadge + 1},
                             {Model::Data::PARAMETER_NICKNAME, _nameBox ? _nameBox->getText() : std::string()}});
        closeDialog(nullptr);
    } else if (result == kNameTaken) {
        // On this and any other failure the page stays open with its input, so the player can
        // change the name and try again.
        promptRefusal("TID_ADDED_0925_18");
    } else {
        prompt(createFailureText(result), engine::kRed);
    }
}

}  // namespace kro::Game::UI
