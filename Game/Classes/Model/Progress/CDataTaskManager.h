#pragma once

#include <string>
#include <vector>

#include "Model/Snapshots/DataAward.h"
#include "Model/Village/CDataEntity.h"

namespace kro {
class TaskInfo;
}

namespace kro::Game::Model::Data {

enum class TaskType {
    None,
    MainQuest,  ///< The task list shows these first.
    SideQuest,
    Daily,   ///< Has one set of rewards for each day in a row.
    Errand,  ///< A villager offers it; once accepted it joins the task list.
    Report,  ///< A villager brings the news when it is completed.
};

enum class TaskStatus { Offered, Accepted, Completed, Claimed };

struct TaskAchieveCondition {
    int type = 0;
    std::string name;
    std::string id;
    int value = 0;
};

struct TaskUnlockUnit {
    int type = 0;
    int id = 0;
};

using TaskReward = DataAward;
using TaskRewards = std::vector<TaskReward>;

/// An objective that the server has set the player.
struct CDataTask {
    bool SetTaskInfo(const kro::TaskInfo& info);

    /// The first condition, or an empty one.
    const TaskAchieveCondition& AchieveCondition() const;

    /// The set that a claim pays out; null when the server has sent too few.
    const TaskRewards* dueRewards() const;

    /// Whether claiming it may uncover the next of its line.
    bool isQuest() const { return type == TaskType::MainQuest || type == TaskType::SideQuest; }

    int id = 0;
    TaskType type = TaskType::None;
    std::string name;
    std::string description;
    TaskStatus status = TaskStatus::Offered;
    int cont = 0;  ///< For a daily task, the index of today's rewards.
    std::vector<TaskAchieveCondition> conditions;
    std::vector<TaskUnlockUnit> unlocks;
    std::vector<TaskRewards> rewardSets;
};

/// The player's current tasks. The data manager fills the list and moves the tasks through their statuses.
class CDataTaskManager : public CDataEntity {
public:
    /// In the server's order.
    const std::vector<CDataTask>& list() const { return _tasks; }

    /// The first with that id, or null. It is valid until the list next changes.
    CDataTask* GetTask(int id);

    /// Appends a task and announces it.
    bool AddTask(const kro::TaskInfo& info);
    void ClearTasks() { _tasks.clear(); }

    /// The events carry the type and status as `TaskType` and `TaskStatus`.
    int TriggerEvent_TaskArrived(TaskType type, int id, TaskStatus status);
    int TriggerEvent_TaskAccepted(TaskType type, int id);
    int TriggerEvent_TaskCompleted(TaskType type, int id);
    int TriggerEvent_TaskClaimed(TaskType type, int id);

private:
    std::vector<CDataTask> _tasks;
};

}  // namespace kro::Game::Model::Data
