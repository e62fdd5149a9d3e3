/*
 * Takes a new name from the player, checks its length, and sends it to the model; the result
 * arrives as a message that closes the dialog. The price is settled on entry and kept on the
 * button, where a press reads it back. The gems are taken by RenameCharge, a shared object that
 * outlives the dialog and also watches the village's rename count. Beside the name, the dialog
 * shows the level, the referral codes and the union's badge, and it moves the guide on at most
 * once.
 */
#include "Scene/Game/UI/Dialogs/Nickname/CCNicknameDlg.h"

#include <cstdio>

#include "Around/AppGlobal.h"
#include "Engine/Application/Director.h"
#include "Engine/Base/Log.h"
#include "Engine/Graphics/SpriteFrameCache.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/StringTools.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Model/GameModel.h"
#include "Model/ModelNames.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/Chat/TextEntry.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Guide/CCGuiderMgr.h"
#include "Scene/Game/UI/control/CEditBoxX.h"

namespace kro::Game::UI {

using engine::MenuItem;
using engine::Node;
using Model::GameModel;
using Model::ResourceType;

namespace {

const Utilities::Creatable<CCNicknameDlg> kCreatable{"CCNicknameDlg"};

constexpr int kOwnPriority = -226;
constexpr int kFieldPriority = -227;
constexpr int kFieldZOrder = 100;
constexpr std::size_t kLongestTyped = 16;
constexpr float kFieldFontSize = 36;
constexpr engine::Color3 kPlaceholderColor{177, 177, 177};

constexpr int kPriceTag = 100;
constexpr int kGemIconTag = 110;
constexpr int kReferrerTag = 120;
constexpr int kBadgeTag = 343;
constexpr int kUnionNameTag = 344;

/// Names are counted in the first bytes only.
constexpr int kCountedBytes = 199;
// These three limits are compared with UTF-16 units, not with bytes.
constexpr int kShortestName = 3;
constexpr int kLongestLatinName = 16;
constexpr int kLongestWideName = 8;
/// Below this level a player may still name who invited him.
constexpr int kInviteBelowLevel = 10;
constexpr const char* kGuideStep = "nickname";

/// A paid rename is charged when the server agrees, whether or not its dialog is still open: at the answer, or as
/// soon as the village has counted the rename, whichever comes first, and only once.
class RenameCharge : public engine::Object {
public:
    // The static reference keeps the object for the rest of the run, so the scheduled update can
    // hold a bare `this` after the dialog has gone.
    static RenameCharge& shared() {
        static const engine::Ref<RenameCharge> charge = engine::make<RenameCharge>();
        return *charge;
    }

    void expect(int price) {
        GameModel* model = GameModel::sharedInstance();
        // The count before the rename is the mark to beat: with 2 noted here, a count of 3 tells
        // watch() that the rename went through.
        _pending = Pending{model, price, model->localVillage().renameCount()};
        engine::Director::shared().scheduler().scheduleUpdate(this, [this](float) { watch(); });
    }

    // A charge clears the pending entry, so if watch() has already charged, the answer that comes
    // later finds nothing to take. A failure only drops the entry and stops the update.
    void answered(bool succeeded) {
        if (succeeded)
            charge();
        drop();
    }

private:
    /// The model that sent the request: a new one, after logging in again, has its counts from the server.
    struct Pending {
        // Weak, so that a request still waiting does not keep a replaced model alive.
        engine::WeakRef<GameModel> model;
        int price;
        int renamesBefore;
    };

    void watch() {
        GameModel* model = GameModel::sharedInstance();
        // If the model has been replaced, the wait ends without a charge.
        if (!_pending || _pending->model.get() != model)
            drop();
        else if (model->localVillage().renameCount() > _pending->renamesBefore)
            answered(true);
    }

    void charge() {
        // The model is compared again because an answer can arrive without a watch() in between. A
        // free rename has price 0 and leaves the gems alone.
        if (_pending && _pending->model.get() == GameModel::sharedInstance() && _pending->price > 0)
            GameModel::sharedInstance()->localUser()->changeResource(ResourceType::Gems, -_pending->price);
        _pending.reset();
    }

    void drop() {
        _pending.reset();
        engine::Director::shared().scheduler().unscheduleUpdate(this);
    }

