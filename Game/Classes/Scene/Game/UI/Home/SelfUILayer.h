#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Nodes/BitmapLabel.h"
#include "Engine/Nodes/MenuItem.h"
#include "Engine/Nodes/NineSliceSprite.h"
#include "Engine/Nodes/Sprite.h"
#include "KroGraphics/Nodes/CCLabelTTFStroke.h"
#include "Model/Config/ModelTypes.h"
#include "Scene/Game/UI/View.h"
#include "Scene/Game/UIBridge/UIManager.h"

namespace kro::Core {
class Entity;
}

namespace kro::Game::UI {

class CCChatDlg;

/// The screen over the player's own village, and over a village that the player visits: resources, workers, level,
/// trophies and shield, the menu buttons around the edges, the bar of actions of the selected building, and the chat
/// panel. It listens to the model and to the playground, and it tells the player of new defences.
class SelfUILayer : public View {
public:
    void onEnter() override;
    const char* className() const override { return "SelfUILayer"; }

    // The counters.

    /// Of gold or elixir; the amount follows.
    void DrawUserMaxRes(Model::ResourceType type, int capacity);
    /// Of gold, elixir or gems.
    void DrawUserCurRes(Model::ResourceType type, int amount);
    void DrawWorker(int total, int idle);
    void DrawTrophy(int trophies);
    void DrawUserExp(int experience);
    void DrawUserName();
    void DrawChatDlg();
    void CheckDefenseLog();
    void CheckAchivementAndTaskList();

    // The steps of the count of gold and elixir, which the HUD runs on itself.

    void ActGoldChange(engine::Node* node, int delta);
    void ActGoldSet(engine::Node* node, int value);
    void ActElxrChange(engine::Node* node, int delta);
    void ActElixrSet(engine::Node* node, int value);
    void ActExpBoxChange(engine::Node*, int) {}
    void ActExpBoxSet(engine::Node*, int) {}

    // The bar of actions.

    /// Chooses the buttons for the entity; an empty one changes nothing.
    void ShowBtn(const std::shared_ptr<Core::Entity>& entity);
    void ShowBtn(const std::vector<engine::Ref<engine::MenuItem>>& buttons);
    /// The selection stays unless `clearSelection`, so that a dialog's callback can bring the same bar back.
    void HideBtn(bool clearSelection);
    void OnShowBtnBefore(engine::Node* node);
    void OnShowBtnAfter(engine::Node* node);

    /// A building that the model refused to place, at the cell where it was to stand.
    void OnSceneCreateBuildingFail(std::string name, const engine::Point& point);

    const std::shared_ptr<Core::Entity>& selection() const { return _selection; }

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    // SelfUILayer.cpp
    void OnMsg();
    void drawUnionBadge();
    void setUnionIcon(int number, const std::string& name);
    void onSelected(const Core::Message& message);
    void onUpgradeCompleted(const Core::Message& message);
    void onTaskArrived(const Core::Message& message);
    void onTaskCompleted(const Core::Message& message);
    void onLeagueInfo();
    void showUnionWar(bool during);
    void openTaskCompleted(int taskId);

    // SelfUILayerCounters.cpp
    void startCount(Model::ResourceType type, int amount);
    void drawBar(engine::NineSliceSprite* bar, engine::Node* frame, int amount, int capacity);

    // SelfUILayerButtons.cpp
    void chooseButtons(const std::shared_ptr<Core::Entity>& entity);
    void ActionShowBtn();
    void calcBtnPoints();
    void ActBegin() { _barBusy = true; }
    void ActEnd() { _barBusy = false; }
    void decoratePrice(engine::MenuItem* button, Model::ResourceType type, int price, bool withGems);
    void decorateBoost(engine::MenuItem* button);
    void decorateEmbedStone(engine::MenuItem* button);
    void decorateCollect(engine::MenuItem* button);
    int wallRowPrice() const;

    // SelfUILayerOpeners.cpp
    void showSettingDlg();
    void showBattleDlg();
    void showShopDlg_main();
    void showShopDlg_treasure();
    void showShopDlg_resources();
    void showShopDlg_shield();
    void showAchivementDlg(engine::Object* sender);
    void showFriendDlg();
    void showLogDlg();
    void showRankDlg();
    void OnBtnGoHome();
    void OnBtnAlliance();
    void OnBtnSetName();
    void showmatchdlg();
    void OnBtnQiandao();
    void OnBtnRoulette();
    void OnExtends() {}
    void OnBtnList();
    /// A callback that brings the bar back for the selection held when it runs.
    DialogCallback reshow();

