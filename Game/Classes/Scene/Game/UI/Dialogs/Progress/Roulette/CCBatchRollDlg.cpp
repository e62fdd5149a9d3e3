/*
 * Plays out the result of a batch spin: the prizes come in with the dialog's parameters, and a
 * chain of actions on the dialog gives, draws and fades them in one at a time. `_given` counts
 * what the village has received and `_revealing` marks the prize now on show, so an early close or
 * an exit can carry on from there without giving a prize twice. `_finished` decides whether a
 * plain close completes the list or really closes.
 */
#include "Scene/Game/UI/Dialogs/Progress/Roulette/CCBatchRollDlg.h"

#include <algorithm>

#include "Engine/Actions/Actions.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "Model/GameModel.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/Progress/ProgressWidgets.h"

namespace kro::Game::UI {

using namespace engine::actions;

namespace {

const Utilities::Creatable<CCBatchRollDlg> kCreatable{"CCBatchRollDlg"};

constexpr int kSlotTag = 100;
constexpr int kCaptionTag = 200;
constexpr std::size_t kSlots = 10;
constexpr float kFadeSeconds = 0.3f;

}  // namespace

void CCBatchRollDlg::describe(Core::LayoutBindings& layout) {
    layout.member("btnOK", _btnOK);
    layout.member("btnCancel", _btnCancel);
    layout.button("OnBtnClose", [this](engine::Object* sender) { closeDialog(sender); });
    CCDialog::describe(layout);
}

void CCBatchRollDlg::onEnter() {
    CCDialog::onEnter();
    using Prizes = std::vector<Around::Web::tagTurnTableReward>;
    // The pointer form of any_cast gives null when the parameter holds another type. The list then
    // stays empty, showRewordIn finishes at once, and the first close really closes.
    if (const auto* prizes = boost::any_cast<Prizes>(&parameters().valueOf(PARAMETER_BATCH_ROLL_RESULT)))
        _prizes = *prizes;
    showRewordIn(0);
}

void CCBatchRollDlg::onExit() {
    CCDialog::onExit();
    // Taken away by a new screen or a new scene, with no close of its own.
    _finished = true;
    giveUpTo(shownCount());
}

std::size_t CCBatchRollDlg::shownCount() const {
    return std::min(_prizes.size(), kSlots);
}

void CCBatchRollDlg::giveUpTo(std::size_t end) {
    // Calls overlap, as onExit asks for all shown prizes again after a full reveal. Returning here
    // also keeps the mileage from being requested a second time.
    if (_given >= end)
        return;
    for (; _given < end; ++_given) {
        presentReward(_prizes[_given]);
        _gemsGiven = _gemsGiven || isGemPrize(_prizes[_given]);
    }
    // The server counted every gem of the batch towards the mileage when it drew them, so a mileage fetched during the
    // reveal holds the gems still to be shown, and the village adds them once more; the server's figure puts it right.
    if (_gemsGiven && _given == shownCount())
        Model::GameModel::sharedInstance()->gotUserGemMileage();
}

bool CCBatchRollDlg::placePrize(std::size_t index) {
    if (!background())
        return false;
    auto* slot = background()->getChildByTag<engine::Node>(kSlotTag + static_cast<int>(index));
    auto* caption = background()->getChildByTag<engine::Node>(kCaptionTag + static_cast<int>(index));
    std::string text;
    const engine::Ref<engine::Sprite> icon = prizeIcon(_prizes[index], text, kBatchLook);
    // Set before the icon is checked, so a prize without a picture still shows its text.
    setText(caption, text);
    if (!icon || !slot)
        return false;
    setReword(slot, caption, icon, text);
    return true;
}

void CCBatchRollDlg::showRewordIn(std::size_t index) {
    if (index >= shownCount()) {
        _finished = true;
        return;
    }
    // Given before it is drawn, so a close during the fade or a missing picture does not cost the
    // player the prize.
    giveUpTo(index + 1);
    _revealing = index;
    const bool placed = placePrize(index);
    auto* slot = background() ? background()->getChildByTag<engine::Node>(kSlotTag + static_cast<int>(index)) : nullptr;
    auto* icon = placed && slot && !slot->getChildren().empty() ? slot->getChildren().back().get() : nullptr;
    const auto next = call([this, index] { showRewordIn(index + 1); });
    if (!icon) {
        // A prize without a picture still takes its turn.
        runAction(sequence(delay(kFadeSeconds), next));
        return;
    }
    const float scale = icon->getScale();
    icon->setOpacity(0);
    // The action runs on the dialog and merely targets the icon, so stopAllActions in revealRest
    // ends the fade and the chained next step together.
    runAction(sequence(targeted(icon, sequence(scaleTo(0, scale), fadeIn(kFadeSeconds))), next));
}

void CCBatchRollDlg::setReword(engine::Node* slot, engine::Node* caption, engine::Sprite* icon,
                               const std::string& text) {
    const float scale = icon->getScale();
    const engine::Size own = icon->getContentSize();
    const engine::Size room = slot->getContentSize();
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition({scale * own.width * 0.5f - room.width * 0.5f, scale * own.height * 0.5f - room.height * 0.5f});
    slot->addChild(icon);
    setText(caption, text);
}

void CCBatchRollDlg::revealRest() {
    if (_finished)
        return;
    stopAllActions();
    // Starts at the prize on show, whose icon may be half faded, and replaces that icon with a new
    // one. With ten prizes and `_revealing` at 3, slots 3 to 9 are drawn, while giveUpTo goes on
    // from 4, as prize 3 was given before its fade.
    for (std::size_t index = _revealing; index < shownCount(); ++index) {
        if (auto* slot =
                background() ? background()->getChildByTag<engine::Node>(kSlotTag + static_cast<int>(index)) : nullptr)
            slot->removeAllChildren();
        placePrize(index);
    }
    giveUpTo(shownCount());
    _finished = true;
}

void CCBatchRollDlg::closeDialog(engine::Object* /*sender*/) {
    if (_finished)
        CCDialog::closeDialog(nullptr);
    else
        revealRest();
}

void CCBatchRollDlg::closeDialog(engine::Object* sender, const Core::Parameters& result) {
    revealRest();
    CCDialog::closeDialog(sender, result);
}

}  // namespace kro::Game::UI
