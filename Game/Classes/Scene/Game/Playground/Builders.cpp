/*
 * Sends builders to work and home again as constructions start and end. The user data decides
 * which hut is employed or dismissed and answers with the hut's object id; the builder carries the
 * same id, so one number finds both the hut among the buildings and its builder among the workers.
 * A start goes through `placeWorkerToBuilding`, while a completion looks up the pair itself and
 * orders the builder back to the hut.
 */
#include <algorithm>

#include "Components/ComponentNames.h"
#include "KroFramework/Core/Entity.h"
#include "Model/GameModel.h"
#include "Scene/Game/PlaygroundLayer.h"

namespace kro::Game {

using namespace Components;

namespace {

// Gives null when no record carries the id, so callers can test the result directly.
template <class List>
typename List::value_type withObjectId(const List& records, int objectId) {
    const auto found = std::ranges::find(
        records, objectId, [](const auto& record) { return record->entity()->property(ENTITY_PROPERTY_OBJECT_ID); });
    return found == records.end() ? nullptr : *found;
}

/// By the lists, since a building from the shop is announced before it is in the record.
Map::BuildingInfoPtr buildingOrTrap(const PlaygroundLayer& playground, int objectId) {
    const Map::BuildingInfoPtr building = withObjectId(playground.buildings(), objectId);
    return building ? building : withObjectId(playground.getBuildingsByModel(BuildingModel::Traps), objectId);
}

Model::UserData& localUser() {
    return *Model::GameModel::sharedInstance()->localUser();
}

}  // namespace

// Returns false when there is no hut to send a builder from. Once a hut is found the result is
// true, even if no newcomer could be created.
bool PlaygroundLayer::placeWorkerToBuilding(const Map::BuildingInfoPtr& building) {
    // A builder carries the object id of his hut.
    const int hutId = localUser().employWorker(building->objectId());
    const Map::BuildingInfoPtr hut = hutId != 0 ? withObjectId(buildings(), hutId) : nullptr;
    if (!hut)
        return false;

    if (const Map::EntityInfoPtr builder = withObjectId(_workers, hutId)) {
        hut->entity()->runAnimation("stopZ");
        builder->entity()->sendMessage(REQUEST_WORKER_MOVE_TO_BUILDING,
                                       {{PARAMETER_TARGET, building->entity()}, {PARAMETER_FIRST_DISPATCH, true}});
    } else if (const Map::EntityInfoPtr newcomer = createNewWorker(/*girl=*/false, hut, building)) {
        // Later searches of the workers match this id, so without it the next job from the same
        // hut would not find this builder.
        newcomer->entity()->setProperty(ENTITY_PROPERTY_OBJECT_ID, hutId);
    }
    return true;
}

void PlaygroundLayer::onNOTIFY_BUILDING_CONSTRUCT_UPGRADE_START(const Core::Message& message) {
    const int id = message.get(Model::Data::PARAMETER_ID);
    if (const Map::BuildingInfoPtr building = buildingOrTrap(*this, id)) {
        Core::Entity& entity = *building->entity();
        // The status changes only when a hut was found for the job; the effect below plays in
        // either case.
        if (placeWorkerToBuilding(building))
            entity.setProperty(ENTITY_PROPERTY_BUILDING_STATUS, message.get(Model::Data::PARAMETER_MODELSTATUS));
        entity.sendMessage(REQUEST_PLAY_EFFECT_BY_NAME, {{PARAMETER_EFFECT_NAME, "Start Building"}});
    } else if (const Map::BuildingInfoPtr obstacle = withObjectId(getBuildingsByModel(BuildingModel::Obstacles), id)) {
        // An obstacle gets a builder, but neither a new status nor the effect.
        placeWorkerToBuilding(obstacle);
    }
}

void PlaygroundLayer::onNOTIFY_BUILDING_CONSTRUCT_UPGRADE_COMPLETED(const Core::Message& message) {
    const int id = message.get(Model::Data::PARAMETER_ID);
    const Map::BuildingInfoPtr building = buildingOrTrap(*this, id);
    // Workers are dismissed only for an id found among the buildings or traps; for any other id
    // the zero ends the method here.
    const int hutId = building ? localUser().dismissWorker(id) : 0;
    if (hutId == 0)
        return;
    const Map::BuildingInfoPtr hut = withObjectId(buildings(), hutId);
    const Map::EntityInfoPtr builder = withObjectId(_workers, hutId);
    if (!hut || !builder)
        return;

    // Stopping comes first, so that old actions don't run on beside the walk home, and so that the
    // stop can't cut off anything the message starts.
    builder->entity()->stopAllActions();
    builder->entity()->sendMessage(
        REQUEST_WORKER_MOVE_TO_BUILDING,
        {{PARAMETER_TARGET, hut->entity()}, {PARAMETER_FIRST_DISPATCH, true}, {PARAMETER_WORKER_GOHOME, true}});
    building->entity()->sendMessage(NOTIFICATION_BOW_RELOAD);
}

}  // namespace kro::Game
