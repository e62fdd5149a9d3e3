/*
 * Supplies what a spell's information dialog needs on top of the shared unit dialog: its config,
 * the place and size of the picture, the height of the description and its own statistics rows.
 */
#pragma once

#include "Scene/Game/UI/Dialogs/Army/CCUnitInfoDlg.h"

namespace kro::Game::UI {

/// The statistics of one spell. "Jump" and "Freeze" show no values.
class CCSpellsInfoDlg : public CCUnitInfoDlg {
public:
    const char* className() const override { return "CCSpellsInfoDlg"; }

protected:
    void describe(Core::LayoutBindings& layout) override;

    const Model::ObjectConfigElement* config() const override;
    engine::Point picturePlace() const override { return {0.2f, 0.4f}; }
    float pictureScale() const override { return 2.0f; }
    float infoTextY() const override { return 230; }
    const char* openerLayout() const override;
    void drawRows() override;

private:
    void DrawInfo_LighningStorm();
    // Healing is drawn by the same code as lightning damage, so a change to the lightning rows
    // also shows on the healing wave.
    void DrawInfo_HealingWave() { DrawInfo_LighningStorm(); }
    void DrawInfo_Haste();
    void DrawInfo_Jump() {}
    void DrawInfo_Freeze() {}
    /// Damage, or healing when it is below 0.
    void drawStrikeRow(Model::LevelSpecifiedDataType type, const std::string& title, std::string_view unit);
    void drawCostRow(int row);
    void drawFacts();

    engine::Sprite* _speedIcon = nullptr;
    engine::Sprite* _timeIcon = nullptr;
};

}  // namespace kro::Game::UI
