/*
 * Joins the home screen's layout to its fields and handlers, draws the first state from the model
 * and then keeps it current by messages. describe gives the fields their nodes and onEnter reads
 * them, so the layout has to be loaded by then. onEnter draws the counters, registers the handlers
 * through OnMsg and only afterwards sends itself a message. Selection messages fill _selection and
 * _selectionCount, which the action bar and its handlers share. Hiding the bar with false keeps
 * that selection, so that the same bar can come back later.
 */
#include "Scene/Game/UI/Home/SelfUILayer.h"

#include "Around/AppGlobal.h"
#include "Components/ComponentNames.h"
#include "Engine/Actions/Actions.h"
#include "Engine/Base/Text.h"
#include "Engine/Graphics/SpriteFrameCache.h"
#include "KroFramework/Core/Entity.h"
#include "KroFramework/Layout/NodeLoader.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/StringTools.h"
#include "KroFramework/Utilities/Texts.h"
#include "Model/GameModel.h"
#include "Model/ModelNames.h"
#include "Model/Snapshots/PlayerData.h"
#include "Scene/Game/Map/BuildingInfo.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/Chat/CCChatDlg.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Dialogs/Progress/Tasks/CCAchivementDlg.h"
#include "Scene/Game/UI/Dialogs/Progress/Tasks/CCTaskListDlg.h"
#include "Scene/Game/UI/Guide/CCGuiderMgr.h"
#include "Scene/Game/UI/UILayer.h"

