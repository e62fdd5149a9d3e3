/*
 * Gives screens short ways to the click sound, to the dialogs and prompts of the current scene,
 * and to texts looked up by id. The scene is looked up anew in each call, so nothing here keeps a
 * pointer to one that has gone.
 */
#include "Scene/Game/UI/Common/Screen.h"

#include "Around/AppGlobal.h"
#include "KroFramework/Utilities/StringTools.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Sound/CMusicManager.h"
#include "Scene/Game/GameScene.h"

namespace kro::Game::UI {

int deviceType() {
    return AppGlobal::s_inst ? AppGlobal::s_inst->getDeviceType() : AppGlobal::kPhone;
}

void playClick() {
    EffectsSystem::CMusicManager::sharedInstance()->playEffect("button_click");
}

UIManager* currentUI() {
    const GameScene* scene = GameScene::currentScene();
    return scene ? scene->uiManager().get() : nullptr;
}

bool openDialog(const std::string& layout, Core::Parameters parameters, DialogCallback callback) {
    UIManager* ui = currentUI();
    // Without a UI manager the result is false and the callback is dropped without being called.
    return ui && ui->showDialog(layout, std::move(parameters), std::move(callback));
}

void prompt(const std::string& text, engine::Color3 color) {
    if (GameScene* scene = GameScene::currentScene())
        scene->showPrompt(text, color, kPromptSeconds);
}

void promptRefusal(std::string_view tid) {
    prompt(Utilities::getStringByTID(tid), engine::kRed);
}

void promptNews(std::string_view tid) {
    prompt(Utilities::getStringByTID(tid), engine::kWhite);
}

std::string filledText(std::string_view tid, std::initializer_list<std::pair<std::string, std::string>> values) {
    std::string text = Utilities::getStringByTID(tid);
    // Each pair works on the text the pair before it left, so a value that contains a later
    // placeholder has that replaced too.
    for (const auto& [placeholder, value] : values)
        Utilities::string_replace(text, placeholder, value);
    return text;
}

}  // namespace kro::Game::UI
