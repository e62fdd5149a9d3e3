#pragma once

#include <vector>

#include "Around/Web/WebReplies.h"
#include "Engine/Nodes/Sprite.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"

namespace kro::Game::UI {

/// The ten prizes of a batch spin, shown and given one after another. The first close of its own shows the rest at
/// once, the second closes. The server has booked them all, so however the dialog ends (its button, the back key, a
/// screen that replaces it) each prize is given once.
class CCBatchRollDlg : public CCDialog {
public:
    CCBatchRollDlg() : CCDialog({.touchPriority = kGenericDialogPriority, .animates = true}) {}

    void onEnter() override;
    void onExit() override;
    void closeDialog(engine::Object* sender) override;
    /// Closes without stopping at the whole list first: what the reveal has not reached is shown and given as it goes.
    void closeDialog(engine::Object* sender, const Core::Parameters& result) override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void showRewordIn(std::size_t index);
    void setReword(engine::Node* slot, engine::Node* caption, engine::Sprite* icon, const std::string& text);
    /// The slot and caption of a prize, and its icon placed in the slot; false without an icon.
    bool placePrize(std::size_t index);
    /// Stops the reveal, and shows and gives every prize that it has not reached.
    void revealRest();
    /// Gives the prizes before `end` that have not been given.
    void giveUpTo(std::size_t end);
    /// The prizes of the list that are shown, at most one a slot.
    std::size_t shownCount() const;

    engine::MenuItem* _btnOK = nullptr;
    engine::MenuItem* _btnCancel = nullptr;
    bool _finished = false;
    std::size_t _revealing = 0;
    /// The prizes from the front of the list that the local village has been given.
    std::size_t _given = 0;
    bool _gemsGiven = false;
    std::vector<Around::Web::tagTurnTableReward> _prizes;
};

}  // namespace kro::Game::UI
