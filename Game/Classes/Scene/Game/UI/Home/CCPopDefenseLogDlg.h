#pragma once

#include "Engine/Nodes/BitmapLabel.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"

namespace kro::Game::UI {

/// Tells the player of the raids on the village since it was last shown: up to six, newest first, with the raider
/// and how long ago, and the trophies that they cost together. Opened with `PARAMETER_DEFENSELOG`.
class CCPopDefenseLogDlg : public CCDialog {
public:
    static constexpr std::size_t kMostRows = 6;

    void onEnter() override;
    const char* className() const override { return "CCPopDefenseLogDlg"; }

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    engine::BitmapLabel* _trophiesLabel = nullptr;
};

}  // namespace kro::Game::UI
