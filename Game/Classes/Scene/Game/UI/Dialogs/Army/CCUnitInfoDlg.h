#pragma once

#include <array>
#include <memory>
#include <string>

#include "Engine/Nodes/Sprite.h"
#include "Model/Config/ObjectConfigElement.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"

namespace kro::Game::UI {

/// What the information of a troop and of a spell have in common. Opened from a barrack or spell forge (mode 1) it
/// shows the values of the unit's level and its description; from the laboratory (2, or 3 while another research runs)
/// each value with the gain of the next level, and a button that starts the research.
class CCUnitInfoDlg : public CCDialog {
public:
    void onEnter() override;

protected:
    /// A statistics row: a value at the unit's level, at the highest and at the next.
    struct Values {
        int current = 0;
        int highest = 0;
        int next = 0;
    };

    void describe(Core::LayoutBindings& layout) override;

    virtual const Model::ObjectConfigElement* config() const = 0;
    /// Where the picture stands, in fractions of the panel, and how large.
    virtual engine::Point picturePlace() const = 0;
    virtual float pictureScale() const = 0;
    virtual float infoTextY() const = 0;
    /// The layout of the dialog that opened this one in information mode.
    virtual const char* openerLayout() const = 0;
    virtual bool paysInGems() const { return false; }
    virtual void drawRows() = 0;

    bool isResearchFace() const { return _mode != 1; }
    Values valuesOf(Model::LevelSpecifiedDataType type) const;
    /// Row 0 to 2. The value is followed by `unit`, and on the research face by a "+" and the gain.
    void drawRow(int row, const Values& values, const std::string& title, std::string_view unit, bool absolute,
                 engine::Sprite* icon);
    /// Hides row 1's damage icon and shows a copy of the hit-point icon there instead.
    engine::Sprite* healIcon(int row);
    void drawUnitTime(int seconds);
    void DrawUpgradeBtn();

    std::string _name;
    int _mode = 1;
    std::shared_ptr<Core::Entity> _entity;
    Model::CharacterType _characterType = Model::CharacterType::None;
    int _level = 0;

    engine::Node* _title = nullptr;
    std::array<engine::NineSliceSprite*, 3> _bars{};
    std::array<engine::NineSliceSprite*, 3> _nextBars{};
    engine::NineSliceSprite* _barFrame = nullptr;
    std::array<engine::Node*, 3> _rowTitles{};
    std::array<engine::Node*, 3> _rowValues{};
    engine::Sprite* _hitpointIcon = nullptr;
    engine::Sprite* _elixirIcon = nullptr;
    engine::Sprite* _damageIcon = nullptr;
    engine::Node* _infoText = nullptr;
    engine::Node* _infoArea = nullptr;
    engine::Node* _attackAim = nullptr;
    engine::Node* _trainingTime = nullptr;
    engine::MenuItem* _upgradeButton = nullptr;
    engine::Node* _upgradeTimePanel = nullptr;
    engine::Node* _upgradeTime = nullptr;

private:
    void OnBtnBack();
    void OnBtnUpgrade(engine::MenuItem* sender);
    void startResearch();
    int researchCost() const;
};

}  // namespace kro::Game::UI
