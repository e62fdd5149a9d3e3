/*
 * Chooses the tip shown over an entity from two tables keyed by the owner's name, one for idle
 * owners and one for full ones. `_full` decides between the tables, while `_selected` and `_busy`
 * hold tips back.
 */
#include <algorithm>
#include <array>
#include <span>

#include "Components/Overlay/EntityUI.h"
#include "KroFramework/Utilities/Texts.h"
#include "Scene/Game/SceneOwner.h"

namespace kro::Game::Components {

namespace {

struct Tip {
    std::string_view building;
    const char* animation;
    /// A text id, or else the text itself; with neither, the label stays as it is.
    std::string_view tid = {};
    std::string_view text = {};

    std::string words() const { return tid.empty() ? std::string(text) : Utilities::getStringByTID(tid); }
};

constexpr std::array kIdleTips{
    Tip{"Barrack", "showTrainTip", "TID_BUILDING_TEXT_TRAIN"},
    Tip{"Laboratory", "showResearchTip", "TID_BUTTON_UPGRADE_TROOPS"},
    Tip{"Spell Forge", "showMixTip", "TID_BUILDING_TEXT_CREATE_SPELL"},
    Tip{"-------", "showHelpTip"},
};

constexpr std::array kFullTips{
    Tip{"Barrack", "showAttationTip", {}, "!!!"},
    Tip{"Laboratory", "showFullTip", "TID_BUILDING_TEXT_FULL"},
    Tip{"Spell Forge", "showFullTip", "TID_BUILDING_TEXT_FULL"},
    Tip{"Troop Housing", "showFullTip", "TID_BUILDING_TEXT_FULL"},
};

// The result points into one of the constant tables, so it stays valid; null means that the owner
// has no tip there.
const Tip* tipOf(std::span<const Tip> tips, std::string_view building) {
    const auto tip = std::ranges::find(tips, building, &Tip::building);
    return tip == tips.end() ? nullptr : &*tip;
}

}  // namespace

void EntityUI::showTip() {
    if (_selected || _busy)
        return;
    if (_full) {
        showFullTip();
    } else if (const Tip* tip = tipOf(kIdleTips, _ownerName); tip && !isVisiting()) {
        if (!tip->tid.empty())
            setText("tipName", tip->words());
        runAnimation(tip->animation);
    }
}

void EntityUI::showFullTip() {
    // Tested here as well as in `showTip`, because a direct call while the owner is selected has
    // to take the tip away.
    if (_selected) {
        hideTip();
    } else if (const Tip* tip = tipOf(kFullTips, _ownerName); tip && !isVisiting()) {
        setText("tipName", tip->words());
        runAnimation(tip->animation);
    }
}

void EntityUI::hideTip() {
    runAnimation("hideTip");
}

void EntityUI::onFullTip() {
    // Only the first report counts until `onVacateTip` or `onTrainingStart` clears the flag, so
    // repeats don't restart the animation.
    if (std::exchange(_full, true))
        return;
    // Has to come before `setToNormal`, since `showTip` shows nothing while `_busy` is set.
    _busy = false;
    // The idle look brings the full tip with it.
    setToNormal();
}

void EntityUI::onVacateTip() {
    _full = false;
    hideTip();
}

bool EntityUI::ownerHasTips() const {
    return tipOf(kFullTips, _ownerName) != nullptr;
}

}  // namespace kro::Game::Components
