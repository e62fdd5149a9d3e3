/*
 * Fills the battle dialog with the attack cost, the trophies and the mission stars, and places the
 * campaign map in a vertical scroll view. A press of the search button passes three checks in
 * turn, the user name, the shield and the gold, and a check that fails opens a dialog instead of
 * going on. When they are passed, the search leaves as a message to the current scene, which
 * carries a battle id just when the guide is on.
 */
#include "Scene/Game/UI/Dialogs/Battle/CCBattleDlg.h"

#include "Around/AppGlobal.h"
#include "KroFramework/Layout/NodeLoader.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/Texts.h"
#include "Model/GameModel.h"
#include "Model/ModelNames.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/UI/Battle/BattleParts.h"
#include "Scene/Game/UI/Common/Costs.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/Battle/CCLocalMap.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Guide/CCGuiderMgr.h"
#include "Scene/Game/UI/UILayer.h"

namespace kro::Game::UI {

namespace {

const Utilities::Creatable<CCBattleDlg> kCreatable{"CCBattleDlg"};

/// The first mission, which the guide's battle is.
constexpr int kGuideMission = 10;

Model::GameModel& model() {
    return *Model::GameModel::sharedInstance();
}

void searchEnemy(Core::Parameters parameters = {}) {
    if (GameScene* scene = GameScene::currentScene())
        scene->sendMessage(MESSAGE_DIALOG_BATTLEDLG_SEARCHENEMY, std::move(parameters));
}

}  // namespace

void CCBattleDlg::describe(Core::LayoutBindings& layout) {
    layout.member("trophycount", _trophyLabel);
    layout.member("findnextgold", _costLabel);
    layout.member("maplayer", _mapLayer);
    layout.member("resbox", _rewardBox);
    layout.member("npc_golds", _missionGold);
    layout.member("npc_elixies", _missionElixir);
    layout.member("npc_stars", _starsLabel);
    layout.button("OnBtnSearch", &CCBattleDlg::OnBtnSearch);
    CCDialog::describe(layout);
}

void CCBattleDlg::onEnter() {
    CCDialog::onEnter();
    setText(_costLabel, std::to_string(attackCost()));
    setText(_trophyLabel, std::to_string(model().localUser()->trophies()));

    // The test of _scrollView keeps a second entry from building another map; the star total is
    // also worked out just on that first build.
    if (_mapLayer && !_scrollView) {
        const auto root = Core::NodeLoader().loadNodeFromConfiguration(kLocalMap);
        if (auto* map = dynamic_cast<CCLocalMap*>(root.get())) {
            _map = map;
            map->setAnchorPoint({});
            map->setPosition({});
            map->setContentSize(map->getMapSize());
            // The loot nodes must be set before addChild below: on entering the scene the map
            // selects a mission and writes its gold and elixir into them.
            map->setRewardNodes(_rewardBox, _missionGold, _missionElixir);
            _scrollView = CCScrollView::create(_mapLayer->getContentSize(), map);
            _scrollView->setPosition({});
            _scrollView->setContentSize(map->getMapSize());
            _scrollView->setDelegate(this);
            _scrollView->setTouchPriority(kListPriority);
            _scrollView->setDirection(CCScrollView::Direction::Vertical);
            _scrollView->setClipScale(UILayer::scaleXByScreenSize(), UILayer::scaleYByScreenSize());
            _mapLayer->addChild(_scrollView);
            // The map finds its mission as it enters the scene, which it just has.
            _scrollView->setContentOffset(map->getFocusPoint(), false);
        }
        int most = 0;
        const int won = model().NpcMissionStars(most);
        setText(_starsLabel, std::to_string(won) + "/" + std::to_string(most));
    }

    if (deviceType() != AppGlobal::kPhone)
        setPosition({});
    if (CCGuiderMgr::sharedInstance()->isEnabled())
        CCGuiderMgr::sharedInstance()->ShowGuider();
}

void CCBattleDlg::OnBtnSearch() {
    playClick();
    const auto& self = *model().localUser();
    if (self.userName().empty()) {
        openDialog(kNicknameDialog, {}, [](int, const Core::Parameters&) {});
        return;
    }
    // The cast drops any fraction, so 0.9 left counts as no shield and 1.0 as a shield to be
    // confirmed away first.
    if (static_cast<int>(self.shieldTime()) >= 1) {
        openDialog(kConfirmDialog,
                   {{PARAMETER_TITLE, Utilities::getStringByTID("TID_POPUP_SHIELD_REMOVAL_TITLE")},
                    {PARAMETER_HINTTXT, Utilities::getStringByTID("TID_POPUP_SHIELD_REMOVAL")},
                    {PARAMETER_USEGEMS_TYPE, 2}},
                   [self = engine::WeakRef<CCBattleDlg>(this)](int, const Core::Parameters& result) {
                       // The answer can come after this dialog is gone; lock() then gives null and
                       // no search starts.
                       const auto alive = self.lock();
                       if (alive && isConfirmed(result))
                           alive->Search();
                   });
        return;
    }
    Search();
}

void CCBattleDlg::Search() {
    if (!GameScene::currentScene())
        return;
    // Runs when the offer of gems is confirmed. It captures nothing, so it works even if the
    // dialog has closed by then, and it starts a search without a battle id.
    const auto onOffer = [](int, const Core::Parameters& result) {
        if (isConfirmed(result))
            searchEnemy();
    };
    // Without the gold, the offer of gems for what is missing is open now.
    if (!checkAmount(Model::ResourceType::Gold, attackCost(), onOffer))
        return;
    // The gold is checked before this choice, so the guided battle also needs the attack cost at
    // hand.
    if (CCGuiderMgr::sharedInstance()->isEnabled()) {
        CCGuiderMgr::sharedInstance()->ShowGuider();
        searchEnemy({{Model::Data::PARAMETER_BATTLE_ID, kGuideMission}});
    } else {
        searchEnemy();
    }
}

}  // namespace kro::Game::UI
