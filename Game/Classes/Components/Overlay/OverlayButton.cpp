/*
 * Runs the overlay's button in its two roles, collecting resources from a building and marking a
 * task on a unit. For a building, the icon event picks the normal or the full look and the
 * collected event hides the button again, with the look remembered in between so that repeated
 * events change nothing. For a unit, the task messages swap the frame of the same images and lift
 * the button once while the marker is shown.
 */
#include "Components/Overlay/EntityUI.h"
#include "Engine/Base/Log.h"
#include "Engine/Nodes/BitmapLabel.h"
#include "Engine/Nodes/MenuItem.h"
#include "KroFramework/Utilities/Texts.h"
#include "Model/GameModel.h"
#include "Model/ModelNames.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/SceneOwner.h"

namespace kro::Game::Components {

namespace Data = Model::Data;
using Model::GameModel;
using Model::ResourceType;

namespace {

constexpr std::string_view kElixirSymbol = "ui/ui_3/ui_1985_0";
constexpr std::string_view kCollectFrame = "ui/ui_3/ui_612_0";
constexpr std::string_view kStorageFullFrame = "ui/ui_3/ui_613_0";
constexpr std::string_view kTaskOfferedFrame = "ui/ui_3/cungu_01";
constexpr std::string_view kTaskDoneFrame = "ui/ui_3/cungu_02";
constexpr std::string_view kSpecialTaskDoneFrame = "ui/ui_3/cungu_03";

constexpr int kSpecialTaskId = 5001;
constexpr float kTaskMarkerLift = 35;
constexpr float kFullLookInterval = 20;
constexpr engine::Color3 kPromptColor{255, 0, 0};
constexpr float kPromptSeconds = 5;

// Only the first child counts as the symbol. The result is null if there is no child or if it
// isn't a sprite, so callers test it.
engine::Sprite* symbolOf(const engine::Sprite& image) {
    const auto& children = image.getChildren();
    return children.empty() ? nullptr : dynamic_cast<engine::Sprite*>(children.front().get());
}

}  // namespace

// Must run after binding, as the owner is used unchecked. Only a building that stores exactly one
// kind of resource and also produces one gets the handlers; a pure store or a building with two
// kinds never shows the button.
void EntityUI::registerCollectButton() {
    const StoredResources& stored = _owner.get()->property(ENTITY_PROPERTY_STORAGE_RESOUCES);
    const auto building = GameModel::sharedInstance()->buildingConfigOfName(_ownerName);
    if (stored.size() != 1 || !building || building->producesResource() == ResourceType::None)
        return;
    registerMessageHandler(Data::NOTIFY_BUILDING_RESOURCE_ICON, &EntityUI::onUpdateCollectButton);
    registerMessageHandler(Data::NOTIFY_BUILDING_RESOURCE_COLLECTED, &EntityUI::onShowResourceCollected);

    // The model's own symbol stands for gold.
    if (!stored.contains(ResourceType::Elixir))
        return;
    for (const engine::Sprite* image : buttonImages()) {
        if (engine::Sprite* symbol = symbolOf(*image))
            symbol->setDisplayFrameName(kElixirSymbol);
    }
}

void EntityUI::onUpdateCollectButton(const Core::Message& event) {
    if (isVisiting() || !isAboutOwner(event))
        return;
    const auto& player = GameModel::sharedInstance()->currentSceneOwner();
    // Full refers to the player's storage for this resource, not to the building: with no capacity
    // left, a tap could bring nothing in.
    const bool full = player->resourceStorageRemainCapacity(event.get(Data::PARAMETER_RESOURCE_TYPE)) <= 0;
    const CollectLook look = full ? CollectLook::Full : CollectLook::Normal;
    // The event may come again while the button is shown, and without this check each one would
    // restart the animation. A change between normal and full passes at once, since the time limit
    // below applies only to a hidden button that would come back as full.
    if (look == _collectLook)
        return;
    // A button that was tapped in vain stays away for a while.
    if (full && _collectLook == CollectLook::Hidden &&
        !Utilities::isTimeReachLimit(_fullLookGate, kFullLookInterval, /*log=*/true, event.get(Data::PARAMETER_ID)))
        return;

    _collectLook = look;
    // Only the first image found changes its frame here, unlike in showTaskMarker, which changes
    // them all.
    if (const auto images = buttonImages(); !images.empty())
        images.front()->setDisplayFrameName(full ? kStorageFullFrame : kCollectFrame);
    runAnimation(full ? "collectable.full" : "collectable.normal");
}

void EntityUI::onShowResourceCollected(const Core::Message& event) {
    if (!isAboutOwner(event))
        return;
    auto* amountLabel = namedNode<engine::BitmapLabel>("upNum");
    if (!amountLabel) {
        engine::log::error("ERROR! resNumLabel get Error!");
        return;
    }

    // The look becomes hidden when the animation calls back, not when it starts. Until then an
    // icon event with the same look is still ignored.
    const auto onHidden = [this](const std::string&) { _collectLook = CollectLook::Hidden; };
    if (const int amount = event.get(Data::PARAMETER_RESOURCE_AMOUNT); amount > 0) {
        amountLabel->setString(std::to_string(amount));
        runAnimation("collectable.collect", onHidden);
        return;
    }

    // An amount of 0 means that nothing could be collected, so the button goes away without a
    // number and the player is told that the storage is full. Any resource other than elixir gets
    // the text for gold.
    runAnimation("collectable.hide", onHidden);
    const bool isElixir = event.get(Data::PARAMETER_RESOURCE_TYPE) == ResourceType::Elixir;
    const char* tid = isElixir ? "TID_RESOURCE_CAP_FULL_ELIXIR" : "TID_RESOURCE_CAP_FULL_GOLD";
    if (GameScene* scene = GameScene::currentScene())
        scene->showPrompt(Utilities::getStringByTID(tid), kPromptColor, kPromptSeconds);
}

void EntityUI::onAcceptTaskButton() {
    showTaskMarker(kTaskOfferedFrame);
    engine::log::debug("Task:EntityUI show WenHao");
}

void EntityUI::onCompleteTaskButton() {
    showTaskMarker(ownerProperty(ENTITY_PROPERTY_TASK_ID) == kSpecialTaskId ? kSpecialTaskDoneFrame : kTaskDoneFrame);
    engine::log::debug("Task:EntityUI show TanHao");
}

void EntityUI::onHideTaskButton() {
    setNodeVisible("buttons", false);
    // The lift is taken back only if a marker had been shown; a hide message without one would
    // otherwise push the button down by 35.
    if (std::exchange(_taskMarkerShown, false))
        moveNodeUp("buttons", -kTaskMarkerLift);
    runAnimation("task.hide");
    engine::log::debug("Task:EntityUI show Hide");
}

void EntityUI::showTaskMarker(std::string_view frame) {
    for (engine::Sprite* image : buttonImages()) {
        image->setDisplayFrameName(frame);
        // The resource symbol is a child of the image and would otherwise be drawn along with the
        // task frame.
        if (engine::Sprite* symbol = symbolOf(*image))
            symbol->setVisible(false);
    }
    setNodeVisible("buttons", true);
    // Going from an offered to a completed task calls this twice, but the flag lets only the first
    // call lift the button.
    if (!std::exchange(_taskMarkerShown, true))
        moveNodeUp("buttons", kTaskMarkerLift);
    runAnimation("task.show");
}

std::vector<engine::Sprite*> EntityUI::buttonImages() const {
    std::vector<engine::Sprite*> images;
    if (const auto* button = namedNode<engine::MenuItem>("collectButton")) {
        // The normal image comes before the selected one, which callers that use the front rely
        // on. The cast drops a missing image as well as one that isn't a sprite, so the list can
        // be empty.
        for (engine::Node* image : {button->getNormalImage(), button->getSelectedImage()}) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(image))
                images.push_back(sprite);
        }
    }
    return images;
}

}  // namespace kro::Game::Components
