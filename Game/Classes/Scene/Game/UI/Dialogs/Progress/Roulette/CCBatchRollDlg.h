#pragma once

#include <vector>

#include "Around/Web/WebReplies.h"
#include "Engine/Nodes/Sprite.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"

namespace kro::Game::UI {

/// The ten prizes of a batch spin, shown and given one after another. The first close shows the rest at once, the
/// second closes.
class CCBatchRollDlg : public CCDialog {
public:
    CCBatchRollDlg() : CCDialog({.touchPriority = kGenericDialogPriority, .animates = true}) {}

    void onEnter() override;
    using CCDialog::closeDialog;
    void closeDialog(engine::Object* sender) override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void showRewordIn(std::size_t index);
    void setReword(engine::Node* slot, engine::Node* caption, engine::Sprite* icon, const std::string& text);
    /// The slot and caption of a prize, and its icon placed in the slot; false without an icon.
    bool placePrize(std::size_t index);

    engine::MenuItem* _btnOK = nullptr;
    engine::MenuItem* _btnCancel = nullptr;
    bool _finished = false;
    std::size_t _revealing = 0;
    std::vector<Around::Web::tagTurnTableReward> _prizes;
};

}  // namespace kro::Game::UI
