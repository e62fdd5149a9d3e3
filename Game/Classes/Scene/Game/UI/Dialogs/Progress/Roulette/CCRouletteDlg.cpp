/*
 * Runs the roulette as a round trip with the web server: a plate of prizes and prices is fetched
 * and drawn, a spin is requested and paid for, and the plate is fetched again for the next one.
 * `_busy` holds from the request for a spin until the new plate arrives or the spin is refused,
 * which keeps a second spin out. A single spin parks its prize while the plate turns, and the end
 * of the turn or the exit of the dialog hands it over, whichever comes first. A batch leaves its
 * prizes to the batch dialog.
 */
#include "Scene/Game/UI/Dialogs/Progress/Roulette/CCRouletteDlg.h"

#include <array>
#include <cmath>

#include "Around/Web/WebDelegate.h"
#include "Engine/Actions/Actions.h"
#include "Engine/Nodes/BitmapLabel.h"
#include "Engine/Nodes/TextHolder.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/NodeTools.h"
#include "KroFramework/Utilities/SpriteTools.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Model/Config/MagicStoneConfig.h"
#include "Model/GameModel.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Dialogs/Progress/ProgressWidgets.h"

namespace kro::Game::UI {

using namespace engine::actions;
using Around::Web::WebDelegate;
using engine::Ref;

namespace {

const Utilities::Creatable<CCRouletteDlg> kCreatable{"CCRouletteDlg"};

// The won icon and the highlight are children of the plate, where the prize icons are tagged with
// their reward ids. An id equal to one of these two tags would be mistaken for them.
constexpr int kWonIconTag = 1001;
constexpr int kHighlightTag = 1002;
constexpr int kGrandIconTag = 1003;
constexpr int kGrandAmountTag = 1004;
constexpr int kOwnIconTag = 100;
constexpr int kPriceTag = 110;
constexpr int kCaptionTag = 120;
/// The server's answer to a spin that the player's gems do not cover.
constexpr int kTooFewGems = 1;

constexpr float kSpinSeconds = 3.0f;
constexpr float kSpinEase = 4.0f;
// Four turns of 360 degrees. It has to stay a multiple of 360, or the plate would stop beside the
// prize.
constexpr float kWholeTurns = 1440;
constexpr float kGrandScale = 2.8f;
constexpr float kOwnScale = 1.8f;
constexpr float kOwnCaptionWidth = 60;
constexpr float kSlotCaptionWidth = 100;
constexpr float kSlotCaptionScale = 0.8f;
constexpr std::uint8_t kHighlightOpacity = 127;

int gems() {
    return Model::GameModel::sharedInstance()->localUser()->resources()->gems();
}

// Empty for a null label too, as a dynamic_cast of null is null.
std::string textOf(const engine::Node* label) {
    const auto* holder = dynamic_cast<const engine::TextHolder*>(label);
    return holder ? holder->getString() : std::string{};
}

/// Binds the nodes, in order, to the layout's names that the pattern numbers from 1.
template <class T, std::size_t N>
void bindNumbered(Core::LayoutBindings& layout, const char* pattern, std::array<T*, N>& nodes) {
    // The layout counts from 1 and the array from 0, so "own%02d" binds nodes[0] to own01.
    for (std::size_t i = 0; i < N; ++i)
        layout.member(formatted(pattern, static_cast<int>(i) + 1), nodes[i]);
}

}  // namespace

void CCRouletteDlg::describe(Core::LayoutBindings& layout) {
    layout.member("spritePlate", _spritePlate);
    bindNumbered(layout, "icon%02d", _markers);
    bindNumbered(layout, "name%02d", _captions);
    layout.member("btnCommit", _btnCommit);
    layout.member("btnBatchCommit", _btnBatchCommit);
    bindNumbered(layout, "star%d", _stars);
    bindNumbered(layout, "own%02d", _own);
    bindNumbered(layout, "own%02d_n", _ownCaptions);
    layout.member("bigrewordbg", _bigRewardBg);
    layout.member("br_name", _brName);
    layout.button("OnBtnCommit", &CCRouletteDlg::OnBtnCommit);
    layout.button("OnBtnBatchCommit", &CCRouletteDlg::OnBtnBatchCommit);
    CCDialog::describe(layout);
}

void CCRouletteDlg::onEnter() {
    CCDialog::onEnter();
    // Blocks both spin buttons until OnRewards has put prices on them.
    _busy = true;
    askForPlate();
}

void CCRouletteDlg::onExit() {
    CCDialog::onExit();
    // However the dialog goes, a prize that the server has booked is the player's.
    grantPending();
}

void CCRouletteDlg::askForPlate() {
    // The callback holds a reference, so the dialog still exists when the reply comes after it was
    // closed. The spin request and the plate's actions do the same.
    const Ref<CCRouletteDlg> self = this;
    WebDelegate::getInstance()->TurnTableRewards("", [self](const auto& reply) { self->OnRewards(reply); });
}

void CCRouletteDlg::setButton(engine::MenuItem* item, int cost, bool isBatch) {
    if (!item)
        return;
    const engine::Color3 color = gems() < cost ? engine::kRed : engine::kWhite;
    // Each state of the button has a price label of its own, so both are written; otherwise a
    // press would show the former price.
    for (engine::Node* image : {item->getNormalImage(), item->getSelectedImage()}) {
        engine::Node* price = image ? image->getChildByTag<engine::Node>(kPriceTag) : nullptr;
        if (!price)
            continue;
        setText(price, std::to_string(cost));
        price->setColor(color);
    }
    const char* caption = isBatch ? "TID_BATCH_ROLL_BTN" : cost >= 1 ? "TID_ADDED_0925_39" : "TID_ADDED_0925_40";
    setButtonText(item, kCaptionTag, Utilities::getStringByTID(caption));
    // getNextCost and getNextBatchCost read the price back from here, for the check before a spin
    // as well as for the payment after it, so the player pays what the button shows.
    item->setUserData(cost);
}

int CCRouletteDlg::getNextCost() const {
    return _btnCommit ? _btnCommit->getUserData() : 0;
}

int CCRouletteDlg::getNextBatchCost() const {
    return _btnBatchCommit ? _btnBatchCommit->getUserData() : 0;
}

void CCRouletteDlg::drawPlate(const std::vector<Reward>& plate) {
    // Removes just the prize icons, since the plate also holds the highlight and the won icon as
    // children.
    for (const Ref<engine::Sprite>& icon : _plateIcons)
        icon->removeFromParent();
    _plateIcons.clear();
    for (engine::Node* caption : _captions) {
        setText(caption, "");
        // Goes back to the common scale, so that fitting the new text below does not start from
        // the scale of the former one.
        if (caption)
            caption->setScale(kSlotCaptionScale);
    }
    std::size_t slot = 0;
    for (const Reward& reward : plate) {
        if (slot >= _markers.size())
            break;
        // A prize that is not drawn takes no slot: a plate of star, resource and stone puts the
        // resource at marker 0 and the stone at marker 1.
        const bool drawn = reward.type == kPrizeResource || reward.type == kPrizeStone ||
                           (reward.type == kPrizeTroop && reward.id == 9);
        if (!drawn)
            continue;
        std::string text;
        Ref<engine::Sprite> icon = prizeIcon(reward, text, kPlateLook);
        if (reward.type == kPrizeTroop)
            text.clear();
        if (icon && _spritePlate && _markers[slot]) {
            icon->setPosition(_markers[slot]->getPosition());
            icon->setRotation(_markers[slot]->getRotation());
            // The reward id becomes the tag by which OnRoll finds the icon again and reads its
            // angle.
            _spritePlate->addChild(icon, 1, reward.rewardid);
            _plateIcons.push_back(icon);
        }
        if (engine::Node* caption = _captions[slot]) {
            setText(caption, text);
            Utilities::ScaleLabel(caption, kSlotCaptionWidth);
        }
        ++slot;
    }
}

void CCRouletteDlg::drawGrandPrize(const Reward& prize) {
    std::string text;
    Ref<engine::Sprite> icon = prizeIcon(prize, text, kPlateLook);
    if (!icon || !_bigRewardBg)
        return;
    const engine::Size size = _bigRewardBg->getContentSize();
    icon->setScale(icon->getScale() * kGrandScale);
    icon->setPosition({size.width * 0.15f, size.height * 0.5f});
    // The plate is fetched again after a spin, so the former icon and amount have to go first, or
    // they would pile up.
    _bigRewardBg->removeChildByTag(kGrandIconTag);
    _bigRewardBg->removeChildByTag(kGrandAmountTag);
    _bigRewardBg->addChild(icon, 0, kGrandIconTag);

    // This resource shows its amount in the bitmap font, at the anchor and position of `_brName`,
    // which is hidden in its favour.
    if (prize.type == kPrizeResource && prize.id == 4) {
        if (Ref<engine::BitmapLabel> amount =
                engine::BitmapLabel::create(Utilities::strSpaceNum(prize.amount), kBitmapFont);
            amount && _brName) {
            amount->setAnchorPoint(_brName->getAnchorPoint());
            amount->setPosition(_brName->getPosition());
            _bigRewardBg->addChild(amount, 0, kGrandAmountTag);
        }
        if (_brName) {
            _brName->setVisible(false);
            setText(_brName, "");
        }
    } else if (prize.type == kPrizeStone) {
        const std::string& colour = Model::MagicStoneTypeToString(prize.id);
        const auto& level = Model::GameModel::sharedInstance()->magicStoneConfigOfName(colour, prize.level);
        const StoneTexts texts = stoneTexts(colour, level ? level->effectValue : 0);
        // Levels count from 0 in the data and from 1 on the screen, so level 4 reads as 5. A stone
        // without a config entry shows the effect of value 0.
        setText(_brName, std::to_string(prize.level + 1) + Utilities::getStringByTID("TID_LEVEL_SHORT") + texts.colour +
                             " " + texts.effect);
    }
}

void CCRouletteDlg::OnRewards(const Around::Web::RewardsReply& reply) {
    if (reply.code != 0) {
        promptRefusal("TID_ADDED_0925_38");
        closeDialog(nullptr);
        _busy = false;
        return;
    }
    drawPlate(reply.rewards);
    setButton(_btnCommit, reply.cost, false);
    setButton(_btnBatchCommit, reply.batchCost, true);
    int stars = 0;
    // Without a star entry the count stays 0 and the whole row is hidden; an amount of 2 shows the
    // first two.
    if (const auto star = std::ranges::find(reply.owned, kPrizeStar, &Reward::type); star != reply.owned.end())
        stars = star->amount;
    for (std::size_t i = 0; i < _stars.size(); ++i)
        if (_stars[i])
            _stars[i]->setVisible(stars >= static_cast<int>(i) + 1);
    for (const Reward& reward : reply.rewards)
        if (reward.rewardid == kGrandPrize)
            drawGrandPrize(reward);
    // Cleared last, when the prices that spin compares and pays are in place.
    _busy = false;
}

void CCRouletteDlg::OnBtnCommit() {
    spin(false);
}

void CCRouletteDlg::OnBtnBatchCommit() {
    spin(true);
}

void CCRouletteDlg::spin(bool batch) {
    if (_busy)
        return;
    // Compares with the local gems before asking; the server can still refuse for the same reason,
    // which acceptRoll handles.
    if (gems() < (batch ? getNextBatchCost() : getNextCost())) {
        promptRefusal("TID_ADDED_0925_36");
        return;
    }
    _busy = true;
    const Ref<CCRouletteDlg> self = this;
    WebDelegate::getInstance()->TurnTableRoll(
        "", [self, batch](const auto& reply) { batch ? self->OnBatchRoll(reply) : self->OnRoll(reply); }, batch);
}

// True only with at least one prize in the reply, which OnRoll needs to take the front one. Too
// few gems leaves the dialog open and frees the buttons, as the plate is still valid; another
// failure closes the dialog.
bool CCRouletteDlg::acceptRoll(const Around::Web::RollReply& reply) {
    if (reply.code == kTooFewGems) {
        promptRefusal("TID_ADDED_0925_37");
        _busy = false;
        return false;
    }
    if (reply.code != 0 || reply.rewards.empty()) {
        promptRefusal("TID_ADDED_0925_38");
        closeDialog(nullptr);
        _busy = false;
        return false;
    }
    return true;
}

// Empties a full row of stars. OnRoll gets here through payAndClearPlate before it tests for the
// third star, so a star won on a full row counts as the first of a new one.
void CCRouletteDlg::resetStarsAfterThird() {
    if (_stars[2] && _stars[2]->isVisible())
        for (engine::Sprite* star : _stars)
            if (star)
                star->setVisible(false);
}

// Called once the server has accepted the spin. The highlight is merely hidden, because Act_Reward
// uses it again, while the won icon is removed, because Act_Reward adds a new one.
void CCRouletteDlg::payAndClearPlate(int cost) {
    Model::GameModel::sharedInstance()->localUser()->changeResource(Model::ResourceType::Gems, -cost);
    resetStarsAfterThird();
    if (_spritePlate) {
        if (auto* highlight = _spritePlate->getChildByTag<engine::Node>(kHighlightTag))
            highlight->setVisible(false);
        _spritePlate->removeChildByTag(kWonIconTag);
    }
}

void CCRouletteDlg::OnRoll(const Around::Web::RollReply& reply) {
    if (!acceptRoll(reply))
        return;
    const Reward& won = reply.rewards.front();
    payAndClearPlate(getNextCost());

    _targetAngle = 0;
    _starPending = false;
    // Stored before the plate turns, so that onExit can still give the prize if the dialog goes
    // during the spin.
    _pendingPrize = won;
    _pendingBonus.reset();
    if (won.type == kPrizeStar) {
        _starPending = true;
        // The bonus is the second entry of the reply and counts just when this star completes the
        // row: stars 1 and 2 shown, star 3 not yet.
        const bool isThird = _stars[0] && _stars[0]->isVisible() && _stars[1] && _stars[1]->isVisible() && _stars[2] &&
                             !_stars[2]->isVisible();
        if (isThird && reply.rewards.size() > 1)
            _pendingBonus = reply.rewards[1];
    } else if (auto* slot = _spritePlate ? _spritePlate->getChildByTag<engine::Node>(won.rewardid) : nullptr) {
        // Turning the plate by the opposite of the icon's own rotation brings that icon upright:
        // an icon at 90 needs -90. For a star, or an icon that is not on the plate, the angle
        // stays 0.
        _targetAngle = -slot->getRotation();
    }

    // An answer that finds the dialog closed, or closing, cannot be shown; the prize is given at once.
    if (!_spritePlate || !isRunning() || isClosing()) {
        grantPending();
        return;
    }
    _spritePlate->stopAllActions();
    // Whole turns are dropped and the rest is taken off the new turn, so the plate ends at the
    // target plus 1440. From 405 it is set to 45; with a target of -90 it turns by 1305 and stops
    // at 1350, the same heading as -90.
    const int rotation = static_cast<int>(std::trunc(_spritePlate->getRotation())) % 360;
    _spritePlate->setRotation(static_cast<float>(rotation));
    const Ref<CCRouletteDlg> self = this;
    // The prize is captured as a copy, because the reply need not last until the turn ends.
    _spritePlate->runAction(
        sequence(easeOut(rotateBy(kSpinSeconds, _targetAngle + kWholeTurns - static_cast<float>(rotation)), kSpinEase),
                 call([self, won] { self->OnRollEnd(won); })));
}

void CCRouletteDlg::grantPending() {
    // The exchange empties the field as it reads it, so when onExit follows OnRollEnd it finds
    // nothing left to give.
    if (const std::optional<Reward> prize = std::exchange(_pendingPrize, std::nullopt))
        presentReward(*prize);
    if (const std::optional<Reward> bonus = std::exchange(_pendingBonus, std::nullopt))
        presentReward(*bonus);
}

// The prize is given before anything is drawn. Act_Reward comes before the row of stars is updated
// and before the plate's angle is reset; it works from `_targetAngle`, not from the plate's own
// rotation.
void CCRouletteDlg::OnRollEnd(const Reward& reward) {
    grantPending();
    setOwn(reward);
    Act_Reward(reward);
    if (_starPending) {
        const auto hidden =
            std::ranges::find_if(_stars, [](engine::Sprite* star) { return star && !star->isVisible(); });
        if (hidden != _stars.end())
            (*hidden)->setVisible(true);
        _starPending = false;
    }
    // The same heading as at the end of the turn, without the whole turns: 1350 becomes -90.
    if (_spritePlate)
        _spritePlate->setRotation(_targetAngle);
}

void CCRouletteDlg::setOwn(const Reward& reward) {
    std::string text;
    Ref<engine::Sprite> icon = prizeIcon(reward, text, kPlateLook);
    // A won star ends here, as `kPlateLook` gives stars no icon, so it takes no place among the
    // player's prizes.
    if (!icon)
        return;
    icon->setScale(icon->getScale() * kOwnScale);
    const auto place = [&](std::size_t slot, const Ref<engine::Sprite>& picture, const std::string& caption) {
        if (!_own[slot])
            return;
        picture->setPosition(middleOf(_own[slot]));
        _own[slot]->addChild(picture, 0, kOwnIconTag);
        if (engine::Node* label = _ownCaptions[slot]) {
            setText(label, caption);
            label->setScale(1);
            Utilities::ScaleLabel(label, kOwnCaptionWidth);
        }
    };
    const auto empty =
        std::ranges::find_if(_own, [](engine::Sprite* slot) { return slot && slot->getChildren().empty(); });
    if (empty != _own.end()) {
        place(static_cast<std::size_t>(empty - _own.begin()), icon, text);
        return;
    }
    // With every slot taken the row moves up by one and the oldest prize drops out: A, B, C and a
    // new D become B, C, D. The walk goes from front to back, so each slot is copied forward
    // before its own content is replaced.
    for (std::size_t k = 0; k + 1 < _own.size(); ++k) {
        if (!_own[k] || !_own[k + 1])
            continue;
        _own[k]->removeAllChildren();
        // A copy is needed, as the sprite is still a child of the next slot and a node has one
        // parent.
        if (auto* next = _own[k + 1]->getChildByTag<engine::Sprite>(kOwnIconTag))
            _own[k]->addChild(Utilities::dupSprite(next), 0, kOwnIconTag);
        if (_ownCaptions[k] && _ownCaptions[k + 1]) {
            setText(_ownCaptions[k], textOf(_ownCaptions[k + 1]));
            _ownCaptions[k]->setScale(1);
            Utilities::ScaleLabel(_ownCaptions[k], kOwnCaptionWidth);
        }
    }
    if (_own.back())
        _own.back()->removeAllChildren();
    place(_own.size() - 1, icon, text);
}

void CCRouletteDlg::Act_Reward(const Reward& reward) {
    if (!_spritePlate)
        return;
    const engine::Point centre = middleOf(_spritePlate);
    auto* highlight = _spritePlate->getChildByTag<engine::Sprite>(kHighlightTag);
    // Made at the first win and kept on the plate, so later wins find it by its tag.
    if (!highlight) {
        Ref<Graphics::Sprite> made = Graphics::Sprite::createWithSpriteFrameName("ui/ui_3/shop_8_0");
        highlight = made ? _spritePlate->addChild(made, 2, kHighlightTag) : nullptr;
        if (highlight)
            highlight->setPosition(centre);
    }
    Ref<engine::Sprite> icon;
    if (reward.type == kPrizeStar) {
        // The copy comes from the first star, which may be hidden at this moment; setVisible below
        // makes the copy show.
        icon = _stars[0] ? Ref<engine::Sprite>(Utilities::dupSprite(_stars[0])) : nullptr;
    } else {
        std::string text;
        icon = prizeIcon(reward, text, kPlateLook);
    }
    if (!icon) {
        // Nothing to show, but the plate and its prices must come again all the same.
        askForPlate();
        return;
    }
    // The prize grows, then fades: 1.5 s in all before the plate is asked for again.
    const auto grow = [](engine::Node* node) {
        // Hiding leaves the node on the plate: the icon stays there until payAndClearPlate removes
        // it at the next spin.
        return targeted(node, sequence(scaleTo(1.0f, 2.0f), fadeOut(0.5f), hide()));
    };
    if (highlight) {
        // The former run left the highlight hidden, faded and at double size, so each of these is
        // set anew.
        highlight->setVisible(true);
        highlight->setOpacity(kHighlightOpacity);
        highlight->setScale(1);
        highlight->setRotation(-_targetAngle);
    }
    // Cancels the turn of the plate: on a plate at -90 the icon gets 90 and stands upright.
    icon->setRotation(-_targetAngle);
    icon->setVisible(true);
    icon->setPosition(centre);
    _spritePlate->addChild(icon, 3, kWonIconTag);
    const Ref<CCRouletteDlg> self = this;
    // Both nodes grow side by side, and the new plate is requested only after that, so `_busy`
    // still blocks the buttons during the effect.
    _spritePlate->runAction(sequence(highlight ? parallel(grow(highlight), grow(icon)) : grow(icon),
                                     call([self] { self->askForPlate(); })));
}

void CCRouletteDlg::OnBatchRoll(const Around::Web::RollReply& reply) {
    if (!acceptRoll(reply))
        return;
    payAndClearPlate(getNextBatchCost());
    // CCBatchRollDlg reads this value back by its exact type, a vector of rewards; another type
    // would leave its list empty. Giving the prizes is left to that dialog, so nothing is parked
    // here.
    openDialog(kBatchRollDialog, {{PARAMETER_BATCH_ROLL_RESULT, reply.rewards}}, [](int, const Core::Parameters&) {});
    // Does not wait for the batch dialog to close: prices and stars are renewed behind it, and the
    // reply clears `_busy`.
    askForPlate();
}

}  // namespace kro::Game::UI
