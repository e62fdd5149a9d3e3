/*
 * Lists the quests and accepted errands as rows with name, description and rewards, and shows the
 * two counts for the tabs. The counts appear on entering, while the rows are built after a short
 * delay in a table that takes the place of a layout node. Both read the model's task list, and the
 * static count must use the same filter as the row building for the number to match the rows. The
 * tab opens the achievements dialog and closes this one.
 */
#include "Scene/Game/UI/Dialogs/Progress/Tasks/CCTaskListDlg.h"

#include "Engine/Actions/Actions.h"
#include "KroFramework/Layout/NodeLoader.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "Model/GameModel.h"
#include "Scene/Game/UI/Common/Indicators.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Dialogs/Progress/ProgressWidgets.h"
#include "Scene/Game/UI/Dialogs/Progress/Tasks/CCAchivementDlg.h"
#include "Scene/Game/UI/control/CShopTableView.h"

namespace kro::Game::UI {

using namespace engine::actions;
using Model::Data::CDataTask;
using Model::Data::TaskStatus;
using Model::Data::TaskType;

namespace {

const Utilities::Creatable<CCTaskListDlg> kCreatable{"CCTaskListDlg"};

constexpr int kListTag = 50;
constexpr int kNameTag = 100;
constexpr int kDescriptionTag = 200;
constexpr int kAmountTag = 20;
constexpr int kMaxAwards = 4;
// From this many rows on, the list can be dragged; four rows stay fixed.
constexpr std::size_t kDraggableRows = 5;

bool isListedErrand(const CDataTask& task) {
    return task.type == TaskType::Errand && task.status == TaskStatus::Accepted;
}

const std::vector<CDataTask>& tasks() {
    return Model::GameModel::sharedInstance()->tasks().list();
}

}  // namespace

int CCTaskListDlg::numTaskUnfinished() {
    return static_cast<int>(std::ranges::count_if(tasks(), [](const CDataTask& task) {
        return task.type == TaskType::MainQuest || task.type == TaskType::SideQuest || isListedErrand(task);
    }));
}

void CCTaskListDlg::describe(Core::LayoutBindings& layout) {
    layout.member("ItemsNode", _itemsNode);
    layout.member("numTask", _numTask);
    layout.member("numAchivement", _numAchivement);
    layout.button("OnTabClick", &CCTaskListDlg::OnTabClick);
    CCDialog::describe(layout);
}

void CCTaskListDlg::onEnter() {
    CCDialog::onEnter();
    // The rows come 0.2 seconds after entering, through an action on the background, so without a
    // background no rows are drawn.
    if (background())
        background()->runAction(sequence(delay(0.2f), call([this] { drawTaskItem(); })));
    ShowNumber(_numTask, numTaskUnfinished());
    ShowNumber(_numAchivement, CCAchivementDlg::numAchivementOwned());
}

void CCTaskListDlg::drawTaskItem() {
    if (!_itemsNode || !background())
        return;
    const engine::Ref<CShopTableView> list = CShopTableView::inPlaceOf(_itemsNode, CShopTableView::Direction::Vertical);
    list->setTag(kListTag);
    // The table stands in the node's place from here on. Clearing the pointer also makes a second
    // call return at the top.
    _itemsNode = nullptr;

    // These point into the model's list, so they must not be kept beyond this method.
    std::vector<const CDataTask*> shown;
    for (const CDataTask& task : tasks()) {
        // Each main quest goes to the very front, so several end up in reverse order: main A, side
        // B, main C becomes C, A, B.
        if (task.type == TaskType::MainQuest)
            shown.insert(shown.begin(), &task);
        else if (task.type == TaskType::SideQuest)
            shown.push_back(&task);
    }
    // A second pass puts the errands after all quests, wherever they stand in the model's list.
    for (const CDataTask& task : tasks())
        if (isListedErrand(task))
            shown.push_back(&task);

    CShopTableView::Rows& rows = list->GetTableItem();
    for (const CDataTask* task : shown) {
        engine::Ref<engine::Node> row = Core::NodeLoader(Core::ownedBy(this)).loadNodeFromConfiguration(kTaskItem);
        // A row that fails to load is left out, and the drag limit below counts only the rows that
        // were made.
        if (!row)
            continue;
        drawTaskInfo(*task, row);
        rows.push_back(row);
    }
    list->Refresh();
    list->setMoveable(rows.size() >= kDraggableRows);
}

void CCTaskListDlg::drawTaskInfo(const CDataTask& task, engine::Node* row) {
    setText(row->getChildByTag<engine::Node>(kNameTag), task.name);
    setText(row->getChildByTag<engine::Node>(kDescriptionTag), task.description);
    const auto node = [row](int tag) { return row->getChildByTag<engine::Node>(tag); };
    RewardStrip strip{
        .slots = {node(1000), node(2000), node(3000), node(4000)},
        .hidden = {node(1000), node(2000), node(3000), node(4000)},
        .gold = node(3000),
        .elixir = node(4000),
        .gems = node(2000),
        .amountTag = kAmountTag,
    };
    strip.slots.resize(kMaxAwards);
    // Only the first reward set is shown; a task without one passes null.
    drawRewardStrip(strip, task.rewardSets.empty() ? nullptr : &task.rewardSets.front());
}

void CCTaskListDlg::OnTabClick(engine::Object* sender) {
    if (!sender)
        return;
    playClick();
    // The next dialog receives this one's callback and is opened before this one starts to close.
    openDialog(kAchievementDialog, {}, callback());
    closeDialog(nullptr);
}

}  // namespace kro::Game::UI
