/*
 * Gives players their tasks, works out how far each one has come and pays the rewards. A fixed
 * table holds the tasks, while the player's record holds a status by task id, plus a day and a
 * count for the daily one. statusOf joins the two: it fills in the status of a task whose turn has
 * come, and reads an accepted one as completed once the village meets its goal. Listing, accepting
 * and claiming go through it, and a claim stores the status that brings up the next task of that
 * type.
 */
#include "LocalServer/Rules/Tasks.h"

#include "Engine/Base/Text.h"
#include "LocalServer/Rules/Texts.h"

namespace kro::Server {

namespace {

/// A villager offers an errand, and hands over its reward only when it is sent as a finished one.
enum class TaskType { Quest = 1, SideQuest = 2, Daily = 3, Errand = 4, FinishedErrand = 5 };

struct Goal {
    // These numbers go out as the type of a task's condition, so their order must stay.
    enum Kind { kNone, kBuildings, kBuildingLevel, kAchievement };

    Kind kind = kNone;
    // A building type for the two building kinds, an AchievementKind for kAchievement.
    int subject = 0;
    // Building levels count from 0: task 105 has a target of 2 for what its text calls level 3.
    int target = 0;
};

/// The tasks of one type are given one after the other.
struct Task {
    // Also the key of the stored status and part of the text ids, so a changed id loses both.
    int id;
    TaskType type;
    Goal goal;
    /// The daily task has a group for each day of its round, any other task one.
    std::vector<std::vector<Award>> rewards;
};

constexpr Award gold(int amount) {
    return {Award::kResource, kGold, amount};
}

constexpr Award elixir(int amount) {
    return {Award::kResource, kElixir, amount};
}

constexpr Award gems(int amount) {
    return {Award::kResource, kGems, amount};
}

// Within a type, the order of the rows is the order in which the tasks are given. A row put before
// others comes up next even for players who are already past its place.
const std::vector<Task> kTasks{
    {kFirstQuest, TaskType::Quest, {Goal::kBuildingLevel, kGoldMine, 1}, {{gold(500), gems(5)}}},
    {102, TaskType::Quest, {Goal::kBuildings, kCannon, 2}, {{gold(600), elixir(600)}}},
    {103, TaskType::Quest, {Goal::kBuildings, kWall, 20}, {{gold(1000), gems(10)}}},
    {104, TaskType::Quest, {Goal::kBuildings, kLaboratory, 1}, {{elixir(2000), gems(10)}}},
    {105, TaskType::Quest, {Goal::kBuildingLevel, kTownHall, 2}, {{gold(3000), elixir(3000), gems(20)}}},
    {106, TaskType::Quest, {Goal::kBuildings, kSpellForge, 1}, {{elixir(5000), gems(20)}}},
    {107, TaskType::Quest, {Goal::kBuildingLevel, kTownHall, 4}, {{gold(20'000), elixir(20'000), gems(100)}}},
    {kFirstSideQuest, TaskType::SideQuest, {Goal::kAchievement, kMissionStars, 6}, {{elixir(1000), gems(10)}}},
    {202, TaskType::SideQuest, {Goal::kAchievement, kAttacksWon, 3}, {{gold(2000), gems(15)}}},
    {203, TaskType::SideQuest, {Goal::kAchievement, kMostTrophies, 200}, {{gems(50)}}},
    {kDailyTask,
     TaskType::Daily,
     {},
     {{gold(500), elixir(500)},
      {gold(1000), gems(5)},
      {elixir(1500), gems(5)},
      {gold(2000), elixir(2000)},
      {gold(3000), gems(10)},
      {elixir(4000), gems(15)},
      {gold(5000), gems(60)}}},
    {kFirstErrand, TaskType::Errand, {Goal::kAchievement, kObstaclesCleared, 3}, {{gold(400), gems(10)}}},
    {402, TaskType::Errand, {Goal::kBuildings, kArcherTower, 1}, {{elixir(800), gems(10)}}},
    {403, TaskType::Errand, {Goal::kAchievement, kGoldLooted, 10'000}, {{elixir(4000), gems(25)}}},
};

const Task& taskOf(int id) {
    return found(findIn(kTasks, [&](const Task& task) { return task.id == id; }), "no such task");
}

// Buildings that isBuilt turns down count neither for the number nor for the level.
bool isMet(const Village& village, const Goal& goal) {
    if (goal.kind == Goal::kAchievement)
        return village.achieved(goal.subject) >= goal.target;
    int count = 0;
    int level = 0;
    for (const Stored::Building& building : village.player.buildings()) {
        if (building.type() == goal.subject && isBuilt(building)) {
            ++count;
            level = std::max(level, building.level());
        }
    }
    // One pass serves both kinds: with two built cannons, the highest at level 3, the count is 2
    // and the level 3.
    return (goal.kind == Goal::kBuildings ? count : level) >= goal.target;
}

// Empty when nothing is stored, which isNext takes as still open.
std::optional<TaskStatus> storedStatus(const Village& village, const Task& task) {
    const int* status = lookUp(village.player.task_statuses(), task.id);
    return status ? std::optional(static_cast<TaskStatus>(*status)) : std::nullopt;
}

// Compares addresses, so the task must be the row in kTasks itself and not a copy.
bool isNext(const Village& village, const Task& task) {
    const auto isOpen = [&](const Task& each) {
        return each.type == task.type && storedStatus(village, each) != TaskStatus::Claimed;
    };
    // A newbie is given nothing new, but statuses that are already stored still hold.
    return !village.player.newbie() && findIn(kTasks, isOpen) == &task;
}

/// None for a task that has not been given yet.
std::optional<TaskStatus> statusOf(const Village& village, const Task& task) {
    std::optional<TaskStatus> status = storedStatus(village, task);
    // An errand waits for acceptTask, while the other types count as accepted at once.
    if (!status && isNext(village, task))
        status = task.type == TaskType::Errand ? TaskStatus::Offered : TaskStatus::Accepted;
    // For the daily task a stored status only says that it has been given; the day decides the
    // rest. Claimed on day 100, it reads as claimed for that day and as completed from day 101 on.
    if (status && task.type == TaskType::Daily)
        return village.player.daily_claim_day() < village.world.today() ? TaskStatus::Completed : TaskStatus::Claimed;
    // Completed is worked out afresh on each call, so a building goal can become unmet again until
    // the task is claimed.
    return status == TaskStatus::Accepted && isMet(village, task.goal) ? TaskStatus::Completed : status;
}

// Nine daily claims with seven groups give index 2, the third gift. A task with one group gets 0,
// and one with none would divide by zero.
std::size_t rewardGroupOf(const Village& village, const Task& task) {
    return static_cast<std::size_t>(village.player.daily_claims()) % task.rewards.size();
}

TaskInfo describe(const Village& village, const Task& task, TaskStatus status) {
    const bool isFinishedErrand = task.type == TaskType::Errand && status == TaskStatus::Completed;
    TaskInfo info;
    info.set_task_id(task.id);
    info.set_task_type(static_cast<int>(isFinishedErrand ? TaskType::FinishedErrand : task.type));
    info.set_task_name(translate(village.player, engine::concat("task.", task.id)));
    info.set_task_desc(translate(village.player, engine::concat("task.", task.id, ".goal")));
    info.set_status(static_cast<int>(status));
    info.set_cont(static_cast<int>(rewardGroupOf(village, task)));

    AchieveCondition& condition = *info.add_task_cons();
    condition.set_type(task.goal.kind);
    // Reads the description back from the message, so that must be set first.
    condition.set_name(info.task_desc());
    condition.set_id(std::to_string(task.goal.subject));
    condition.set_value(task.goal.target);

    for (const auto& awards : task.rewards) {
        TaskRewards& group = *info.add_task_rewards();
        for (const Award& award : awards) {
            TaskReward& reward = *group.add_rewards();
            reward.set_type(award.kind);
            reward.set_id(award.id);
            reward.set_amount(award.amount);
        }
    }
    return info;
}

}  // namespace

std::vector<TaskInfo> currentTasks(const Village& village) {
    std::vector<TaskInfo> tasks;
    for (const Task& task : kTasks) {
        if (const auto status = statusOf(village, task); status && status != TaskStatus::Claimed)
            tasks.push_back(describe(village, task, *status));
    }
    return tasks;
}

std::vector<TaskInfo> handOverTasks(Village& village) {
    // The statuses are worked out before the loop stores any, so what it stores shows only in the
    // next list.
    std::vector<TaskInfo> tasks = currentTasks(village);
    for (TaskInfo& info : tasks) {
        const Task& task = taskOf(info.task_id());
        const bool isQuest = task.type == TaskType::Quest || task.type == TaskType::SideQuest;
        // Completed quests go out as they are, and are not stored here.
        if (!isQuest || info.status() != static_cast<int>(TaskStatus::Accepted))
            continue;
        // A stored status says that an earlier list handed the quest over.
        if (storedStatus(village, task))
            info.set_status(static_cast<int>(TaskStatus::Offered));
        else
            setTaskStatus(village, task.id, TaskStatus::Accepted);
    }
    return tasks;
}

void acceptTask(Village& village, int id) {
    require(statusOf(village, taskOf(id)) == TaskStatus::Offered, Result::NotAllowed, "the task is not on offer");
    setTaskStatus(village, id, TaskStatus::Accepted);
}

void claimTask(Village& village, int id) {
    const Task& task = taskOf(id);
    require(statusOf(village, task) == TaskStatus::Completed, Result::NotAllowed, "the task is not completed");
    // The group is picked before the count of claims goes up; the other way round, the player
    // would get the next day's gift.
    for (const Award& award : task.rewards[rewardGroupOf(village, task)])
        village.grant(award);
    if (task.type == TaskType::Daily)
        village.player.set_daily_claims(village.player.daily_claims() + 1);
    setTaskStatus(village, id, TaskStatus::Claimed);
}

// Any status but Claimed puts the daily task's day back to 0, which makes it claimable again. The
// lookup comes first, so the id is checked before anything is written.
void setTaskStatus(Village& village, int id, TaskStatus status) {
    if (taskOf(id).type == TaskType::Daily)
        village.player.set_daily_claim_day(status == TaskStatus::Claimed ? village.world.today() : 0);
    (*village.player.mutable_task_statuses())[id] = static_cast<int>(status);
}

// Grants no rewards and leaves the count of daily claims alone. The daily task is claimed for
// today only and returns the next day.
void markAllTasksClaimed(Village& village) {
    for (const Task& task : kTasks)
        setTaskStatus(village, task.id, TaskStatus::Claimed);
}

}  // namespace kro::Server
