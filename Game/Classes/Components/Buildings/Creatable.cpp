/*
 * Puts the confirm and cancel buttons over a building while it is being placed. The button entity
 * is loaded once on attach, hung on the building when the initial placement is requested, and
 * taken down when the placement can finish. A press does not remove the buttons: it only sends the
 * outcome to the game scene.
 */
#include "Components/Buildings/Creatable.h"

#include "KroFramework/Resources/ResourceManager.h"
#include "Model/Config/BuildingConfigElement.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UIBridge/GuideState.h"

namespace kro::Game::Components {

namespace {

const Utilities::Creatable<Creatable> kCreatable{"creatable"};

constexpr int kConfirmTag = 0;

}  // namespace

void Creatable::onAttach() {
    _buttons =
        Core::ResourceManager::sharedInstance()->loadEntityWithModelName("component.creatableUI", Core::ownedBy(this));
    registerMessageHandler(REQUEST_ENTITY_INITIAL_PLACE, &Creatable::onInitialPlace);
    registerMessageHandler(REQUEST_ENTITY_CAN_FINISH_PLACE, &Creatable::onCanFinishPlace);
}

void Creatable::describe(Core::LayoutBindings& layout) {
    layout.button("doAction", &Creatable::doAction);
}

void Creatable::onInitialPlace() {
    const auto building = buildingConfig();
    const PlaygroundLayer* playground = currentPlayground();
    engine::Node* holder = namedNode("commonLevel");
    if (!building || !playground || !holder || !_buttons)
        return;
    // Half the building's height plus one block: a building of height 4 gets its buttons 4 / 2 + 1
    // = 3 blocks up.
    _buttons->setPositionY((building->sizeInMap().height / 2 + 1) * playground->blockSize().height);
    holder->addChild(_buttons);
}

void Creatable::onCanFinishPlace() {
    if (_buttons)
        _buttons->removeFromParent();
}

void Creatable::doAction(engine::Node* sender) {
    // Only tag 0 confirms; any other tag, or no sender, counts as cancelling.
    const bool confirmed = sender && sender->getTag() == kConfirmTag;
    // The guide lets nobody cancel.
    if (!entity() || (!confirmed && UI::GuideState::isRunning()))
        return;
    if (GameScene* scene = GameScene::currentScene())
        scene->sendMessage(NOTIFICATION_ENTITY_FINISH_PLACE, {{PARAMETER_IS_SUCCESSFUL, confirmed}});
}

}  // namespace kro::Game::Components
