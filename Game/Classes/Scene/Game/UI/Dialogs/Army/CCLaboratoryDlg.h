#pragma once

#include <map>
#include <memory>
#include <string>

#include "Scene/Game/UI/Dialogs/Army/ArmyTools.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"

namespace kro::Game::UI {

/// Lists what the laboratory can research, and shows the research under way. A tap on an item opens its information,
/// where the research is started.
class CCLaboratoryDlg : public CCDialog {
public:
    CCLaboratoryDlg();

    const char* className() const override { return "CCLaboratoryDlg"; }
    void onEnter() override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    /// What an item's next level takes.
    struct Item {
        int level = 0;
        int maxLevel = 0;
        int requiredLaboratory = 0;
        int cost = 0;
        Model::ResourceType resource = Model::ResourceType::None;
        bool unlocked = false;
        std::string tid;
    };

    Item itemOf(const std::string& name) const;
    int laboratoryLevel() const;

    void drawCharTable();
    void drawCharBtn();
    void drawItem(const std::string& name, const LABORATORYBTN& record, bool isSpell);
    void EnableBtn(engine::MenuItem* button, bool on);
    void EnableBtn(bool on);
    void drawResValue(const std::string& name);
    void drawCharRank(const std::string& name);
    void drawUpgradeArea();
    /// The picture of an item's button that blinks while the item is researched.
    engine::Node* markerOf(const std::string& name) const;
    void UpdateFinishNowGem(int seconds);

    void OnBtnUpgrade(engine::MenuItem* sender);
    void OnBtnFinishNow();
    void onResearching(const Core::Message& message);

    std::shared_ptr<Core::Entity> _entity;
    int _laboratoryId = -1;
    std::string _researchName;
    std::map<std::string, LABORATORYBTN> _buttons;
    engine::MenuItem* _freezeButton = nullptr;

    engine::Node* _itemsNode = nullptr;
    engine::Node* _title = nullptr;
    engine::Node* _idleArea = nullptr;
    engine::Node* _busyArea = nullptr;
    engine::Node* _researchTitle = nullptr;
    engine::Node* _totalTime = nullptr;
    engine::MenuItem* _finishNowButton = nullptr;
};

}  // namespace kro::Game::UI
