#pragma once

/// The counts on the badges of the home screen's task button, which read the model alone.
namespace kro::Game::UI::HomeCounts {

/// The rows of the task list: every main and side quest, and the errands that the player has accepted.
int numTaskUnfinished();

/// The achievements with a level reached and not yet claimed, each counted once.
int numAchivementOwned();

}  // namespace kro::Game::UI::HomeCounts
