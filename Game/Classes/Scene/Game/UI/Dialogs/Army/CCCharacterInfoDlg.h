/*
 * Adapts the shared unit information dialog to troops by overriding where the config, picture,
 * opener and rows come from, while the steps common to troops and spells stay in CCUnitInfoDlg.
 */
#pragma once

#include "Scene/Game/UI/Dialogs/Army/CCUnitInfoDlg.h"

namespace kro::Game::UI {

/// The statistics of one troop: damage, hit points and training cost, and how it fights.
class CCCharacterInfoDlg : public CCUnitInfoDlg {
public:
    const char* className() const override { return "CCCharacterInfoDlg"; }

protected:
    void describe(Core::LayoutBindings& layout) override;

    const Model::ObjectConfigElement* config() const override;
    engine::Point picturePlace() const override { return {0.2f, 0.21f}; }
    float pictureScale() const override { return 2.8f; }
    float infoTextY() const override { return 160; }
    const char* openerLayout() const override;
    bool paysInGems() const override;
    void drawRows() override;

private:
    void DrawCharacterInfo();

    // These start as null, so drawing code must allow for one that was not set.
    engine::Node* _attackType = nullptr;
    engine::Node* _attackFond = nullptr;
    engine::Node* _needSpace = nullptr;
    engine::Node* _moveSpeed = nullptr;
};

}  // namespace kro::Game::UI
