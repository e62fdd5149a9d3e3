#pragma once

#include "LocalServer/Rules/Village.h"
#include "Protocols/kro.pb.h"

namespace kro::Server {

/// All that the player has been given and has not claimed. Whether a goal is met is read off the village.
std::vector<TaskInfo> currentTasks(const Village& village);

/// The tasks for the player's list. The game greets every quest that comes as accepted as a new one, so a quest comes
/// so only in the first list that hands it over, and as offered in the lists after it.
std::vector<TaskInfo> handOverTasks(Village& village);

/// These refuse a task that is not in the status for it.
void acceptTask(Village& village, int id);
void claimTask(Village& village, int id);

void setTaskStatus(Village& village, int id, TaskStatus status);
void markAllTasksClaimed(Village& village);

}  // namespace kro::Server
