/*
 * Answers the model's training events for one barrack. While troops train, it runs the transition
 * animation of its level; when they are done, it places them at its gate one by one and hands each
 * to a camp by message. What it needs to know of a camp it reads from the camp's entity
 * properties.
 */
#include "Components/Buildings/Barrack.h"

#include <algorithm>
#include <limits>

#include "Model/ModelNames.h"
#include "Scene/Game/Map/CharacterInfo.h"
#include "Scene/Game/PlaygroundLayer.h"

namespace kro::Game::Components {

namespace Data = Model::Data;

namespace {

const Utilities::Creatable<Barrack> kCreatable{"barrack"};

/// To the nearest camp with room, or to the first when all are full. Without a camp the troop stays where it is.
void sendToCamp(const PlaygroundLayer& playground, const std::shared_ptr<Core::Entity>& troop) {
    PlaygroundLayer::EntityList camps;
    playground.select(
        [](const Map::EntityInfoPtr& record) {
            return record->entity()->property(ENTITY_PROPERTY_NAME) == "Troop Housing";
        },
        camps);
    if (camps.empty())
        return;

    // A full camp counts as infinitely far. With a full one at 100 and one with room at 300,
    // infinity is compared with 300 and the second wins. Among equals `min` keeps the first.
    const auto wayTo = [&](const Map::EntityInfoPtr& record) {
        const Core::Entity& camp = *record->entity();
        return camp.property(ENTITY_PROPERTY_TROOP_HOUSING_REMAIN_SPACE) > 0
                   ? distance(camp.property(ENTITY_PROPERTY_CENTER), troop->getPosition())
                   : std::numeric_limits<float>::infinity();
    };
    // `std::ranges::min` needs at least one element, which the early return above ensures.
    const Map::EntityInfoPtr nearest = std::ranges::min(camps, {}, wayTo);
    nearest->entity()->sendMessage(NOTIFICATION_TROOP_HOUSING_ADD_WARRIOR, {{PARAMETER_SOURCE, troop}});
}

}  // namespace

void Barrack::onAttach() {
    registerMessageHandler(Data::NOTIFY_CHARACTER_TRAINING, &Barrack::onNOTIFY_CHARACTER_TRAINING);
    registerMessageHandler(Data::NOTIFY_CHARACTER_TRAINING_COMPLETED, &Barrack::onNOTIFY_CHARACTER_TRAINING_COMPLETED);
}

void Barrack::onNOTIFY_CHARACTER_TRAINING(const Core::Message& event) {
    if (isMine(event) && buildingConfig())
        runAnimation(levelText(Model::LevelSpecifiedDataType::ExportName) + "_transition");
}

void Barrack::onNOTIFY_CHARACTER_TRAINING_COMPLETED(const Core::Message& event) {
    PlaygroundLayer* playground = currentPlayground();
    if (!playground || !isMine(event) || !event.hasParameter(Data::PARAMETER_CHARACTER_TYPE) ||
        !event.hasParameter(Data::PARAMETER_CHARACTER_NAME))
        return;

    // Without a building record there is no gate index, so the entity's own position serves
    // instead.
    const auto record = Map::EntityInfo::of<Map::BuildingInfo>(*entity());
    const engine::Point gate = record ? playground->blockPositon(record->gateBlockIndex()) : entity()->getPosition();
    // An event without an amount stands for one troop; an amount of 0 places none.
    const int count =
        event.hasParameter(Data::PARAMETER_CHARACTER_AMOUNT) ? event.get(Data::PARAMETER_CHARACTER_AMOUNT) : 1;
    // The camps are searched anew for each troop, so their remaining space is read afresh every
    // time. A troop that could not be placed is skipped, and the loop goes on.
    for (int placed = 0; placed < count; ++placed) {
        if (const auto troop = playground->placeCharacter(playground->convertToWorldSpace(gate),
                                                          event.get(Data::PARAMETER_CHARACTER_NAME), /*visible=*/true))
            sendToCamp(*playground, troop->entity());
    }
}

}  // namespace kro::Game::Components
