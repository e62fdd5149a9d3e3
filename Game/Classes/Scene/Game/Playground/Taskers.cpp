/*
 * Gives tasks to village girls, who show a button for them. _taskers maps a task id to its girl,
 * and a girl found there is not picked for another task. A task that needs accepting shows the
 * accept button until it is accepted, which frees the girl; on completion a girl, perhaps another
 * one, shows the complete button until the task is claimed.
 */
#include <algorithm>

#include "Components/ComponentNames.h"
#include "Engine/Base/Log.h"
#include "KroFramework/Core/Entity.h"
#include "Model/ModelNames.h"
#include "Model/Progress/CDataTaskManager.h"
#include "Scene/Game/PlaygroundLayer.h"

namespace kro::Game {

using namespace Components;
using Model::Data::PARAMETER_TASK_ID;
using Model::Data::PARAMETER_TASK_TYPE;
using Model::Data::TaskStatus;
using Model::Data::TaskType;

// Looks first for the girl who has the task, then for the first idle one, and at last makes a new
// one, whatever the population limit in Update.cpp says.
void PlaygroundLayer::pushDecreeToTasker(int taskId, bool completed) {
    const auto isFreeGirl = [this](const Map::EntityInfoPtr& worker) {
        return worker->entity()->property(ENTITY_PROPERTY_WORKER_IS_GIRL) &&
               std::ranges::none_of(_taskers, [&](const auto& tasker) { return tasker.second == worker; });
    };
    // A task that is announced again stays with its villager, or her button would never go away.
    Map::EntityInfoPtr girl;
    if (const auto carrier = _taskers.find(taskId); carrier != _taskers.end())
        girl = carrier->second;
    else if (const auto idle = std::ranges::find_if(_workers, isFreeGirl); idle != _workers.end())
        girl = *idle;
    else
        girl = createNewWorker(/*girl=*/true, nullptr, nullptr);
    // There may be no town hall to come from, or her model fails to load. Nothing is recorded
    // then, so a later announcement tries afresh.
    if (!girl)
        return;

    engine::log::debug("Task: find a village Girl, id:", taskId);
    _taskers[taskId] = girl;
    Core::Entity& entity = *girl->entity();
    entity.setProperty(ENTITY_PROPERTY_TASK_ID, taskId);
    entity.sendMessage(NOTIFICATION_ENTITY_MAKESURE_UISHOW);
    entity.sendMessage(completed ? NOTIRICATION_CHARACTER_TASK_BUTTON_COMPLETE
                                 : NOTIRICATION_CHARACTER_TASK_BUTTON_ACCEPT);
}

void PlaygroundLayer::pushCompleteToTasker(int taskId) {
    pushDecreeToTasker(taskId, /*completed=*/true);
}

void PlaygroundLayer::hideShowOfTasker(int taskId) {
    // extract takes the entry out and hands it over in one step, and gives an empty handle for an
    // unknown id. A repeated call therefore does nothing.
    if (const auto tasker = _taskers.extract(taskId)) {
        engine::log::debug("Task: hide task id:", taskId);
        tasker.mapped()->entity()->sendMessage(NOTIRICATION_CHARACTER_TASK_BUTTON_HIDE);
    }
}

void PlaygroundLayer::onNOTIFY_TASK_ARRIVED(const Core::Message& message) {
    const TaskType type = message.get(PARAMETER_TASK_TYPE);
    const TaskStatus status = message.get(Model::Data::PARAMETER_TASK_STATUS);
    // Just two pairs of type and status put up a button here; other arrivals are ignored.
    if (type == TaskType::Errand && status == TaskStatus::Offered)
        pushDecreeToTasker(message.get(PARAMETER_TASK_ID), /*completed=*/false);
    else if (type == TaskType::Report && status == TaskStatus::Completed)
        pushCompleteToTasker(message.get(PARAMETER_TASK_ID));
}

void PlaygroundLayer::onNOTIFY_TASK_ACCEPTED(const Core::Message& message) {
    hideShowOfTasker(message.get(PARAMETER_TASK_ID));
}

void PlaygroundLayer::onNOTIFY_TASK_COMPLETED(const Core::Message& message) {
    const TaskType type = message.get(PARAMETER_TASK_TYPE);
    if (type == TaskType::Errand || type == TaskType::Report)
        pushCompleteToTasker(message.get(PARAMETER_TASK_ID));
}

void PlaygroundLayer::onNOTIFY_TASK_CLAIMED(const Core::Message& message) {
    hideShowOfTasker(message.get(PARAMETER_TASK_ID));
}

}  // namespace kro::Game
