/*
 * Runs three dialogs about a single task: a finished quest, a seven-day login calendar and a
 * villager's errand. Each picks its task on entering, draws 0.2 seconds later if the task has
 * rewards to show, and otherwise hides and closes at once. Between steps they keep only the task's
 * id and look the task up again, because the model's list may have changed in the meantime.
 * Accepting and claiming go through the game model.
 */
#include "Scene/Game/UI/Dialogs/Progress/Tasks/TaskDialogs.h"

#include "Engine/Actions/Actions.h"
#include "Engine/Base/Log.h"
#include "KroFramework/Layout/NodeLoader.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/NodeTools.h"
#include "Model/GameModel.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Dialogs/Progress/ProgressWidgets.h"

namespace kro::Game::UI {

using namespace engine::actions;
using Model::Data::CDataTask;
using Model::Data::TaskStatus;
using Model::Data::TaskType;

namespace {

const Utilities::Creatable<CCTaskCompletedDlg> kCompletedCreatable{"CCTaskCompletedDlg"};
const Utilities::Creatable<CCDailyLoginDlg> kDailyCreatable{"CCDailyLoginDlg"};
const Utilities::Creatable<CCNpcTaskDlg> kNpcCreatable{"CCNpcTaskDlg"};

constexpr float kDrawAfter = 0.2f;

/// The first task of one of these types with that id, or null.
const CDataTask* findTask(int id, std::initializer_list<TaskType> types) {
    // Both id and type must match, so a task of another type with the same id is passed over. The
    // result points into the model's list and is meant for use within the calling method, not for
    // keeping.
    for (const CDataTask& task : Model::GameModel::sharedInstance()->tasks().list())
        if (task.id == id && std::ranges::find(types, task.type) != types.end())
            return &task;
    return nullptr;
}

const CDataTask* firstDailyTask() {
    // The calendar gets no task id from its caller, so the first daily task in the list is the one
    // it shows.
    for (const CDataTask& task : Model::GameModel::sharedInstance()->tasks().list())
        if (task.type == TaskType::Daily)
            return &task;
    return nullptr;
}

const Model::Data::TaskRewards* firstRewards(const CDataTask& task) {
    return task.rewardSets.empty() ? nullptr : &task.rewardSets.front();
}

/// Makes the dialog vanish at once and close as if nothing had been shown.
void vanish(CCDialog& dialog) {
    // Hidden before closing, so that the way out is not seen.
    dialog.setVisible(false);
    dialog.closeDialog(nullptr);
}

}  // namespace

// The finished quest.

void CCTaskCompletedDlg::describe(Core::LayoutBindings& layout) {
    layout.member("labelHint", _labelHint);
    layout.member("nodeExp", _nodeExp);
    layout.member("nodeGems", _nodeGems);
    layout.member("nodeGolds", _nodeGolds);
    layout.member("nodeElixer", _nodeElixer);
    // This reaches the class's own closeDialog, so the close button also claims the reward.
    layout.button("OnBtnClose", [this](engine::Object* sender) { closeDialog(sender); });
    CCDialog::describe(layout);
}

const CDataTask* CCTaskCompletedDlg::task() const {
    return findTask(_taskId, {TaskType::MainQuest, TaskType::SideQuest});
}

void CCTaskCompletedDlg::onEnter() {
    CCDialog::onEnter();
    // Without a task id among the parameters the id becomes -1.
    _taskId = parameters().contains(PARAMETER_TASKID) ? parameters().get(PARAMETER_TASKID) : -1;
    const CDataTask* quest = task();
    if (quest && !quest->rewardSets.empty() && background())
        background()->runAction(sequence(delay(kDrawAfter), call([this] { drawDlg(); })));
    else
        vanish(*this);
}

// Closing the dialog is what claims the quest; there is no separate claim button. The check for a
// running close comes first, so a second tap neither clicks nor claims again. If the quest has
// left the list in the meantime, nothing is claimed and the dialog still closes.
void CCTaskCompletedDlg::closeDialog(engine::Object* /*sender*/) {
    if (isClosing())
        return;
    playClick();
    if (task())
        Model::GameModel::sharedInstance()->ClaimTask(_taskId);
    CCDialog::closeDialog(nullptr);
}

void CCTaskCompletedDlg::drawDlg() {
    // Looked up anew, as the quest may have gone during the delay; the dialog then stays up
    // undrawn until it is closed.
    const CDataTask* quest = task();
    if (!quest)
        return;
    if (_labelHint) {
        _labelHint->setVisible(true);
        setText(_labelHint, filledText("TID_KRO_TASKCOMPLETEDDLG_HINT", {{"<taskname>", quest->name}}));
    }
    drawRewardStrip({.slots = {_nodeExp, _nodeGems, _nodeGolds, _nodeElixer},
                     .hidden = {_nodeExp, _nodeGems, _nodeGolds, _nodeElixer},
                     .gold = _nodeGolds,
                     .elixir = _nodeElixer,
                     .gems = _nodeGems,
                     .amountTag = 10},
                    firstRewards(*quest));
}

// The daily login.

void CCDailyLoginDlg::describe(Core::LayoutBindings& layout) {
    layout.member("day01", _days[0]);
    layout.member("day02", _days[1]);
    layout.member("day03", _days[2]);
    layout.member("day04", _days[3]);
    layout.member("day05", _days[4]);
    layout.member("day06", _days[5]);
    layout.member("day07", _days[6]);
    layout.member("labelHint", _labelHint);
    layout.member("labelTitle", _labelTitle);
    layout.button("OnBtnClaim", &CCDailyLoginDlg::OnBtnClaim);
    CCDialog::describe(layout);
}

const CDataTask* CCDailyLoginDlg::task() const {
    return findTask(_taskId, {TaskType::Daily});
}

void CCDailyLoginDlg::onEnter() {
    CCDialog::onEnter();
    const CDataTask* daily = firstDailyTask();
    // The flag keeps a second calendar from appearing while one is up. It is set only once all the
    // other conditions hold, so a calendar that finds no daily task, no rewards or no background
    // does not set it.
    if (s_showing || !daily || daily->rewardSets.empty() || !background()) {
        vanish(*this);
        return;
    }
    _taskId = daily->id;
    s_showing = true;
    background()->runAction(sequence(delay(kDrawAfter), call([this] { drawItem(); })));
}

void CCDailyLoginDlg::onExit() {
    CCDialog::onExit();
    // Without this reset, later calendars would vanish on entering.
    s_showing = false;
}

void CCDailyLoginDlg::drawItem() {
    const CDataTask* daily = task();
    if (!daily)
        return;
    setText(_labelTitle, daily->name);
    setText(_labelHint, daily->description);
    // Days count from 0 here, so the seventh node gets index 6 and is the last day.
    for (std::size_t i = 0; i < _days.size(); ++i)
        darwDay(_days[i], static_cast<int>(i), i + 1 == _days.size());
}

// Fills one day of the calendar from a freshly loaded item. The item is attached only at the end,
// so an early return leaves the day without one.
void CCDailyLoginDlg::darwDay(engine::Node* day, int dayIndex, bool isLast) {
    // Tags of the item's children, except that kDayTodayMark is looked for on the day node itself,
    // kTodayMark under the kToday child, and kAmount and kIcon under a reward node.
    constexpr int kGold = 1000, kElixir = 2000, kGems = 3000, kToday = 4000, kLastDay = 5000, kUnused = 8000;
    constexpr int kTodayMark = 300, kDayTodayMark = 6000, kAmount = 100, kIcon = 200;
    constexpr std::uint8_t kDimmed = 76;

    const CDataTask* daily = task();
    if (!day || !daily)
        return;
    const engine::Ref<engine::Node> item =
        Core::NodeLoader(Core::ownedBy(this)).loadNodeFromConfiguration(kDailyLoginItem, day);
    if (!item)
        return;
    const auto groups = static_cast<int>(daily->rewardSets.size());
    // There may be fewer reward sets than days: with five sets, indexes 5 and 6 stop here, which
    // also keeps the access to rewardSets below in range.
    if (dayIndex >= groups) {
        engine::log::info("nDay ", dayIndex, "  is larger than count:", groups);
        return;
    }
    const auto node = [&item](int tag) { return item->getChildByTag<engine::Node>(tag); };
    // The task's cont is compared with an index from 0, so a cont of 2 marks the third day as
    // today.
    const bool isToday = dayIndex == daily->cont;
    // All reward nodes start hidden. The last day skips the reward strip below, so it shows none
    // of them, only its kLastDay node.
    for (const int tag : {kGold, kElixir, kGems, kUnused})
        if (engine::Node* hidden = node(tag))
            hidden->setVisible(false);
    if (engine::Node* last = node(kLastDay))
        last->setVisible(isLast);
    if (engine::Node* mark = node(kToday) ? node(kToday)->getChildByTag<engine::Node>(kTodayMark) : nullptr)
        mark->setVisible(isToday);
    // The mark on the day node itself is looked for on the first six days only.
    if (engine::Node* mark = isLast ? nullptr : day->getChildByTag<engine::Node>(kDayTodayMark))
        mark->setVisible(isToday);

    if (!isLast) {
        const auto& rewards = daily->rewardSets[static_cast<std::size_t>(dayIndex)];
        // Only gold and elixir are given as slots; the gems node is passed just as the place for
        // gems.
        const std::vector<engine::Node*> shown = drawRewardStrip({.slots = {node(kGold), node(kElixir)},
                                                                  .gold = node(kGold),
                                                                  .elixir = node(kElixir),
                                                                  .gems = node(kGems),
                                                                  .amountTag = kAmount},
                                                                 &rewards);
        // Today's rewards keep their full strength, while those of past and coming days are dimmed
        // to 76 of 255, about 30 percent. The icon and the amount are dimmed one by one, so other
        // children of the reward keep their opacity.
        for (engine::Node* reward : isToday ? std::vector<engine::Node*>{} : shown)
            for (const int tag : {kIcon, kAmount})
                if (engine::Node* part = reward->getChildByTag<engine::Node>(tag))
                    part->setOpacity(kDimmed);
    }
    day->addChild(item);
}

void CCDailyLoginDlg::OnBtnClaim() {
    // A calendar on its way out has told the home screen that the day is still to claim.
    if (isClosing())
        return;
    playClick();
    // The claim is tried only while the task is still in the list. A missing task or a refused
    // claim both close the dialog with the answer false.
    const bool claimed = task() && Model::GameModel::sharedInstance()->ClaimTask(_taskId);
    closeWithAnswer(claimed);
}

// The villager's errand.

void CCNpcTaskDlg::describe(Core::LayoutBindings& layout) {
    layout.member("btnStart", _btnStart);
    layout.member("btnClaim", _btnClaim);
    layout.member("labelTitle_start", _labelTitleStart);
    layout.member("labelTitle_claim", _labelTitleClaim);
    layout.member("labelName", _labelName);
    layout.member("labelNote", _labelNote);
    layout.member("nodeExp", _nodeExp);
    layout.member("nodeGems", _nodeGems);
    layout.member("nodeGolds", _nodeGolds);
    layout.member("nodeElixer", _nodeElixer);
    layout.button("OnBtnStart", &CCNpcTaskDlg::OnBtnStart);
    layout.button("OnBtnClaim", &CCNpcTaskDlg::OnBtnClaim);
    CCDialog::describe(layout);
}

const CDataTask* CCNpcTaskDlg::task() const {
    // A Report is handled like an Errand here; both go through the same drawing and the same
    // buttons.
    return findTask(_taskId, {TaskType::Errand, TaskType::Report});
}

void CCNpcTaskDlg::onEnter() {
    CCDialog::onEnter();
    _taskId = parameters().contains(PARAMETER_TASKID) ? parameters().get(PARAMETER_TASKID) : -1;
    const CDataTask* errand = task();
    // Only an offered or a completed errand has a button to show: start for the first, claim for
    // the second. An accepted one, still under way, makes the dialog vanish.
    const bool shows = errand && !errand->rewardSets.empty() &&
                       (errand->status == TaskStatus::Offered || errand->status == TaskStatus::Completed);
    if (shows && background())
        background()->runAction(sequence(delay(kDrawAfter), call([this] { drawDlg(); })));
    else
        vanish(*this);
}

void CCNpcTaskDlg::drawDlg() {
    const CDataTask* errand = task();
    // The status is tested again because it may have changed during the delay. After this check,
    // an errand that is not offered must be completed, which the single flag below relies on.
    if (!errand || (errand->status != TaskStatus::Offered && errand->status != TaskStatus::Completed)) {
        closeDialog(nullptr);
        return;
    }
    const bool offered = errand->status == TaskStatus::Offered;
    // The cast gives both list elements the same pointer type, without which the braced list would
    // not compile.
    for (engine::Node* start : {static_cast<engine::Node*>(_btnStart), _labelTitleStart})
        if (start)
            start->setVisible(offered);
    for (engine::Node* claim : {static_cast<engine::Node*>(_btnClaim), _labelTitleClaim})
        if (claim)
            claim->setVisible(!offered);
    setText(_labelName, errand->name);
    setText(_labelNote, errand->description);
    // The strip has two slots here, while all four nodes are listed as hidden.
    drawRewardStrip({.slots = {_nodeExp, _nodeGems},
                     .hidden = {_nodeExp, _nodeGems, _nodeGolds, _nodeElixer},
                     .gold = _nodeGolds,
                     .elixir = _nodeElixer,
                     .gems = _nodeGems,
                     .amountTag = 20},
                    firstRewards(*errand));
}

void CCNpcTaskDlg::OnBtnStart() {
    playClick();
    const CDataTask* errand = task();
    // If the errand is gone, the tap only clicks and the dialog stays open.
    if (!errand)
        return;
    // Copied before accepting, since AcceptTask may change the list that errand points into, and
    // the prompt needs the text afterwards.
    const std::string description = errand->description;
    // A refused errand leaves the dialog open, with no prompt, so the player can try again.
    if (!Model::GameModel::sharedInstance()->AcceptTask(_taskId))
        return;
    prompt(filledText("TID_KRO_NPCTASK_ACCEPT_PROMPT", {{"<taskname>", description}}), engine::kWhite);
    closeDialog(nullptr);
}

void CCNpcTaskDlg::OnBtnClaim() {
    playClick();
    // Unlike the start button, this one closes the dialog whether or not the task was still there
    // to claim, and the claim's result is not looked at.
    if (task())
        Model::GameModel::sharedInstance()->ClaimTask(_taskId);
    closeDialog(nullptr);
}

}  // namespace kro::Game::UI
