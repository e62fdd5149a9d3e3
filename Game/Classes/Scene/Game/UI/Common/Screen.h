#pragma once

#include <string>

#include "Scene/Game/UIBridge/UIManager.h"

/// What every screen does now and then. Without a game scene, dialogs and prompts do nothing.
namespace kro::Game::UI {

inline constexpr float kPromptSeconds = 5;

/// An `AppGlobal::DeviceType`.
int deviceType();

void playClick();

/// That of the current game scene, or null.
UIManager* currentUI();
bool openDialog(const std::string& layout, Core::Parameters parameters = {}, DialogCallback callback = nullptr);

void prompt(const std::string& text, engine::Color3 color);
/// The text of an id: in red for a refusal or a loss, and in white for news.
void promptRefusal(std::string_view tid);
void promptNews(std::string_view tid);

/// The text of an id with its placeholders filled in, in order: `filledText(tid, {{"<count>", "3"}})`.
std::string filledText(std::string_view tid, std::initializer_list<std::pair<std::string, std::string>> values);

}  // namespace kro::Game::UI
