/*
 * Answers the buttons of the home screen by opening their dialogs. The usual path plays the click,
 * hides the bar of building buttons, opens the dialog if a game scene exists and passes reshow()
 * as the callback that brings the bar back. The shop adds a page state as a parameter and gives
 * way to the guide while that is enabled. Some handlers choose between dialogs by the state of the
 * model.
 */
#include <algorithm>

#include "Model/GameModel.h"
#include "Model/Snapshots/PlayerData.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/Map/BuildingInfo.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UI/Common/Indicators.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Dialogs/Progress/Tasks/CCAchivementDlg.h"
#include "Scene/Game/UI/Dialogs/Progress/Tasks/CCTaskListDlg.h"
#include "Scene/Game/UI/Guide/CCGuiderMgr.h"
#include "Scene/Game/UI/Home/SelfUILayer.h"

namespace kro::Game::UI {

using Model::GameModel;

namespace {

constexpr int kShopStatePage = 1;
constexpr int kShopStateResources = 3;
// Goes with the pages that showShopDlg_main opens for a step of the guide.
constexpr int kShopStateGuided = 4;

GameModel& model() {
    return *GameModel::sharedInstance();
}

bool hasScene() {
    return GameScene::currentScene() != nullptr;
}

bool isVisit() {
    return model().sceneMode() == Model::SceneMode::Visit;
}

// Compares by identity, not by content. Without an entity, a scene or a map the answer is false,
// and empty entries in the selection are skipped.
bool isSelectedOnMap(const Core::Entity* entity) {
    const GameScene* scene = GameScene::currentScene();
    const PlaygroundLayer* map = scene ? scene->playground().get() : nullptr;
    return entity && map && std::ranges::any_of(map->selectedBuildings(), [entity](const auto& building) {
               return building && building->entity().get() == entity;
           });
}

}  // namespace

// A building that was let go while the dialog was open, as when the shop starts placing a new one, gets no bar.
DialogCallback SelfUILayer::reshow() {
    // _selection is read when the dialog answers, not when it opens, so a selection changed in
    // between is the one that counts.
    return [this](int, const Core::Parameters&) {
        if (isSelectedOnMap(_selection.get()))
            ShowBtn(_selection);
    };
}

void SelfUILayer::showSettingDlg() {
    playClick();
    HideBtn(false);
    if (hasScene())
        openDialog(kSettingDialog, {}, reshow());
}

void SelfUILayer::showBattleDlg() {
    playClick();
    if (!hasScene())
        return;
    // Tested before the troops, so an empty character list does not keep the union war dialog from
    // opening.
    if (model().unionWarFlag()) {
        openDialog(kUnionWarDialog, {}, reshow());
    } else if (model().localUser()->characters().empty()) {
        // The bar is left alone here, since no dialog opens whose callback could bring it back.
        promptRefusal("TID_NO_TROOPS");
    } else {
        HideBtn(false);
        openDialog(kBattleDialog, {}, reshow());
    }
}

// Without the guide this opens the resources page. With it, only two steps open a shop:
// "shop_main" leads to the defence page and "shop_main2" to the army page. At any other step the
// guide is shown again and the shop stays closed.
void SelfUILayer::showShopDlg_main() {
    playClick();
    CCGuiderMgr& guide = *CCGuiderMgr::sharedInstance();
    if (!guide.isEnabled()) {
        HideBtn(false);
        openDialog(kShopResourcesPage, {}, reshow());
        return;
    }
    const std::string& step = guide.stepName();
    if (step == "shop_main" || step == "shop_main2") {
        ShowBtn(_selection);
        openDialog(step == "shop_main" ? kShopDefensePage : kShopArmyPage, {{PARAMETER_SHOPSTATE, kShopStateGuided}},
                   reshow());
    } else {
        guide.ShowGuider();
    }
}

void SelfUILayer::showShopDlg_treasure() {
    playClick();
    HideBtn(false);
    if (hasScene())
        openDialog(kShopTreasurePage, {{PARAMETER_SHOPSTATE, kShopStatePage}}, reshow());
}

void SelfUILayer::showShopDlg_resources() {
    playClick();
    HideBtn(false);
    if (hasScene())
        openDialog(kShopResourcesPage, {{PARAMETER_SHOPSTATE, kShopStateResources}}, reshow());
}

void SelfUILayer::showShopDlg_shield() {
    playClick();
    HideBtn(false);
    if (hasScene())
        openDialog(kShopShieldPage, {{PARAMETER_SHOPSTATE, kShopStatePage}}, reshow());
}

void SelfUILayer::showFriendDlg() {
    if (hasScene())
        openDialog(kMergeStoneDialog, {}, reshow());
}

void SelfUILayer::showRankDlg() {
    playClick();
    HideBtn(false);
    if (hasScene())
        openDialog(kRankDialog, {}, reshow());
}

void SelfUILayer::showAchivementDlg(engine::Object* sender) {
    playClick();
    HideBtn(false);
    if (!sender)
        return;
    // The achievements open only when they alone have something to offer. No unfinished task and 2
    // owned achievements give the achievement dialog; one unfinished task, or nothing on either
    // side, gives the task list.
    const bool achievementsOnly = CCTaskListDlg::numTaskUnfinished() < 1 && CCAchivementDlg::numAchivementOwned() > 0;
    openDialog(achievementsOnly ? kAchievementDialog : kTaskListDialog, {}, [this](int, const Core::Parameters&) {
        ShowBtn(_selection);
        // The dialog may have changed what the badge counts, so it is worked out again on return.
        CheckAchivementAndTaskList();
    });
}

void SelfUILayer::showLogDlg() {
    playClick();
    // Blanks the badge at once. The stored times are not touched here, so the next CheckDefenseLog
    // works the number out anew from them.
    ShowNumberOnBtn(_btnLog, 0);
    HideBtn(false);
    if (hasScene())
        openDialog(kDefenseLogDialog, {}, reshow());
}

void SelfUILayer::OnBtnAlliance() {
    if (isVisit())
        openDialog(kAllianceDialog);
    else
        openDialog(model().unionData().id.empty() ? kJoinDialog : kMyAllianceDialog);
}

void SelfUILayer::OnBtnSetName() {
    if (!isVisit())
        openDialog(kNicknameDialog);
}

void SelfUILayer::showmatchdlg() {
    playClick();
    openDialog(kMatchDialog);
}

void SelfUILayer::OnBtnQiandao() {
    playClick();
    HideBtn(false);
    openDialog(kDailyLoginDialog, {}, [this](int, const Core::Parameters& result) {
        // The button goes away only on a confirmed result; after any other it stays for another
        // try. The pointer is tested inside the callback because that runs later than the click.
        if (isConfirmed(result) && _btnQiandao)
            _btnQiandao->setVisible(false);
    });
}

void SelfUILayer::OnBtnRoulette() {
    playClick();
    HideBtn(false);
    if (hasScene())
        openDialog(kRouletteDialog, {}, reshow());
}

void SelfUILayer::OnBtnList() {
    playClick();
    HideBtn(false);
    if (hasScene())
        openDialog(kRankListDialog, {}, reshow());
}

void SelfUILayer::OnBtnGoHome() {
    playClick();
    // Only asks for the way back; the scene that receives the message has to carry it out.
    if (GameScene* scene = GameScene::currentScene())
        scene->sendMessage(MESSAGE_UI_BATTLE_BACKTOSELF);
}

}  // namespace kro::Game::UI
