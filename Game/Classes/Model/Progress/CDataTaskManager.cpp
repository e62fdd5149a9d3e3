/*
 * Turns the server's task messages into a list of tasks and raises the events of their progress.
 * `AddTask` appends a task, fills it and announces it; `GetTask` then gives access to it in place.
 * The triggers for accepted, completed and claimed only raise their event and leave the task's
 * status as it is, so changing that is a separate step.
 */
#include "Model/Progress/CDataTaskManager.h"

#include <algorithm>

#include "Model/ModelNames.h"
#include "Model/Net/DataLog.h"
#include "Protocols/kro.pb.h"

namespace kro::Game::Model::Data {

// Assigning a fresh value resets the members not named here, so the three lists start empty and
// filling a task again does not add to its old conditions, unlocks or rewards.
bool CDataTask::SetTaskInfo(const kro::TaskInfo& info) {
    *this = {.id = info.task_id(),
             .type = TaskType{info.task_type()},
             .name = info.task_name(),
             .description = info.task_desc(),
             .status = TaskStatus{info.status()},
             .cont = info.cont()};
    LOG("Task info: id:%d,type:%d,name:%s,desc:%s,status:%d,cont:%d", id, info.task_type(), name.c_str(),
        description.c_str(), info.status(), cont);

    for (const auto& condition : info.task_cons()) {
        conditions.push_back({condition.type(), condition.name(), condition.id(), condition.value()});
        LOG("  condition type:%d,name:%s,id:%s,value:%d", condition.type(), condition.name().c_str(),
            condition.id().c_str(), condition.value());
    }
    for (const auto& unit : info.unlock_units()) {
        unlocks.push_back({unit.type(), unit.id()});
        LOG("  unlock type:%d,id:%d", unit.type(), unit.id());
    }
    for (const auto& set : info.task_rewards()) {
        // A set without rewards still gets its place, because `dueRewards` picks sets by position.
        TaskRewards& rewards = rewardSets.emplace_back();
        for (const auto& reward : set.rewards()) {
            rewards.push_back({.type = reward.type(), .id = reward.id(), .amount = reward.amount()});
            LOG("  reward set:%zu,type:%d,id:%d,amount:%d", rewardSets.size() - 1, reward.type(), reward.id(),
                reward.amount());
        }
    }
    return true;
}

const TaskAchieveCondition& CDataTask::AchieveCondition() const {
    static const TaskAchieveCondition none;
    return conditions.empty() ? none : conditions.front();
}

const TaskRewards* CDataTask::dueRewards() const {
    // With three sets, a daily task whose `cont` is 2 gets the third, and one whose `cont` is 3
    // gets null. Other types get the first.
    const int index = type == TaskType::Daily ? cont : 0;
    return index >= 0 && index < std::ssize(rewardSets) ? &rewardSets[index] : nullptr;
}

CDataTask* CDataTaskManager::GetTask(int id) {
    const auto found = std::ranges::find(_tasks, id, &CDataTask::id);
    return found == _tasks.end() ? nullptr : &*found;
}

bool CDataTaskManager::AddTask(const kro::TaskInfo& info) {
    CDataTask& task = _tasks.emplace_back();
    task.SetTaskInfo(info);
    // Raised once the task is filled and in the list, so a handler can already find it by id. The
    // values are passed as copies, and `task` is not used afterwards, as a change to the list
    // could leave it dangling.
    TriggerEvent_TaskArrived(task.type, task.id, task.status);
    return true;
}

int CDataTaskManager::TriggerEvent_TaskArrived(TaskType type, int id, TaskStatus status) {
    // Alone among the task events, this one carries the status, since a task arrives with whatever
    // status the server gave it.
    return raise(NOTIFY_TASK_ARRIVED,
                 {{PARAMETER_TASK_TYPE, type}, {PARAMETER_TASK_ID, id}, {PARAMETER_TASK_STATUS, status}});
}

int CDataTaskManager::TriggerEvent_TaskAccepted(TaskType type, int id) {
    return raise(NOTIFY_TASK_ACCEPTED, {{PARAMETER_TASK_TYPE, type}, {PARAMETER_TASK_ID, id}});
}

int CDataTaskManager::TriggerEvent_TaskCompleted(TaskType type, int id) {
    return raise(NOTIFY_TASK_COMPLETED, {{PARAMETER_TASK_TYPE, type}, {PARAMETER_TASK_ID, id}});
}

int CDataTaskManager::TriggerEvent_TaskClaimed(TaskType type, int id) {
    return raise(NOTIFY_TASK_CLAIMED, {{PARAMETER_TASK_TYPE, type}, {PARAMETER_TASK_ID, id}});
}

}  // namespace kro::Game::Model::Data
