/*
 * Counts down once a second and removes itself from its parent at zero. onEnter() starts the
 * timer, and OnTimeOut() updates the label and ends it.
 */
#include "Scene/Game/UI/Home/CCWarningAttackDlg.h"

#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/Texts.h"

namespace kro::Game::UI {

namespace {

const Utilities::Creatable<CCWarningAttackDlg> kCreatable{"CCWarningAttackDlg"};

constexpr const char* kCountdown = "countdown";

}  // namespace

CCWarningAttackDlg::CCWarningAttackDlg()
    : CCDialog({.animates = true, .closesOnOutsideTouch = false, .swallowsOutsideTouches = true}) {}

void CCWarningAttackDlg::describe(Core::LayoutBindings& layout) {
    layout.member("remaintime", _remainingLabel);
    CCDialog::describe(layout);
}

void CCWarningAttackDlg::onEnter() {
    CCDialog::onEnter();
    // The first tick comes after one second and 209 repeats follow, 210 ticks in all, so the last
    // one brings _secondsLeft to 0.
    schedule(kCountdown, {.interval = 1, .repeats = kCountdownSeconds - 1, .delay = 1},
             [this](float dt) { OnTimeOut(dt); });
}

void CCWarningAttackDlg::OnTimeOut(float) {
    --_secondsLeft;
    if (_remainingLabel)
        _remainingLabel->setString(Utilities::getTime2BySec(_secondsLeft));
    if (_secondsLeft >= 1)
        return;
    unschedule(kCountdown);
    // The parent may hold the last reference, so this one keeps the dialog alive until the method
    // returns.
    const engine::Ref<CCWarningAttackDlg> keptUntilReturn(this);
    // It lives on the loading screen, where no UI layer keeps dialogs, so it takes itself away.
    removeFromParent();
}

}  // namespace kro::Game::UI
