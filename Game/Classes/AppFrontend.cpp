#include "AppFrontend.h"

#include <memory>

#include "Engine/Application/Director.h"
#include "LoadingSceneBase.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"
#include "Scene/Game/UI/Guide/CCGuiderMgr.h"

namespace kro::Game {

bool AppFrontend::hasScene() const {
    return GameScene::currentScene() != nullptr;
}

void AppFrontend::sendMessageToObj(Name id, const Core::Parameters& parameters, Core::Delivery delivery) {
    if (GameScene* scene = GameScene::currentScene())
        scene->sendMessageToObj(id, parameters, delivery);
}

void AppFrontend::sendMessageToUi(Name id, const Core::Parameters& parameters, Core::Delivery delivery) {
    if (GameScene* scene = GameScene::currentScene())
        scene->sendMessageToUi(id, parameters, delivery);
}

void AppFrontend::showPrompt(const std::string& text, engine::Color3 color, float seconds) {
    if (GameScene* scene = GameScene::currentScene())
        scene->showPrompt(text, color, seconds);
}

bool AppFrontend::showLoadingDialog(const std::string& layout, std::function<void()> onClosed) {
    const engine::Scene* scene = engine::Director::shared().getRunningScene();
    engine::Node* screen = scene ? scene->getChildByTag(LoadingSceneBase::kLayerTag) : nullptr;
    UI::CCDialog* dialog = LoadingSceneBase::showDialog(screen, layout, {}, nullptr);
    if (!dialog)
        return false;
    // Such a dialog may also go unanswered: when it has counted itself down, or with its screen. It holds its callback
    // for as long as it lives, so the caller hears of its going either way, and once.
    const std::shared_ptr<void> whenGone(nullptr, [onClosed = std::move(onClosed)](void*) { onClosed(); });
    dialog->setCallback([whenGone](int, const Core::Parameters&) {});
    return true;
}

void AppFrontend::enableGuide() {
    UI::CCGuiderMgr::sharedInstance()->SetEnable(true);
}

}  // namespace kro::Game