namespace kro::Game::UI {

using engine::Node;
using Model::GameModel;
using Model::ResourceType;
using Model::SceneMode;
using Utilities::getStringByTID;
namespace Data = Model::Data;

namespace {

// Built during static initialisation, this enters the class under the same name that className()
// returns, so the two strings have to stay alike.
const Utilities::Creatable<SelfUILayer> kCreatable{"SelfUILayer"};

// setUnionIcon finds the name label inside each image of the union button by this tag, so it has
// to match the tag in the layout.
constexpr int kUnionNameTag = 345;
/// Long enough for the bar to have gone before it comes back for the new level.
constexpr float kRebuildBarSeconds = 0.3f;
/// The union-war label indents the running war's text so that it clears the icon before it.
constexpr const char* kWarIndent = "         ";
constexpr const char* kXiaomiChannel = "KRO_CHANNEL_XIAOMI";
constexpr const char* kXiaomiFrame = "xiaomi.png";
// The roulette button shows from this town hall level on: level 1 hides it, level 2 shows it.
constexpr int kRouletteTownHall = 2;

// Dereferences the shared instance without a test, so the model has to exist before this layer is
// used.
GameModel& model() {
    return *GameModel::sharedInstance();
}

// During a visit localUser() is the owner of the village on screen and selfUser() is the player,
// so code that draws a purse has to ask this first.
bool isVisit() {
    return model().sceneMode() == SceneMode::Visit;
}

// Takes null, because a node that the layout does not bind leaves its field null.
void showNode(Node* node, bool visible) {
    if (node)
        node->setVisible(visible);
}

/// Sets the frame of both images of a button.
void setButtonFrame(engine::MenuItem* button, const std::string& frameName) {
    // A null button and a frame that the cache does not give take the same exit, so a missing
    // picture leaves the old one in place.
    engine::SpriteFrame* frame = button ? engine::SpriteFrameCache::shared().get(frameName) : nullptr;
    if (!frame)
        return;
    for (Node* image : {button->getNormalImage(), button->getSelectedImage()}) {
        // The images are plain nodes and only a sprite has a frame to set. The cast also gives
        // null for a null image, so a button with a single image works too.
        if (auto* sprite = dynamic_cast<engine::Sprite*>(image))
            sprite->setDisplayFrame(frame);
    }
}

// Pads the number to three digits for 0 to 99: 7 gives ui/ui_3/lm_007 and 12 gives ui/ui_3/lm_012.
std::string unionFrame(int number) {
    return engine::concat(number < 10 ? "ui/ui_3/lm_00" : "ui/ui_3/lm_0", number);
}

}  // namespace

// Each string is a key that the layout uses, so its spelling is part of the data and has to change
// on both sides together. Several keys differ from their fields, such as UserLeague for
// _btnLeague.
void SelfUILayer::describe(Core::LayoutBindings& layout) {
    layout.member("uiBg", _background);
    layout.member("btnInfo", _btnInfo);
    layout.member("btnBoost", _btnBoost);
    layout.member("btnUpgrade", _btnUpgrade);
    layout.member("btnCancel", _btnCancel);
    layout.member("btnCollect", _btnCollect);
    layout.member("btnTraining", _btnTraining);
    layout.member("btnResearch", _btnResearch);
    layout.member("btnSpell", _btnSpell);
    layout.member("btnSell", _btnSell);
    layout.member("btnSelectWall", _btnSelectWall);
    layout.member("btnImmediately", _btnImmediately);
    layout.member("btnCleaning", _btnCleaning);
    layout.member("btnRotation", _btnRotation);
    layout.member("btnRepair", _btnRepair);
    layout.member("btnEmbedStone", _btnEmbedStone);
    layout.member("btnRoulette", _btnRoulette);
    layout.member("btnRepairBow", _btnRepairBow);
    layout.member("UserLeague", _btnLeague);
    layout.member("player_golds_cur", _goldLabel);
    layout.member("player_golds_max", _goldCapacityLabel);
    layout.member("player_elixies_cur", _elixirLabel);
    layout.member("player_elixies_max", _elixirCapacityLabel);
    layout.member("player_gems_cur", _gemsLabel);
    layout.member("shieldtime", _shieldLabel);
    // The countdown to a union war and the text of a running one share this label.
    layout.member("attacktime", _unionWarLabel);
    layout.member("userLvl", _levelLabel);
    layout.member("userExp", _expLabel);
    layout.member("usertrophy", _trophyLabel);
    layout.member("userExpBar", _expBar);
    layout.member("player_golds_bar", _goldBar);
    layout.member("player_elixies_bar", _elixirBar);
    layout.member("player_expBox_bar", _boxBar);
    layout.member("workersCnt", _workersLabel);
    layout.member("username", _nameLabel);
    layout.member("LabelBuildName", _buildingNameLabel);
    layout.member("player_elixies_ico", _elixirIcon);
    layout.member("player_golds_ico", _goldIcon);
    layout.member("player_expBox_light", _boxLight);
    layout.member("btnLog", _btnLog);
    layout.member("btnBattle", _btnBattle);
    layout.member("btnRank", _btnRank);
    layout.member("btnAchivement", _btnAchivement);
    layout.member("btnShop", _btnShop);
    layout.member("btnFriend", _btnFriend);
    layout.member("btnSetting", _btnSetting);
    layout.member("btnShopDlg_resources", _btnShopResources);
    layout.member("btnShopDlg_shield", _btnShopShield);
    layout.member("btnShopDlg_treasure", _btnShopTreasure);
    layout.member("spriteWorkers", _workersFrame);
    layout.member("spriteShield", _shieldFrame);
    layout.member("btnGoHome", _btnGoHome);
    layout.member("btnQiandao", _btnQiandao);
    layout.member("unionBtn", _btnUnion);
    layout.member("btnExtends", _btnExtends);
    layout.member("btnList", _btnList);
    // This is a number from the layout and not a node, so it is bound with property instead of
    // member.
    layout.property("popbtn_y", _barRestY);

    // Handlers may take no argument or the sender. OnBtnCollect, OnBtnRepairBow and
    // showAchivementDlg take it, the others here do not.
    layout.button("showSettingDlg", &SelfUILayer::showSettingDlg);
    layout.button("showBattleDlg", &SelfUILayer::showBattleDlg);
    layout.button("showShopDlg_main", &SelfUILayer::showShopDlg_main);
    layout.button("showShopDlg_treasure", &SelfUILayer::showShopDlg_treasure);
    layout.button("showShopDlg_resources", &SelfUILayer::showShopDlg_resources);
    layout.button("showShopDlg_shield", &SelfUILayer::showShopDlg_shield);
    layout.button("showAchivementDlg", &SelfUILayer::showAchivementDlg);
    layout.button("showFriendDlg", &SelfUILayer::showFriendDlg);
    layout.button("showLogDlg", &SelfUILayer::showLogDlg);
    layout.button("showRankDlg", &SelfUILayer::showRankDlg);
    layout.button("OnBtnInfo", &SelfUILayer::OnBtnInfo);
    layout.button("OnBtnUpgrade", &SelfUILayer::OnBtnUpgrade);
    layout.button("OnBtnCancel", &SelfUILayer::OnBtnCancel);
    layout.button("OnBtnBoost", &SelfUILayer::OnBtnBoost);
    layout.button("OnBtnCollect", &SelfUILayer::OnBtnCollect);
    layout.button("OnBtnTraining", &SelfUILayer::OnBtnTraining);
    layout.button("OnBtnResearch", &SelfUILayer::OnBtnResearch);
    layout.button("OnBtnSpellForge", &SelfUILayer::OnBtnSpellForge);
    layout.button("OnBtnSell", &SelfUILayer::OnBtnSell);
    layout.button("OnBtnSelectWall", &SelfUILayer::OnBtnSelectWall);
    layout.button("OnBtnImmediately", &SelfUILayer::OnBtnImmediately);
    layout.button("OnBtnCleaning", &SelfUILayer::OnBtnCleaning);
    layout.button("OnBtnRotation", &SelfUILayer::OnBtnRotation);
    layout.button("OnBtnRepair", &SelfUILayer::OnBtnRepair);
    layout.button("OnBtnEmbedStone", &SelfUILayer::OnBtnEmbedStone);
    layout.button("OnBtnRepairBow", &SelfUILayer::OnBtnRepairBow);
    layout.button("OnBtnGoHome", &SelfUILayer::OnBtnGoHome);
    layout.button("OnBtnAlliance", &SelfUILayer::OnBtnAlliance);
    layout.button("OnBtnSetName", &SelfUILayer::OnBtnSetName);
    layout.button("showmatchdlg", &SelfUILayer::showmatchdlg);
    layout.button("OnBtnQiandao", &SelfUILayer::OnBtnQiandao);
    layout.button("OnBtnRoulette", &SelfUILayer::OnBtnRoulette);
    layout.button("OnExtends", &SelfUILayer::OnExtends);
    layout.button("OnBtnList", &SelfUILayer::OnBtnList);
}

// Sets up visibility first, then the counters, then the message handlers, and last the parts that
// depend on a visit, on the channel or on a running war.
void SelfUILayer::onEnter() {
    View::onEnter();
    UILayer::scaleNodeByScreenSize(_background);

    const bool visit = isVisit();
    // These belong to the player's own village and disappear on a visit, when the button that
    // leads home takes their place.
    for (Node* node : std::initializer_list<Node*>{_btnAchivement, _btnShop, _btnBattle, _btnLog, _workersFrame,
                                                   _shieldFrame, _btnShopTreasure, _btnRoulette})
        showNode(node, !visit);
    showNode(_btnGoHome, visit);
    // Outside a visit the button keeps the state that the layout gave it, and onTaskArrived shows
    // it when a daily task arrives.
    if (visit)
        showNode(_btnQiandao, false);

    // Emptied first, so that entering the scene a second time does not list each button twice.
    _allButtons.clear();
    for (engine::MenuItem* button :
         {_btnInfo, _btnBoost, _btnUpgrade, _btnCancel, _btnCollect, _btnTraining, _btnResearch, _btnSpell, _btnSell,
          _btnSelectWall, _btnImmediately, _btnCleaning, _btnRotation, _btnRepair, _btnRepairBow, _btnEmbedStone}) {
        // Holds only the buttons that the layout has bound. _btnRoulette is not among them,
        // because it is shown by town hall level and not by selection.
        if (button)
            _allButtons.emplace_back(button);
    }

    // A visitor sees the own purse over the other village.
    const Model::PlayerData& purse = visit ? *model().selfUser() : *model().localUser();
    DrawUserMaxRes(ResourceType::Gold, purse.resourceStorageCapacity(ResourceType::Gold));
    DrawUserMaxRes(ResourceType::Elixir, purse.resourceStorageCapacity(ResourceType::Elixir));
    // Gems have no capacity to draw, so their amount is set directly. For gold and elixir the
    // amount follows from the capacity calls above.
    DrawUserCurRes(ResourceType::Gems, purse.resources()->gems());
    // A starting text that stands until the first NOTIFY_SHIELD_REMAINTIME replaces it.
    setText(_shieldLabel, getStringByTID("TID_SHIELD_NONE"));

    // From here on the figures describe the village on screen, which on a visit is not the owner
    // of the purse above.
    const Model::PlayerData& shown = *model().localUser();
    int idle = 0;
    // The call returns the total and writes the idle count through its argument. It needs its own
    // statement, because C++ does not fix the order in which the arguments of DrawWorker would be
    // evaluated.
    const int total = shown.workerBuildingNum(idle);
    DrawWorker(total, idle);
    DrawTrophy(shown.trophies());
    DrawUserExp(shown.exp());
    DrawUserName();
    DrawChatDlg();
    // Handlers are registered after the first drawing, so a change that arrives later overwrites a
    // complete screen.
    OnMsg();
    CheckAchivementAndTaskList();
    CheckDefenseLog();

    // This has the last word over the visibility set above, which looked at the visit alone.
    if (_btnRoulette)
        _btnRoulette->setVisible(shown.townHallLevel() >= kRouletteTownHall && !visit);
    drawUnionBadge();
    if (visit && _btnLeague) {
        // Removing the node may free it, so the pointer is cleared at once. onLeagueInfo tests it
        // and then does nothing for the rest of the visit.
        _btnLeague->removeFromParent();
        _btnLeague = nullptr;
    }
    // On a visit the union button has nothing to show when the union data carries no id.
    if (visit && model().unionData().id.empty())
        showNode(_btnUnion, false);

    const AppGlobal* app = AppGlobal::s_inst;
    // The button is given its picture and shown only when the app reports this one channel.
    // Without an app object or a channel it stays as the layout left it.
    if (_btnExtends && app && app->channel && app->channel->metaString == kXiaomiChannel) {
        setButtonFrame(_btnExtends, kXiaomiFrame);
        _btnExtends->setVisible(true);
    }

    // An end time other than 0 means that a war is already running on entry. The flag is set here
    // because showUnionWar never sets it, and the message has to come after OnMsg, or no handler
    // would be there to show the label.
    if (model().unionWarEndTime() != 0) {
        model().setUnionWarFlag(true);
        sendMessage(Data::NOTIFY_UNION_ATTACK_DURING, {{Data::PARAMETER_UNION_WAR_STATE, true}});
    }
}

void SelfUILayer::drawUnionBadge() {
    const Data::DataUnion& own = model().unionData();
    // The stored flag counts from 0 and the pictures from 1, so flag 0 uses ui/ui_3/lm_001.
    // Without a union id the picture from the layout stays.
    if (_btnUnion && !own.id.empty())
        setUnionIcon(own.flag + 1, own.info.name());
}

// Takes the number of the picture itself, with no shift. drawUnionBadge adds 1 before the call,
// while NOTIFY_FRESH_ICON passes its number on as it came.
void SelfUILayer::setUnionIcon(int number, const std::string& name) {
    if (!_btnUnion)
        return;
    setButtonFrame(_btnUnion, unionFrame(number));
    // The normal and the selected image each hold their own label, so both are written, or the
    // name would change while the button is pressed.
    for (const Node* image : {_btnUnion->getNormalImage(), _btnUnion->getSelectedImage()}) {
        if (Node* label = image ? image->getChildByTag(kUnionNameTag) : nullptr) {
            setText(label, name);
            // An empty name hides the label, and a later name brings it back.
            label->setVisible(!name.empty());
        }
    }
}

// Creates the chat panel once. A second entry finds _chatPanel set and keeps the panel with the
// lines it holds.
void SelfUILayer::DrawChatDlg() {
    if (_chatPanel || !_background)
        return;
    // The reference keeps the loaded tree alive until the background has taken it as a child. A
    // root of another class is released when the reference goes.
    const engine::Ref<Node> root = Core::NodeLoader().loadNodeFromConfiguration(kChatDialog, _background);
    if (auto* panel = dynamic_cast<CCChatDlg*>(root.get())) {
        // Closed before it is added, so the panel never appears open for a moment.
        panel->Popup(false);
        // The background owns the panel from here on, and _chatPanel is a plain pointer to it.
        _chatPanel = _background->addChild(panel);
    }
}

// Connects each message to the method that redraws its part. The amounts in these messages are
// whole values, not differences, so a handler can draw them without knowing what was shown before.
void SelfUILayer::OnMsg() {
    registerMessageHandler(MESSAGE_ENTITY_SELECTED, &SelfUILayer::onSelected);
    // A real deselection clears the selection, unlike the calls with false further down, which
    // hide the bar only for a while.
    registerMessageHandler(MESSAGE_ENTITY_DESELECTED, [this](const Core::MessagePtr&) { HideBtn(true); });
    registerMessageHandler(Data::NOTIFY_RESOURCE_CHANGED, [this](const Core::MessagePtr& message) {
        DrawUserCurRes(message->get(Data::PARAMETER_RESOURCE_TYPE), message->get(Data::PARAMETER_RESOURCE_AMOUNT));
    });
    registerMessageHandler(Data::NOTIFY_RESOURCE_CAPACITY, [this](const Core::MessagePtr& message) {
        DrawUserMaxRes(message->get(Data::PARAMETER_RESOURCE_TYPE), message->get(Data::PARAMETER_RESOURCE_AMOUNT));
    });
    registerMessageHandler(Data::NOTIFY_SHIELD_REMAINTIME, [this](const Core::MessagePtr& message) {
        const int remaining = message->get(Data::PARAMETER_REMAINTIME);
        // Anything below 1 second counts as no shield, so 0 shows the same text as the start in
        // onEnter.
        setText(_shieldLabel, remaining < 1 ? getStringByTID("TID_SHIELD_NONE") : Utilities::getTime2BySec(remaining));
    });
    registerMessageHandler(Data::NOTIFY_UNION_PRE_ATTACK_REMAINTIME, [this](const Core::MessagePtr& message) {
        if (!_unionWarLabel)
            return;
        _unionWarLabel->setVisible(true);
        const int remaining = message->get(Data::PARAMETER_REMAINTIME);
        // The countdown reaching 0 is the start of the war. The flag is set here because
        // showUnionWar(true) changes the label alone.
        if (remaining < 1) {
            showUnionWar(true);
            model().setUnionWarFlag(true);
        } else {
            setText(_unionWarLabel, filledText("TID_ATTACK_LEFT", {{"<time>", Utilities::getTime2BySec(remaining)}}));
        }
    });
    registerMessageHandler(Data::NOTIFY_UNION_ATTACK_DURING, [this](const Core::MessagePtr& message) {
        showUnionWar(message->get(Data::PARAMETER_UNION_WAR_STATE));
    });
    registerMessageHandler(Data::NOTIFY_UNION_BE_REMOVED, [](const Core::MessagePtr&) {
        // The badge is reset by a message through the UI manager, which lets other listeners
        // follow too. Picture 0 gives the frame ui/ui_3/lm_000.
        if (UIManager* ui = currentUI())
            ui->sendMessage(Data::NOTIFY_FRESH_ICON, {{Data::PARAMETER_RESULT_INT, 0}});
        promptRefusal("TID_UNION_BE_REMOVED");
    });
    registerMessageHandler(Data::NOTIFY_WORKER_CHANGED, [this](const Core::MessagePtr& message) {
        DrawWorker(message->get(Data::PARAMETER_WORKER_TOTAL), message->get(Data::PARAMETER_WORKER_IDLE));
    });
    registerMessageHandler(Data::NOTIFY_TROPHY_CHANGED, [this](const Core::MessagePtr& message) {
        DrawTrophy(message->get(Data::PARAMETER_TROPHY_AMOUNT));
    });
    registerMessageHandler(Data::NOTIFY_EXPERIENCE_CHANGED, [this](const Core::MessagePtr& message) {
        DrawUserExp(message->get(Data::PARAMETER_EXPERIENCE_AMOUNT));
    });
    registerMessageHandler(MESSAGE_BUILD_FAIL, [this](const Core::MessagePtr& message) {
        OnSceneCreateBuildingFail(message->get(PARAMETER_SHOPITEMNAME), message->get(Components::PARAMETER_POSITION));
    });
    registerMessageHandler(Data::NOTIFY_CHAT_MSG, [this](const Core::MessagePtr& message) {
        // Without a panel the line is dropped here.
        if (_chatPanel)
            _chatPanel->AddChatItem(message->get(Data::PARAMETER_USERID), message->get(Data::PARAMETER_NICKNAME),
                                    message->get(Data::PARAMETER_CHAT_MSG), message->get(Data::PARAMETER_CHAT_TYPE),
                                    message->get(Data::PARAMETER_CHAT_TIME), false);
    });
    registerMessageHandler(Data::NOTIFY_BUILDING_UPGRADE_COMPLETED, &SelfUILayer::onUpgradeCompleted);
    registerMessageHandler(Data::NOTIFY_SETUSERNICK_RESULT, [this](const Core::MessagePtr& message) {
        // Only the result 0 redraws the name; with any other result the old one stays.
        if (message->get(Data::PARAMETER_RESULT_INT) == 0)
            DrawUserName();
    });
    registerMessageHandler(Data::NOTIFY_BATTLELOG_ARRIVED, [this](const Core::MessagePtr&) { CheckDefenseLog(); });
    registerMessageHandler(Data::NOTIFY_INBOX_ARRIVED, [this](const Core::MessagePtr&) { CheckDefenseLog(); });
    registerMessageHandler(Data::NOTIFY_ACHIEVEMENT_ARRIVED,
                           [this](const Core::MessagePtr&) { CheckAchivementAndTaskList(); });
    registerMessageHandler(Data::NOTIFY_ACHIEVEMENT_REACHED,
                           [this](const Core::MessagePtr&) { CheckAchivementAndTaskList(); });
    registerMessageHandler(MESSAGE_UI_SHOWDIALOG, [this](const Core::MessagePtr& message) {
        // Opening a dialog closes the chat panel.
        const std::string& layout = message->get(PARAMETER_DIALOGNAME);
        // The chat panel's own list of actions for a line leaves it open.
        if (_chatPanel && !layout.empty() && layout != kButtonDialog)
            _chatPanel->Popup(false);
    });
    registerMessageHandler(MESSAGE_UI_NPCTASK_POPDLG, [this](const Core::MessagePtr& message) {
        const int taskId = message->get(PARAMETER_TASKID);
        // A negative id names no task and opens nothing. The bar is hidden only after this test,
        // so such a message leaves it alone.
        if (taskId < 0)
            return;
        HideBtn(false);
        openDialog(kNpcTaskDialog, {{PARAMETER_TASKID, taskId}});
    });
    registerMessageHandler(Data::NOTIFY_TASK_ARRIVED, &SelfUILayer::onTaskArrived);
    registerMessageHandler(Data::NOTIFY_TASK_COMPLETED, &SelfUILayer::onTaskCompleted);
    registerMessageHandler(Data::NOTIFY_TASK_ACCEPTED,
                           [this](const Core::MessagePtr&) { CheckAchivementAndTaskList(); });
    registerMessageHandler(Data::NOTIFY_LEAGUEINFO_ARRIVED, [this](const Core::MessagePtr&) { onLeagueInfo(); });
    registerMessageHandler(Data::NOTIFY_FRESH_ICON, [this](const Core::MessagePtr& message) {
        // The number goes through unshifted, so the sender has to give the picture's number and
        // not the flag that counts from 0.
        setUnionIcon(message->get(Data::PARAMETER_RESULT_INT), message->get(Data::PARAMETER_NICKNAME));
    });
}

// Ending a war clears the model's flag, but starting one does not set it: onEnter and the
// countdown handler do that themselves.
void SelfUILayer::showUnionWar(bool during) {
    if (!_unionWarLabel)
        return;
    if (!during) {
        _unionWarLabel->setVisible(false);
        model().setUnionWarFlag(false);
        return;
    }
    _unionWarLabel->setVisible(true);
    setText(_unionWarLabel, std::string(kWarIndent) + getStringByTID("TID_ATTACK_PROCCEED"));
}

void SelfUILayer::onSelected(const Core::Message& message) {
    if (!message.hasParameter(PARAMETER_ENTITYS))
        return;
    const SelectedBuildings& records = message.get(PARAMETER_ENTITYS);
    // The playground always names one at least; an empty list is taken as a deselection.
    if (records.empty() || !records.front()) {
        HideBtn(true);
        return;
    }
    // The first record stands for the whole selection and the size of the list is kept beside it,
    // so a row of 5 walls gives one entity and a count of 5. Both are set before ShowBtn, so that
    // it works on the new selection.
    _selection = records.front()->entity();
    _selectionCount = static_cast<int>(records.size());
    ShowBtn(_selection);
}

void SelfUILayer::onUpgradeCompleted(const Core::Message& message) {
    if (!_selection)
        return;
    // Only the selected building needs a new bar. An upgrade that finishes elsewhere leaves the
    // buttons as they are.
    if (_selection->property(Components::ENTITY_PROPERTY_OBJECT_ID) == message.get(Data::PARAMETER_ID)) {
        HideBtn(false);
        // The callback reads _selection when it runs. If the player picks another building within
        // the 0.3 seconds, the bar is built for that one, and after a deselection ShowBtn gets an
        // empty entity and changes nothing.
        runAction(engine::sequence(engine::delay(kRebuildBarSeconds), engine::call([this] { ShowBtn(_selection); })));
    }
    if (CCGuiderMgr::sharedInstance()->isEnabled())
        CCGuiderMgr::sharedInstance()->ShowGuider();
}

// Shared by both task handlers. The selection is kept, so only the bar gives way to the dialog.
void SelfUILayer::openTaskCompleted(int taskId) {
    HideBtn(false);
    openDialog(kTaskCompletedDialog, {{PARAMETER_TASKID, taskId}});
}

void SelfUILayer::onTaskArrived(const Core::Message& message) {
    const Data::TaskType type = message.get(Data::PARAMETER_TASK_TYPE);
    const Data::TaskStatus status = message.get(Data::PARAMETER_TASK_STATUS);
    const int id = message.get(Data::PARAMETER_TASK_ID);
    const bool quest = type == Data::TaskType::MainQuest || type == Data::TaskType::SideQuest;

    // A daily task shows the button only once the guide is no longer running.
    if (type == Data::TaskType::Daily && !CCGuiderMgr::sharedInstance()->isEnabled())
        showNode(_btnQiandao, true);
    if (quest && status == Data::TaskStatus::Accepted) {
        // The handler takes only type, status and id from the message, so the name is looked up in
        // the model. Testing isQuest() as well keeps a task of another kind with the same id from
        // matching.
        for (const Data::CDataTask& task : model().tasks().list()) {
            if (task.isQuest() && task.id == id) {
                prompt(filledText("TID_KRO_TASKACCEPTED_HINT", {{"<taskname>", task.name}}), engine::kWhite);
                break;
            }
        }
    }
    // A quest can arrive already completed, and then it gets the same dialog as one that is
    // completed later.
    if (quest && status == Data::TaskStatus::Completed)
        openTaskCompleted(id);
    CheckAchivementAndTaskList();
}

void SelfUILayer::onTaskCompleted(const Core::Message& message) {
    const Data::TaskType type = message.get(Data::PARAMETER_TASK_TYPE);
    if (type == Data::TaskType::MainQuest || type == Data::TaskType::SideQuest)
        openTaskCompleted(message.get(Data::PARAMETER_TASK_ID));
    // Errands and daily tasks open no dialog, but their change still refreshes the badges.
    CheckAchivementAndTaskList();
}

void SelfUILayer::onLeagueInfo() {
    const kro::ResUserLeague& leagues = model().leagueInfo();
    // The entry at index 1 is used, so the list needs two entries at least. A level of 3 gives the
    // frame ui/ui_3/liansai3.
    if (_btnLeague && leagues.info_size() >= 2)
        setButtonFrame(_btnLeague, engine::concat("ui/ui_3/liansai", leagues.info(1).level()));
}

}  // namespace kro::Game::UI
