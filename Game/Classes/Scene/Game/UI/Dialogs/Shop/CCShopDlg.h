#pragma once

#include <string>

#include "Engine/Nodes/Menu.h"
#include "Model/Config/ModelTypes.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"

namespace kro::Game::UI {

/// The shop, one page at a time. A page's layout names this class and its page by "shopdlg_tag"; the page's rows
/// stand in "ItemsNode" and become one sideways list. Building rows hand their building to placement; the treasure,
/// shield and stone pages sell on the spot.
class CCShopDlg : public CCDialog {
public:
    /// The page tags. A tab button carries the tag of the page it opens.
    enum Page : int {
        kTreasurePage = 100000,
        kArmyPage = 200000,
        kResourcesPage = 300000,
        kDefensePage = 400000,
        kComingSoonPage = 500000,
        kShieldPage = 600000,
        kStonePage = 700000,
    };

    /// The bits of `PARAMETER_SHOPSTATE`.
    enum State : int { kLowered = 1, kWorkerOnly = 2, kFixed = 4 };

    /// The row of the worker building on the resources page.
    static constexpr unsigned kWorkerRow = 300005;

    void onEnter() override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    // The building pages.
    void drawBtn();
    void addBuildingBtn();
    void drawShopTable();
    void OnShowItem(engine::Node* row);
    void drawBtn_building_act(engine::MenuItem* item);
    void drawBtn_building(engine::MenuItem* item);
    std::string getItemNameByTag(unsigned tag) const;
    static void drawEntityOnBtn(const std::string& name, engine::Node* image, const std::string& key);
    bool drawBuildingCount(engine::Node* image, const std::string& name) const;
    static void drawBuildingName(engine::Node* image, const std::string& text);
    static void drawBuildingTime(engine::Node* image, const std::string& text);
    static void drawBtnState(engine::Node* normal, engine::Node* selected);
    void OnBtnItem(engine::MenuItem* sender);
    void OnBtnInfo(engine::Node* sender);
    void FlipBtn(engine::MenuItem* item, bool toInfo);
    bool isBuildingPage() const;

    // The pages that sell on the spot.
    void drawBtn_treasure(engine::MenuItem* item);
    void OnBtnBuyGolds(engine::MenuItem* item);
    void OnBtnBuyElixies(engine::MenuItem* item);
    void buyPack(engine::MenuItem* item, Model::ResourceType type);
    void drawBtn_shield(engine::MenuItem* item);
    void onBtnBuyShield(int tag);
    void addStoneBtn();
    static void drawBtn_stone(engine::MenuItem*) {}
    static void setOwnStoneCnt(engine::Node* image, const std::string& colour, int level);
    void OnBtnItem_stone(engine::MenuItem* item);

    engine::Ref<engine::Node> _itemsNode;
    int _shopTag = 0;
    int _shopState = 0;
    int _noBackOffset = 0;
    bool _isUseGemsOpen = false;
};

/// Greys a row button: its images, the icons of its price and its picture.
void GrayBtn(engine::MenuItem* item);

/// Shows a price in the label tagged 200 of a row image, with the icon of its currency after it.
void drawResValue(engine::Node* image, int value, bool notAffordable, Model::ResourceType type);

/// Shrinks the name on a row image to one line that leaves the corner free.
void fitName(engine::Node* image);

/// Whether the local player holds less than `price` of a currency that can be held.
bool isShortOf(Model::ResourceType type, int price);

}  // namespace kro::Game::UI
