#pragma once

#include <memory>
#include <string>

#include "Engine/Nodes/MenuItem.h"
#include "Scene/Game/UI/Dialogs/Building/BuildingStats.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"

namespace kro::Game::UI {

/// Shows what the next level of a building brings, and starts its upgrade. It is opened with `PARAMETER_ENTITYPTR`,
/// the building's entity, and closes at once for a building that it cannot describe.
class CCUpgradeDlg : public CCDialog {
public:
    using EntityPtr = std::shared_ptr<Core::Entity>;

    const char* className() const override { return "CCUpgradeDlg"; }
    void onEnter() override;

    /// The price on the button, in its resource, and whether the town hall allows the upgrade.
    void DrawUpgradeBtn();
    void OnBtnUpgrade();

    /// Each compares the two levels of one kind of building, and is false for any other kind.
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

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    /// The bars of a kind, when the building is of it.
    bool compareAs(const Core::Entity& building, BuildingRows rows);
    void showPreview(const BuildingFacts& building);
    void startUpgrade(bool advancesGuide);

    /// The buildings that the next town hall level allows, each with a small model.
    void listNewBuildings(const BuildingFacts& townHall);
    void createTableView();
    void drawEntityOnItem(engine::Node* row, const std::string& name);
    static bool getShopItemInfo(const std::string& name, const engine::Node& row, float& scale,
                                engine::Point& position);
    /// The troops or spells whose building level is the next one.
    void showUnlockedUnits(const BuildingFacts& building, bool spells);

    EntityPtr _entity;
    bool _townHallTooLow = false;
    BuildingStats _stats;
    engine::Node* _itemsNode = nullptr;
    Graphics::CCLabelTTFStroke* _title = nullptr;
    engine::MenuItem* _upgradeButton = nullptr;
    Graphics::Sprite* _light = nullptr;
    Graphics::CCLabelTTFStroke* _time = nullptr;
    engine::Label* _townHallNotice = nullptr;
    engine::Label* _unlockCaption = nullptr;
    engine::NineSliceSprite* _unlockBox = nullptr;
};

}  // namespace kro::Game::UI
