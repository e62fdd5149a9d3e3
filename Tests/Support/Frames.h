#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Engine/Nodes/Node.h"

namespace kro::Testing {

/// How much of a dialog's panel its wooden frame takes at the sides and at the bottom. The band along the top holds
/// the title, the close button and the tabs, so anything may lie on it, and `above` is how far a part may rise over it.
struct PanelFrame {
    float side = 20;
    float bottom = 28;
    float above = 0;
};

/// The shown parts of a panel that reach into its frame or beyond, each as its text (or its kind) and its box in the
/// panel. A part that `isList` answers for counts with its own box only: a list clips its rows.
std::vector<std::string> partsOffThePanel(const engine::Node& panel,
                                          const std::function<bool(const engine::Node&)>& isList = {},
                                          PanelFrame frame = {});

}  // namespace kro::Testing
