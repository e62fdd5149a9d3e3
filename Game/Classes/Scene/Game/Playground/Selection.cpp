/*
 * Keeps the list of selected buildings, reports changes to the scene and to the buildings, and
 * switches parts of their models on and off. Selecting adds one building at a time, while
 * deselecting drops them all. The grids can also be refilled without the selection, so that its
 * buildings do not take up their own cells.
 */
#include <algorithm>

#include "Components/ComponentNames.h"
#include "Engine/Base/Log.h"
#include "KroFramework/Core/Entity.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/SceneOwner.h"
#include "Scene/Game/UIBridge/UINames.h"

namespace kro::Game {

using namespace Components;

namespace {

/// False when the building's model has no such element.
bool setElementVisible(const Map::BuildingInfo& building, std::string_view name, bool visible) {
    engine::Node* element = building.entity()->getObject(name);
    if (!element)
        return false;
    // An action that is still running could change the visibility again.
    element->stopAllActions();
    element->setVisible(visible);
    return true;
}

}  // namespace

void PlaygroundLayer::selectBuilding(const Map::BuildingInfoPtr& building) {
    if (!building || std::ranges::count(_selectedBuildings, building) > 0)
        return;
    _selectedBuildings.push_back(building);
    // Listeners get the whole selection, not the change. When B joins A, they hear that all is
    // deselected and then that A and B are selected.
    GameScene::currentScene()->sendMessages(
        {Core::Message::create(UI::MESSAGE_ENTITY_DESELECTED),
         Core::Message::create(UI::MESSAGE_ENTITY_SELECTED, {{UI::PARAMETER_ENTITYS, _selectedBuildings}})});

    Core::Entity& entity = *building->entity();
    entity.sendMessage(REQUEST_OBJECT_PLAY_EFFECT,
                       {{PARAMETER_EFFECT_TYPE, Model::EffectType::PickUp}, {PARAMETER_EFFECT_SELF, true}});
    if (!entity.property(ENTITY_PROPERTY_CAN_WORK))
        hideElement(building, "ranges");
    if (isVisiting())
        hideElement(building, "arrows");
}

void PlaygroundLayer::deselectBuildings() {
    if (_selectedBuildings.empty())
        return;
    // A copy, since a building's answer to the message may change the selection.
    for (const auto& building : Map::BuildingList(_selectedBuildings)) {
        building->entity()->runAnimation("StopFlicker");
        building->entity()->sendMessage(NOTIFICATION_ENTITY_DESELECTED);
    }
    // Emptied before the scene is told, so a listener that asks for the selection finds none.
    _selectedBuildings.clear();
    GameScene::currentScene()->sendMessage(UI::MESSAGE_ENTITY_DESELECTED);
}

void PlaygroundLayer::hideElement(const Map::BuildingInfoPtr& building, const std::string& name) {
    if (!setElementVisible(*building, name, false))
        engine::log::debug("Hide Element ", name, " ,but Not Found! ");
}

// Hides the joint "arrows" element and shows the four single ones, then the named one. Just the
// named one is logged when missing.
void PlaygroundLayer::showElement(const Map::BuildingInfoPtr& building, const std::string& name) {
    setElementVisible(*building, "arrows", false);
    for (const std::string_view arrow : {"left_up", "left_down", "right_up", "right_down"})
        setElementVisible(*building, arrow, true);
    if (!setElementVisible(*building, name, true))
        engine::log::debug("show Element ", name, " ,but Not Found! ");
}

void PlaygroundLayer::clearSelectBuildingInBlock(bool hung) {
    if (hung)
        return;
    // The selection may hang over other buildings, whose cells must stay taken: so it is left out, not wiped out.
    for (const BuildingModel model : kBuildingModels) {
        // A copy, so the selected buildings leave the grid but stay in the layer's list.
        Map::BuildingList standing = getBuildingsByModel(model);
        std::erase_if(standing,
                      [this](const auto& building) { return std::ranges::count(_selectedBuildings, building); });
        fillGrid(model, standing);
        printBuildingInBlocks(model);
    }
}

}  // namespace kro::Game
