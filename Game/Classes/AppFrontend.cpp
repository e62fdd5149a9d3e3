#include "AppFrontend.h"

#include "Engine/Application/Director.h"
#include "LoadingSceneBase.h"
#include "Scene/Game/GameScene.h"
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
    const auto onResult = [onClosed = std::move(onClosed)](int, const Core::Parameters&) { onClosed(); };
    return LoadingSceneBase::showDialog(screen, layout, {}, onResult) != nullptr;
}

void AppFrontend::enableGuide() {
    UI::CCGuiderMgr::sharedInstance()->SetEnable(true);
}

}  // namespace kro::Game
