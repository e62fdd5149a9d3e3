/*
 * Takes a new building from the order to its confirmation. An order clears away whatever was being
 * carried, then createBuilding hangs an unconfirmed building on the map and keeps its controller
 * in _controller. A finish message then abandons it, leaves it hanging on invalid ground, or has
 * confirmCreation register it with the model and put it down. A confirmed wall leads straight to
 * the next one, with _lastCreatePos giving the direction of the line.
 */
#include "Components/ComponentNames.h"
#include "Engine/Application/Director.h"
#include "Engine/Base/Log.h"
#include "KroFramework/Core/Entity.h"
#include "Model/GameModel.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/Touch/BuildingCreationController.h"
#include "Scene/Game/Touch/SelfMapTouchController.h"
#include "Scene/Game/UIBridge/GuideState.h"
#include "Scene/Game/UIBridge/UINames.h"

namespace kro::Game::Playground {

using namespace Components;

namespace {

constexpr int kUnconfirmedId = -1;

Location startLocation(const PlaygroundLayer& playground, const std::string& name, const Core::Message& order) {
    // A position in the order outranks everything else. Without one, the middle of the screen is
    // used, or a fixed spot by building name while the guide runs.
    if (order.hasParameter(Model::Data::PARAMETER_POSITION)) {
        const Model::Data::Point& cell = order.get(Model::Data::PARAMETER_POSITION);
        return locationOf({cell.x(), cell.y()});
    }
    if (!UI::GuideState::isRunning())
        return playground.locationOnMap(engine::Director::shared().getWinSize().center());
    if (name == "Barrack")
        return Location::of(UI::GUIDER_POS_BARRACK);
    return Location::of(name == "Cannon" ? UI::GUIDER_POS_CANNON : UI::GUIDER_POS_CENTER);
}

/// A wall line goes on the way it went, and after a diagonal step along -y.
Cell nextWallStep(Location lastStep) {
    // The step is a difference of Locations and may be longer than one cell, so its sign alone is
    // kept: (0, -3) gives (0, -1).
    const auto sign = [](int value) { return (value > 0) - (value < 0); };
    if (lastStep.x != 0 && lastStep.y != 0)
        return {0, -1};
    return {sign(lastStep.x), sign(lastStep.y)};
}

void putOnFirstSkin(Core::Entity& entity, const std::string& name) {
    // The config is used without a null check because createBuilding has already turned away names
    // that have none.
    const auto config = Model::GameModel::sharedInstance()->buildingConfigOfName(name);
    const std::string& skin = config->levelText(Model::LevelSpecifiedDataType::ExportName, 0);
    if (skin.empty())
        engine::log::warning("Level skin not found: ", name);
    else
        entity.changeSkin(skin);
}

}  // namespace

std::shared_ptr<BuildingCreationController> SelfMapTouchController::creation() const {
    // Null when nothing is carried and also when the controller is a plain move, which is how the
    // other methods tell a purchase from a move.
    return std::dynamic_pointer_cast<BuildingCreationController>(_controller);
}

void SelfMapTouchController::onBeginBuildingCreation(const Core::Message& message) {
    // An unconfirmed purchase is dropped, while buildings being moved go back to where they last
    // stood. The move leaves _controller before its cancel runs, so its handlers find the member
    // empty.
    if (const auto unconfirmed = creation())
        abandonCreation(*unconfirmed);
    else if (const auto move = std::exchange(_controller, nullptr))
        move->cancel();
    _playground.deselectBuildings();

    const std::string& name = message.get(UI::PARAMETER_SHOPITEMNAME);
    const Location start = startLocation(_playground, name, message);
    createBuilding(name, start);
    // An order that names its position does not wait for the player: it is confirmed through the
    // same message that onFinishBuildingCreation handles.
    if (message.hasParameter(Model::Data::PARAMETER_POSITION))
        GameScene::currentScene()->sendMessage(NOTIFICATION_ENTITY_FINISH_PLACE, {{PARAMETER_IS_SUCCESSFUL, true}});
    _lastCreatePos = start;
}

void SelfMapTouchController::createBuilding(const std::string& name, Location location) {
    Model::GameModel& model = *Model::GameModel::sharedInstance();
    if (!model.buildingConfigOfName(name))
        return;
    _playground.initBuildingInBlocks(BuildingModel::Buildings);
    _playground.initBuildingInBlocks(BuildingModel::Traps);
    _playground.printBuildingInBlocks(BuildingModel::Buildings);
    engine::log::debug("create Location : {", location.x, ",", location.y, "}");

    // One handler serves both endings. It clears _controller, so whoever finishes or cancels a
    // creation must hold its own pointer meanwhile.
    const auto release = [this](const Map::BuildingInfoPtr&) { _controller.reset(); };
    const auto controller = _playground.createNewBuilding(name, location, release, release);
    _controller = controller;
    // Set even if no controller was made; ccTouchEnded then falls back to Idle.
    _state = SelfTouchState::Hung;
    if (!controller) {
        engine::log::warning("Cannot create building ", name, " at location {", location.x, ", ", location.y, "}");
        return;
    }

    Core::Entity& entity = *controller->building()->entity();
    entity.setProperty(ENTITY_PROPERTY_OWNER_ID, model.localUser()->id());
    entity.setProperty(ENTITY_PROPERTY_LEVEL, 0);
    // A placeholder until confirmCreation draws a real id.
    entity.setProperty(ENTITY_PROPERTY_OBJECT_ID, kUnconfirmedId);
    entity.setProperty(ENTITY_PROPERTY_BUILDING_STATUS, Model::BuildingStatus::Normal);
    if (engine::Node* arrows = entity.getObject("arrows"))
        arrows->setVisible(true);
}

void SelfMapTouchController::onFinishBuildingCreation(const Core::Message& message) {
    const auto unconfirmed = creation();
    // The flag turns away a finish message that arrives while another is being handled. It is
    // raised only when there is a creation, so this early return cannot leave it raised by
    // mistake.
    if (!unconfirmed || std::exchange(_finishingCreation, true))
        return;
    // On invalid ground neither branch runs, and the building hangs on until it is moved or
    // cancelled.
    if (!message.get(PARAMETER_IS_SUCCESSFUL))
        abandonCreation(*unconfirmed);
    else if (unconfirmed->building()->isValidLocation())
        confirmCreation(*unconfirmed);
    _finishingCreation = false;
}

void SelfMapTouchController::abandonCreation(BuildingCreationController& creation) {
    creation.cancelCreation();
    _state = SelfTouchState::Idle;
}

void SelfMapTouchController::confirmCreation(BuildingCreationController& creation) {
    Model::GameModel& model = *Model::GameModel::sharedInstance();
    // These references reach into the creation, which stays alive because the caller holds it even
    // after _controller is cleared.
    const Map::BuildingInfoPtr& building = creation.building();
    const std::shared_ptr<Core::Entity>& entity = building->entity();
    const std::string name = entity->property(ENTITY_PROPERTY_NAME);
    const Cell cell = building->cell();
    const int id = model.NewBuildingID();

    entity->setProperty(ENTITY_PROPERTY_OBJECT_ID, id);
    entity->setProperty(ENTITY_PROPERTY_BUILDING_STATUS, Model::BuildingStatus::Constructing);
    // The model has the last word. The steps below, from advancing the guide to putting the
    // building down, run only once it has accepted.
    if (!model.CreateBuilding(name, cell.x, cell.y, id)) {
        // The HUD may answer with a new order, so the refused building goes first.
        abandonCreation(creation);
        GameScene::currentScene()->sendMessage(
            UI::MESSAGE_BUILD_FAIL, {{UI::PARAMETER_SHOPITEMNAME, name}, {PARAMETER_POSITION, cell.toPoint()}});
        return;
    }

    UI::GuideState::advance();
    putOnFirstSkin(*entity, name);
    entity->sendMessage(NOTIFICATION_ENTITY_MAKESURE_UISHOW);
    _playground.addBuildingInRecord(id, entity);
    creation.finishCreation();
    _playground.updateBuildingVec(entity);

    if (building->buildingClass() == Model::BuildingClass::Worker)
        entity->runAnimation("startZ");
    if (building->buildingClass() == Model::BuildingClass::Wall) {
        entity->sendMessage(NOTIFICATION_WALL_INITIALIZE_DIRECTION, {{Model::Data::PARAMETER_ID, id}});
        // Must follow finishCreation: this stores a new controller in _controller, which the
        // release handler of the finished wall would otherwise clear.
        offerNextWall(*building);
    } else {
        _playground.selectBuilding(building);
        _state = SelfTouchState::Selected;
    }
}

void SelfMapTouchController::offerNextWall(const Map::BuildingInfo& wall) {
    // The exchange yields the earlier place and stores this one, so their difference is the last
    // step. A wall on cell (40, 30) reached by growing x alone is followed by (41, 30), and one
    // reached diagonally by (40, 29).
    const Location previous = std::exchange(_lastCreatePos, wall.locationInSmallBlock());
    createBuilding("Wall", locationOf(wall.cell() + nextWallStep(_lastCreatePos - previous)));
}

}  // namespace kro::Game::Playground