    // SelfUILayerActions.cpp
    void OnBtnInfo();
    void OnBtnUpgrade();
    void OnBtnCancel();
    void OnBtnBoost();
    void OnBtnCollect(engine::Node* sender);
    void OnBtnTraining();
    void OnBtnResearch();
    void OnBtnSpellForge();
    void OnBtnSell();
    void OnBtnSelectWall();
    void OnBtnImmediately();
    void OnBtnCleaning();
    void OnBtnRotation();
    void OnBtnRepair();
    void OnBtnEmbedStone();
    void OnBtnRepairBow(engine::Object* sender);
    void batchUpdateWall(std::vector<int> objectIds);
    /// The common start of most handlers: false when the tap does nothing.
    bool beginAction();
    void openForSelection(const char* layout);
    void upgradeWallRow(const std::vector<int>& eligible, int total);
    void reloadBow();

    engine::Node* _background = nullptr;
    engine::MenuItem* _btnInfo = nullptr;
    engine::MenuItem* _btnBoost = nullptr;
    engine::MenuItem* _btnUpgrade = nullptr;
    engine::MenuItem* _btnCancel = nullptr;
    engine::MenuItem* _btnCollect = nullptr;
    engine::MenuItem* _btnTraining = nullptr;
    engine::MenuItem* _btnResearch = nullptr;
    engine::MenuItem* _btnSpell = nullptr;
    engine::MenuItem* _btnSell = nullptr;
    engine::MenuItem* _btnSelectWall = nullptr;
    engine::MenuItem* _btnImmediately = nullptr;
    engine::MenuItem* _btnCleaning = nullptr;
    engine::MenuItem* _btnRotation = nullptr;
    engine::MenuItem* _btnRepair = nullptr;
    engine::MenuItem* _btnEmbedStone = nullptr;
    engine::MenuItem* _btnRoulette = nullptr;
    engine::MenuItem* _btnRepairBow = nullptr;
    engine::MenuItem* _btnLeague = nullptr;
    engine::BitmapLabel* _goldLabel = nullptr;
    Graphics::CCLabelTTFStroke* _goldCapacityLabel = nullptr;
    engine::BitmapLabel* _elixirLabel = nullptr;
    Graphics::CCLabelTTFStroke* _elixirCapacityLabel = nullptr;
    engine::BitmapLabel* _gemsLabel = nullptr;
    Graphics::CCLabelTTFStroke* _shieldLabel = nullptr;
    Graphics::CCLabelTTFStroke* _unionWarLabel = nullptr;
    engine::BitmapLabel* _levelLabel = nullptr;
    engine::BitmapLabel* _expLabel = nullptr;
    engine::BitmapLabel* _trophyLabel = nullptr;
    engine::NineSliceSprite* _expBar = nullptr;
    engine::NineSliceSprite* _goldBar = nullptr;
    engine::NineSliceSprite* _elixirBar = nullptr;
    engine::NineSliceSprite* _boxBar = nullptr;
    engine::BitmapLabel* _workersLabel = nullptr;
    Graphics::CCLabelTTFStroke* _nameLabel = nullptr;
    Graphics::CCLabelTTFStroke* _buildingNameLabel = nullptr;
    engine::Sprite* _elixirIcon = nullptr;
    engine::Sprite* _goldIcon = nullptr;
    engine::Sprite* _boxLight = nullptr;
    engine::MenuItem* _btnLog = nullptr;
    engine::MenuItem* _btnBattle = nullptr;
    engine::MenuItem* _btnRank = nullptr;
    engine::MenuItem* _btnAchivement = nullptr;
    engine::MenuItem* _btnShop = nullptr;
    engine::MenuItem* _btnFriend = nullptr;
    engine::MenuItem* _btnSetting = nullptr;
    engine::MenuItem* _btnShopResources = nullptr;
    engine::MenuItem* _btnShopShield = nullptr;
    engine::MenuItem* _btnShopTreasure = nullptr;
    engine::NineSliceSprite* _workersFrame = nullptr;
    engine::NineSliceSprite* _shieldFrame = nullptr;
    engine::MenuItem* _btnGoHome = nullptr;
    engine::MenuItem* _btnQiandao = nullptr;
    engine::MenuItem* _btnUnion = nullptr;
    engine::MenuItem* _btnExtends = nullptr;
    engine::MenuItem* _btnList = nullptr;
    float _barRestY = 0;

    std::vector<engine::Ref<engine::MenuItem>> _allButtons;
    std::vector<engine::Ref<engine::MenuItem>> _shownButtons;
    std::shared_ptr<Core::Entity> _selection;
    int _selectionCount = 0;
    int _goldCapacity = 0;
    int _elixirCapacity = 0;
    int _shownGold = 0;
    int _shownElixir = 0;
    /// What the last change of each said, which every count ends on.
    int _newestGold = 0;
    int _newestElixir = 0;
    bool _barBusy = false;
    bool _goldCounting = false;
    CCChatDlg* _chatPanel = nullptr;
};

}  // namespace kro::Game::UI