    std::optional<Pending> _pending;
};

/// Blanks and ideographic blanks are no part of a name.
std::string withoutBlanks(std::string text) {
    Utilities::string_replace(text, " ", "");
    Utilities::string_replace(text, "\u3000", "");
    return text;
}

// Derives the level from the experience points. The call also fills in two progress values, which
// are not needed here.
int playerLevel() {
    GameModel& model = *GameModel::sharedInstance();
    int inLevel = 0;
    int levelSize = 0;
    return model.globals().ExperienceToLevel(model.localUser()->exp(), inLevel, levelSize);
}

}  // namespace

CCNicknameDlg::CCNicknameDlg() : CCDialog({.touchPriority = kOwnPriority}) {}

void CCNicknameDlg::describe(Core::LayoutBindings& layout) {
    layout.member("textfieldBG", _textFieldBackground);
    layout.member("userLvl", _userLevel);
    layout.member("btnSetnick", _setNickButton);
    layout.member("btnInviteCode", _inviteCodeButton);
    layout.member("refcode", _refCode);
    layout.button("OnBtnNickname", &CCNicknameDlg::OnBtnNickname);
    layout.button("OnBtnInviteCode", &CCNicknameDlg::OnBtnInviteCode);
    CCDialog::describe(layout);
}

void CCNicknameDlg::onEnter() {
    CCDialog::onEnter();
    GameModel& model = *GameModel::sharedInstance();
    const auto& player = *model.localUser();

    // From here on the text box stands where the layout's field was, and every later step has to
    // allow for it being null.
    if (_textFieldBackground && background())
        _nameField = editBoxInPlaceOf(*_textFieldBackground, *background(), kFieldZOrder);
    if (_nameField) {
        _nameField->setInputFlag(CEditBoxX::InputFlag::Plain);
        _nameField->setDefaultTouchPriority(kFieldPriority);
        _nameField->setDetachIMESelector([this] { return OnIMEDetach(); });
        _nameField->setMaxLength(kLongestTyped);
        _nameField->setFontColor(engine::kBlack);
        _nameField->setPlaceholderFontColor(kPlaceholderColor);
        // The present name appears only as the placeholder; it is not entered as text.
        _nameField->setPlaceHolder(player.userName());
        _nameField->setFontSize(kFieldFontSize);
        _nameField->setPlaceholderFontSize(kFieldFontSize);
    }

    if (_userLevel) {
        const int level = playerLevel();
        setText(_userLevel, std::to_string(level));
        _userLevel->setVisible(level > 0);
    }
    setText(_refCode, model.referral().refcode);
    drawPrice();

    // With a status above 0 the button becomes a display: both of its images show the referrer's
    // code, and OnBtnInviteCode ignores presses.
    if (_inviteCodeButton && model.referral().status > 0) {
        for (Node* image : {_inviteCodeButton->getNormalImage(), _inviteCodeButton->getSelectedImage()}) {
            if (Node* label = image ? image->getChildByTag(kReferrerTag) : nullptr) {
                setText(label, model.referral().referer);
                engine::log::info("referrer's code ", model.referral().referer);
            }
        }
    }

    const auto& own = model.unionData();
    if (!own.id.empty() && background()) {
        char frame[32];
        // Flags count from 0 and the frames from 1, so flag 4 gives "ui/ui_3/lm_005".
        std::snprintf(frame, sizeof frame, "ui/ui_3/lm_0%02d", own.flag + 1);
        // If the cache has no such frame, the badge keeps the picture from the layout.
        if (auto* badge = background()->getChildByTag<engine::Sprite>(kBadgeTag))
            if (const auto found = engine::SpriteFrameCache::shared().get(frame))
                badge->setDisplayFrame(found);
        setText(background()->getChildByTag(kUnionNameTag), own.info.name());
    }
    OnMsg();
}

// Draws the price on both the normal and the pressed image, as each has its own label and icon,
// and stores it on the button.
void CCNicknameDlg::drawPrice() {
    if (!_setNickButton)
        return;
    const auto& player = *GameModel::sharedInstance()->localUser();
    const bool free = player.renameCnt() < 1;
    // A first rename and a missing AppGlobal both give 0, but only the first rename gets the free
    // look below.
    const int price = free || !AppGlobal::s_inst ? 0 : AppGlobal::s_inst->renameCost;
    for (Node* image : {_setNickButton->getNormalImage(), _setNickButton->getSelectedImage()}) {
        if (!image)
            continue;
        Node* label = image->getChildByTag(kPriceTag);
        Node* icon = image->getChildByTag(kGemIconTag);
        if (free) {
            // The free look keeps the layout's own caption and centres it, since the gem icon
            // beside it is hidden.
            if (label) {
                label->setAnchorPoint({0.5f, 0.5f});
                label->setPosition(image->getContentSize().center());
            }
            if (icon)
                icon->setVisible(false);
        } else {
            if (label) {
                setText(label, std::to_string(price));
                // Red is only a sign; the press itself is turned away in OnBtnNickname.
                label->setColor(player.resources()->gems() < price ? engine::kRed : engine::kWhite);
            }
            if (icon)
                icon->setVisible(true);
        }
    }
    // OnBtnNickname reads this value back, so the player is charged the price that was drawn.
    _setNickButton->setUserData(free ? 0 : price);
}

void CCNicknameDlg::OnMsg() {
    registerMessageHandler(Model::Data::NOTIFY_SETUSERNICK_RESULT, &CCNicknameDlg::onRenamed);
}

void CCNicknameDlg::OnBtnNickname(engine::Object*) {
    if (!_setNickButton)
        return;
    playClick();
    const int price = _setNickButton->getUserData();
    // No prompt appears here; the red price already shows that the gems are short.
    if (price > 0 && GameModel::sharedInstance()->localUser()->resources()->gems() < price)
        return;
    // Set from a sent request until its result, so a second press cannot send another rename.
    if (_waiting) {
        promptRefusal("TID_KRO_WAIT_MOMENT");
        return;
    }
    if (!_nameField)
        return;
    // The blanks are taken out before measuring, and the name is sent without them too.
    const std::string name = withoutBlanks(_nameField->getText());
    if (name.empty())
        return;

    const int counted = std::min(static_cast<int>(name.size()), kCountedBytes);
    // UTF-8 text never needs more UTF-16 units than it has bytes, so the byte count plus one place
    // is enough room.
    std::u16string units(static_cast<std::size_t>(counted) + 1, u'\0');
    const int length = Utilities::Utf82Unicode(units.data(), static_cast<int>(units.size()), name.data(), counted);
    // Equal counts mean that each character took one byte. "Anna" has 4 bytes and 4 units and may
    // run to 16; three characters of three bytes each make 9 bytes but 3 units, and the limit is
    // 8. A single accented letter is enough to bring the lower limit.
    const bool latin = length == counted;
    const int longest = latin ? kLongestLatinName : kLongestWideName;
    if (length < kShortestName || length > longest) {
        // Puts the name back without its blanks, so that the player sees the text that was
        // measured.
        _nameField->setText(name);
        promptRefusal(latin ? "TID_KRO_SETNICKNAME_CHAR_ERR" : "TID_KRO_SETNICKNAME_WORD_ERR");
        return;
    }
    // If the model does not take the request, nothing is marked as waiting and no charge is set
    // up, so the player can press again.
    if (GameModel::sharedInstance()->SetUserNick(name)) {
        _waiting = true;
        RenameCharge::shared().expect(price);
    }
}

// A result of 0 means success. The charge is settled first, and the dialog closes after a failure
// as well.
void CCNicknameDlg::onRenamed(const Core::Message& message) {
    const bool succeeded = message.get(Model::Data::PARAMETER_RESULT_INT) == 0;
    RenameCharge::shared().answered(succeeded);
    if (succeeded)
        promptNews("TID_KRO_SETNICKNAME_OK");
    else
        promptRefusal("TID_KRO_SETNICKNAME_FAIL");
    _waiting = false;
    advanceGuide();
    _closeDialog();
}

void CCNicknameDlg::OnBtnInviteCode(engine::Object*) {
    if (GameModel::sharedInstance()->referral().status > 0)
        return;
    // Level 9 still leads to the invite code dialog; level 10 is refused.
    if (playerLevel() < kInviteBelowLevel) {
        _closeDialog();
        openDialog(kInviteCodeDialog);
    } else {
        promptRefusal("TID_ADDED_0925_33");
    }
}

bool CCNicknameDlg::OnIMEDetach() {
    return true;
}

void CCNicknameDlg::closeDialog(engine::Object* sender, const Core::Parameters& result) {
    // The guide moves on however the dialog is closed, but a call made while it is already closing
    // does not touch it.
    if (!isClosing())
        advanceGuide();
    CCDialog::closeDialog(sender, result);
}

void CCNicknameDlg::advanceGuide() {
    CCGuiderMgr* guide = CCGuiderMgr::sharedInstance();
    // Does nothing unless the guide is running and stands at the nickname step, so a rename made
    // outside the guide leaves it alone.
    if (_guideAdvanced || !guide->isEnabled() || guide->stepName() != kGuideStep)
        return;
    // Set before the guide is shown, so that a close caused by it, or the one that follows
    // onRenamed, cannot skip a step.
    _guideAdvanced = true;
    guide->ShowGuider();
}

}  // namespace kro::Game::UI
