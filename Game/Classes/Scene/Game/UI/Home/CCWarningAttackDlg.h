#pragma once

#include "Engine/Nodes/Label.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"

namespace kro::Game::UI {

/// Shown on the loading screen when the server turns the login away because the village is being raided: it counts
/// the raid's longest time down and then goes, while the model logs in again.
class CCWarningAttackDlg : public CCDialog {
public:
    static constexpr int kCountdownSeconds = 210;

    CCWarningAttackDlg();

    void onEnter() override;
    const char* className() const override { return "CCWarningAttackDlg"; }

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void OnTimeOut(float dt);

    engine::Label* _remainingLabel = nullptr;
    int _secondsLeft = kCountdownSeconds;
};

}  // namespace kro::Game::UI
