/*
 * Shows the two unions at war, the time left and the enemy's members with their status, and starts
 * a battle against a chosen one. Entry fills the header from the data manager and asks for the
 * enemy's states; the answer is kept in _states and drawn as rows. Clock messages drive both the
 * remaining time and the refresh button, whose gray look is itself the lock that OnBtnRefresh
 * tests. The page closes when a message says that the war is over or when an opponent has been
 * found.
 */
#include "Scene/Game/UI/Dialogs/Union/CCUnionWarDlg.h"

#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Model/GameModel.h"
#include "Model/Net/DataLog.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/Rank/RankRows.h"
#include "Scene/Game/UI/Dialogs/Union/UnionPages.h"

namespace kro::Game::UI {

using Model::GameModel;
using Model::Data::LOG;
using Utilities::getStringByTID;

namespace {

const Utilities::Creatable<CCUnionWarDlg> kCreatable{"CCUnionWarDlg"};

constexpr engine::Color3 kStatusColor{255, 0, 100};
constexpr float kStatusGap = 10;
constexpr float kExtraStatusX = 1020;
constexpr float kNoIconX = 300;

// Ties a failed search's result code to its log line and to the id of the text shown to the
// player.
struct SearchRefusal {
    int result;
    const char* log;
    const char* tid;
};
constexpr std::array kSearchRefusals{
    SearchRefusal{-1, "searchBattlePrepare result:fail", "TID_ATTACK_FAIL_NORECORD"},
    SearchRefusal{25, "searchBattlePrepare result:online", "TID_ATTACK_FAIL_TARGET_ONLINE"},
    SearchRefusal{26, "searchBattlePrepare result:shield", "TID_ATTACK_FAIL_SHIELD"},
    SearchRefusal{31, "searchBattlePrepare result:attacking", "TID_ATTACK_FAIL_ALREADY_UNDER_ATTACK"},
};

// Null for a missing node and for one of another class, so callers can test a single pointer.
Graphics::Sprite* image(engine::Node* node) {
    return dynamic_cast<Graphics::Sprite*>(node);
}

// Reads the normal image alone, which is enough because setGray changes both images together. If
// the normal image is not a Graphics::Sprite, the button counts as not gray.
bool isGray(engine::MenuItem* button) {
    const Graphics::Sprite* normal = image(button->getNormalImage());
    return normal && normal->isGray();
}

void setGray(engine::MenuItem* button, bool gray) {
    // The selected image is included so that the button keeps its gray look while it is pressed.
    for (engine::Node* state : {button->getNormalImage(), button->getSelectedImage()})
        if (Graphics::Sprite* sprite = image(state))
            sprite->setGray(gray);
}

// Returns a reference into the model, so the wait that OnBtnRefresh sets is stored there and not
// in a copy.
Model::Data::CPlayerData_i::UnionWar& war() {
    return GameModel::sharedInstance()->localVillage().unionWar();
}

void addStatus(const RankRows::Row& row, const std::string& text, float x) {
    if (!row.background)
        return;
    const auto label = Graphics::CCLabelTTFStroke::create(text, RankRows::kFont, 30, 3, engine::kBlack,
                                                          engine::HAlign::Center, engine::VAlign::Top);
    label->setColor(kStatusColor);
    // Anchored at the middle of its left edge, so `x` is where the text begins, however long it
    // is.
    label->setAnchorPoint({0, 0.5f});
    label->setPosition({x, row.cy});
    row.background->addChild(label);
}

}  // namespace

void CCUnionWarDlg::describe(Core::LayoutBindings& layout) {
    layout.member("myUnionIcon", _myUnionIcon);
    layout.member("myUnionName", _myUnionName);
    layout.member("otherUnionIcon", _otherUnionIcon);
    layout.member("otherUnionName", _otherUnionName);
    layout.member("remainTime", _remainTime);
    layout.member("ItemsNode", _itemsNode);
    layout.member("unionMember", _unionMember);
    layout.member("refreshTime", _refreshTime);
    layout.member("btnRefresh", _btnRefresh);
    layout.button("OnBtnRefresh", &CCUnionWarDlg::OnBtnRefresh);
    CCDialog::describe(layout);
}

void CCUnionWarDlg::onEnter() {
    CCDialog::onEnter();
    RankRows::drawSoon(background(), [this] {
        RankRows::makeTable(background(), _itemsNode, [this](engine::Node* row) { OnPopup(row); });
        drawTableItem();
    });
    // Registered before the enemy's states are requested below, so the answer finds its handler.
    registerMessageHandler(Model::Data::NOTIFY_UNION_ATTACK_REMAINTIME, &CCUnionWarDlg::onWarClock);
    registerMessageHandler(Model::Data::NOTIFY_UNION_ATTACK_DURING, &CCUnionWarDlg::onWarState);
    registerMessageHandler(Model::Data::NOTIFY_UNION_ENEMY_STATUS, &CCUnionWarDlg::onEnemyStates);

    const Model::Data::ENEMY_INFO enemy = Model::Data::CDataManager::s_inst->enemyUnion();
    setDlgHeadInfo(enemy);
    // Without an enemy there is nobody to ask about, and the table stays without rows.
    if (!enemy.id.empty())
        Model::Data::CDataManager::s_inst->Union_EnemyStates(enemy.id);
    // Applies the wait kept in the model right away, so the button is correct before the first
    // clock message.
    if (_btnRefresh)
        checkRefresh(war().refreshRemain);
}

void CCUnionWarDlg::setDlgHeadInfo(const Model::Data::ENEMY_INFO& enemy) {
    const kro::UnionInfo& own = UnionPages::ownUnion().info;
    changeUnionInfo(own.flag(), own.name(), enemy.flag, enemy.name);
}

void CCUnionWarDlg::changeUnionInfo(int ownFlag, const std::string& ownName, int enemyFlag,
                                    const std::string& enemyName) {
    UnionPages::showBadge(_myUnionIcon, ownFlag);
    setText(_myUnionName, ownName);
    UnionPages::showBadge(_otherUnionIcon, enemyFlag);
    setText(_otherUnionName, enemyName);
}

// Turns the seconds left into the button's state. At 0 a gray button is released and gets its
// refresh text back, while one already released is left alone, so repeated clock messages do no
// extra work. With time left, say 90, the button is made gray if it is not yet, and the time is
// rewritten on each call.
void CCUnionWarDlg::checkRefresh(int seconds) {
    if (!_btnRefresh)
        return;
    if (seconds == 0) {
        if (isGray(_btnRefresh)) {
            setGray(_btnRefresh, false);
            setText(_refreshTime, getStringByTID("TID_UNION_REFRESH"));
        }
        return;
    }
    if (!isGray(_btnRefresh))
        setGray(_btnRefresh, true);
    setText(_refreshTime, Utilities::getTime2BySec(seconds));
}

void CCUnionWarDlg::OnBtnRefresh() {
    LOG("Refresh");
    CShopTableView* table = RankRows::tableOf(background());
    // The gray look is the only sign of a running wait, so this test is what enforces it.
    if (!_btnRefresh || isGray(_btnRefresh) || !table)
        return;
    // The old rows go at once, and the table stays empty until onEnemyStates brings new ones.
    RankRows::showRows(table, {});
    // The wait is kept in the model and not in this page, so onEnter finds it again after the page
    // has been closed and reopened.
    war().refreshRemain = Model::Data::CPlayerData_i::UnionWar::kRefreshInterval;
    const std::string& enemy = Model::Data::CDataManager::s_inst->enemyUnion().id;
    if (!enemy.empty())
        Model::Data::CDataManager::s_inst->Union_EnemyStates(enemy);
}

void CCUnionWarDlg::onEnemyStates(const Core::Message& message) {
    if (message.get(Model::Data::PARAMETER_RESULT_INT) != 0)
        return;
    // The alliance page reads a ResUnionMembers under this same key; here it holds a
    // ResUnionMemberStatus, so the type asked for has to match the message being handled.
    _states = message.get<kro::ResUnionMemberStatus>(Model::Data::PARAMETER_UNION_RESMEMBERS);
    drawTableItem();
}

void CCUnionWarDlg::onWarClock(const Core::Message& message) {
    setText(_remainTime, Utilities::getTime2BySec(message.get(Model::Data::PARAMETER_REMAINTIME)));
    if (_btnRefresh)
        checkRefresh(message.get(Model::Data::PARAMETER_UNION_REFRESH_REMAIN));
}

void CCUnionWarDlg::onWarState(const Core::Message& message) {
    // Only the end of the war matters here; a message that it goes on changes nothing.
    if (!message.get(Model::Data::PARAMETER_UNION_WAR_STATE))
        closeDialog(nullptr);
}

// Runs once when the table is made and again for each successful answer, so the rows appear
// whichever of the two comes first.
void CCUnionWarDlg::drawTableItem() {
    CShopTableView* table = RankRows::tableOf(background());
    if (!table)
        return;
    const float width = table->getContentSize().width;
    std::vector<engine::Ref<engine::Node>> rows;
    for (int i = 0; i < _states.status_size(); ++i) {
        const kro::UnionMemberStatus& member = _states.status(i);
        const RankRows::Row row =
            RankRows::memberRow(width, i, member.user_id(), member.type(), member.user_name(), member.exp());
        if (row.background) {
            const engine::Node* icon = row.background->getChildByTag(RankRows::kRowIconTag);
            // The status starts just right of the row's icon: an icon at 260 that is 60 wide gives
            // 260 + 60 + 10 = 330. Without an icon it starts at 300 + 10 = 310.
            const float statusX =
                icon ? icon->getPosition().x + icon->getContentSize().width + kStatusGap : kNoIconX + kStatusGap;
            addStatus(row, member.desc(), statusX);
            addStatus(row, member.extra_desc(), kExtraStatusX);
        }
        RankRows::addSeparator(row, 1280);
        RankRows::addTrophies(row, 1424, member.trophy());
        rows.push_back(row.node);
    }
    RankRows::showRows(table, std::move(rows));
}

void CCUnionWarDlg::OnPopup(engine::Node* sender) {
    const int index = RankRows::tappedRow(sender, _states.status_size());
    if (index < 0)
        return;
    // Copied, since a fresh answer may replace _states while the popup is open.
    const kro::UnionMemberStatus member = _states.status(index);
    if (member.user_id() == GameModel::sharedInstance()->LocalUserID())
        return;
    constexpr int kAttackable = 0;
    // The second list runs parallel to the first, one flag per button. A member whose status is
    // not 0 still gets the popup, but with the attack marked as not usable.
    openDialog(
        kButtonDialog,
        {{PARAMETER_TITLE, member.user_name()},
         {PARAMETER_DIALOG_POS, RankRows::popupPoint(sender)},
         {PARAMETER_BUTTONDLG_BTNS, std::vector{getStringByTID("TID_UNION_POPUP_ATTACK")}},
         {PARAMETER_BUTTONDLG_BTN_CANUSE, std::vector{member.status() == kAttackable}}},
        [self = engine::Ref<CCUnionWarDlg>(this), userId = member.user_id()](int tag, const Core::Parameters& result) {
            // Battle id 0 is passed through to the search and on to the scene.
            if (tag == 0 && isConfirmed(result))
                self->targetBattle(0, userId);
        });
}

void CCUnionWarDlg::targetBattle(int battleId, const std::string& userId) {
    // The page may have closed by the time the opponent comes; the model is in battle mode then all the same.
    const auto onResult = [self = engine::Ref<CCUnionWarDlg>(this), battleId](int result) {
        if (result == 0) {
            // The scene is looked up only when the result comes. If there is none the message is
            // skipped, but the page closes all the same.
            if (GameScene* scene = GameScene::currentScene())
                scene->sendMessage(MESSAGE_DIALOG_BATTLEDLG_SEARCHENEMY,
                                   {{Model::Data::PARAMETER_BATTLE_ID, battleId}});
            self->closeDialog(nullptr);
            return;
        }
        // Result 25, for example, picks the row whose text says that the target is online. After a
        // refusal the page stays open for another choice.
        const auto refusal = std::find_if(kSearchRefusals.begin(), kSearchRefusals.end(),
                                          [result](const SearchRefusal& row) { return row.result == result; });
        if (refusal != kSearchRefusals.end()) {
            LOG("%s", refusal->log);
            promptRefusal(refusal->tid);
        } else {
            // A code not in the table is logged with its number, while the player sees the same
            // text as for -1.
            LOG("searchBattlePrepare result:%d", result);
            promptRefusal("TID_ATTACK_FAIL_NORECORD");
        }
    };
    GameModel::sharedInstance()->searchBattlePrepare(battleId, onResult, /*revenge=*/true, userId);
}

}  // namespace kro::Game::UI
