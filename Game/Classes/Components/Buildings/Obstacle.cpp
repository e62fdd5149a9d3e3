/*
 * Follows the clearing of one obstacle through two messages of the model. The start sets the
 * status to clearing and has the playground send a builder; the completion announces any gems
 * found, sends the builder home and schedules the entity for removal. Both handlers first drop
 * messages that are meant for another object.
 */
#include "Components/Buildings/Obstacle.h"

#include "Components/Buildings/Builders.h"
#include "KroFramework/Utilities/StringTools.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Effects/PlayEffect.h"
#include "Model/GameModel.h"
#include "Model/ModelNames.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/PlaygroundLayer.h"

namespace kro::Game::Components {

namespace Data = Model::Data;
using Model::GameModel;

namespace {

const Utilities::Creatable<Obstacle> kCreatable{"obstacle"};

constexpr engine::Color3 kPromptColor{255, 255, 255};
constexpr float kPromptSeconds = 5;
constexpr float kGemsOfFullEffect = 10;

}  // namespace

void Obstacle::onAttach() {
    registerMessageHandler(Data::NOTIFY_OBSTACLE_CLEAR_COMPLETED, &Obstacle::onClearCompleted);
    registerMessageHandler(Data::NOTIFY_OBSTACLE_CLEAR_START, &Obstacle::onCleanStart);
}

void Obstacle::onCleanStart(const Core::Message& event) {
    if (isForAnother(event))
        return;
    setEntityProperty(ENTITY_PROPERTY_BUILDING_STATUS, Model::BuildingStatus::Clearing);
    // The playground answers the start of an upgrade by sending a builder.
    if (PlaygroundLayer* playground = currentPlayground())
        playground->sendMessage(Data::NOTIFY_BUILDING_UPGRADE_START, {{Data::PARAMETER_ID, objectId()}});
}

void Obstacle::onClearCompleted(const Core::Message& event) {
    if (isForAnother(event))
        return;
    if (const int gems = event.get(Data::PARAMETER_LOOTRESOURCEAMOUNT); gems > 0)
        announceGems(gems);

    // Away from home, the id may be that of another village's obstacle.
    if (!sendBuilderHome(objectId()) && GameModel::sharedInstance()->sceneMode() != Model::SceneMode::Home)
        return;
    // Reached in the home village, or elsewhere when a builder could be sent home for this id. The
    // builder is tried first in either case, so the scene mode never keeps one from leaving.
    if (PlaygroundLayer* playground = currentPlayground())
        playground->deselectBuildings();
    // The removal is only scheduled, so the entity is still there to take the status on the next
    // line.
    entity()->setScheduledForRemove(true);
    setEntityProperty(ENTITY_PROPERTY_BUILDING_STATUS, Model::BuildingStatus::Invalid);
}

void Obstacle::announceGems(int gems) const {
    const auto& obstacle = GameModel::sharedInstance()->obstacleConfigOfName(entityName());
    if (GameScene* scene = GameScene::currentScene(); scene && obstacle) {
        // The text is translated before its placeholders are filled, so each language can put the
        // number and the name where it needs them.
        std::string text = Utilities::getStringByTID("TID_DIAMONDS_FOUND");
        Utilities::string_replace(text, "<number>", std::to_string(gems));
        Utilities::string_replace(text, "<name>", Utilities::getStringByTID(obstacle->tid()));
        scene->showPrompt(text, kPromptColor, kPromptSeconds);
    }
    // This stands outside the check above, so the effect plays even when no prompt can be shown.
    // Its strength grows with the find and has no cap here: 5 gems give 0.5, 25 give 2.5.
    EffectsSystem::PlayEffect("Collect Diamonds", entityProperty(ENTITY_PROPERTY_CENTER),
                              static_cast<float>(gems) / kGemsOfFullEffect);
}

}  // namespace kro::Game::Components
