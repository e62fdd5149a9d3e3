#pragma once

#include "Engine/Nodes/Node.h"

/// The ways in which screens show a number. A null node is skipped.
namespace kro::Game::UI {

/// Runs a label from one amount to another, in at most 100 equal steps of 0.01 s, and ends on the exact amount. It
/// replaces the label's actions, and so any count that is under way.
void countLabel(engine::Node* label, int from, int to);

/// Gives a stretchy bar the share `amount / capacity` of its full width. An empty one is hidden.
void fillBar(engine::Node* bar, float fullWidth, int amount, int capacity);

/// Adds a row of `level + 1` stars.
void addLevelMarks(engine::Node* parent, int level, engine::Point start, float scale = 1);

/// Shows a count on a badge, whose label is its child 111: "N" from 100 on, the label shrunk from its full size to the
/// badge's width less 10. A count below 1 hides the badge.
void ShowNumber(engine::Node* badge, int count);
/// The same on the badge of a button, its child 1000.
void ShowNumberOnBtn(engine::Node* button, int count);

}  // namespace kro::Game::UI
