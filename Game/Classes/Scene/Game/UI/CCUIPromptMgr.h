#pragma once

#include <string>
#include <vector>

#include "Engine/Nodes/Node.h"

namespace kro::Game::UI {

/// The floating lines of text. A new one pushes the older ones up, and the oldest out.
class CCUIPromptMgr {
public:
    static CCUIPromptMgr* sharedInstance();

    /// The line starts to fade after `seconds`. Without a parent nothing happens.
    void AddPrompt(const std::string& text, engine::Color3 color, engine::Node* parent, float seconds);
    void ClearAll();

private:
    void makeRoom();

    // Oldest first. Their parents own them, so those of a screen that is gone drop out by themselves.
    std::vector<engine::WeakRef<engine::Node>> _labels;
};

}  // namespace kro::Game::UI
