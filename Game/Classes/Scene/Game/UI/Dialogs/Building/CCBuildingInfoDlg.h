#pragma once

#include <memory>

#include "Scene/Game/UI/Dialogs/Building/BuildingStats.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"

namespace kro::Game::UI {

/// Tells what a building is and does at its level, and changes nothing. It is opened with `PARAMETER_ENTITYPTR`, the
/// building's entity. While it is open, a mine's or a pump's store follows the production.
class CCBuildingInfoDlg : public CCDialog {
public:
    using EntityPtr = std::shared_ptr<Core::Entity>;

    const char* className() const override { return "CCBuildingInfoDlg"; }
    void onEnter() override;

    /// Each describes one kind of building, and is false for any other kind.
    bool DrawDefenseBuilding(const EntityPtr& building);
    bool DrawOnlyHitPointBuilding(const EntityPtr& building);
    bool DrawElixirPumpBuilding(const EntityPtr& building);
    bool DrawGoldMineBuilding(const EntityPtr& building);
    bool DrawElixirStorageBuilding(const EntityPtr& building);
    bool DrawGoldStorageBuilding(const EntityPtr& building);
    bool DrawTownHallBuilding(const EntityPtr& building);
    bool DrawTroopHousingBuilding(const EntityPtr& building);
    bool DrawSpellForgeBuilding(const EntityPtr& building);
    bool DrawBombBuilding(const EntityPtr& building);

    /// Turns the filled items node into a list.
    void drawCharTable(bool enabled);

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    /// The bars and the description of a kind, when the building is of it.
    bool describeAs(const Core::Entity& building, BuildingRows rows);
    void showStone(const BuildingFacts& building);
    /// The troops or spells at hand, in a row of cells.
    void showUnits(bool spells);
    void followProduction(int capacity);

    EntityPtr _entity;
    BuildingStats _stats;
    engine::Node* _itemsNode = nullptr;
    Graphics::CCLabelTTFStroke* _title = nullptr;
    engine::Label* _infoText = nullptr;
    Graphics::Sprite* _light = nullptr;
    engine::Label* _stoneLabel = nullptr;
};

}  // namespace kro::Game::UI
