/*
 * Wraps a move controller for a single new building: the finished handler hears of a successful
 * placing but not of a refused one, and cancelling just reports the building.
 */
#include "Scene/Game/Touch/BuildingCreationController.h"

namespace kro::Game::Playground {

void BuildingCreationController::setFinishedEventHandler(Handler handler) {
    _moveController.setFinishedEventHandler(
        [handler = std::move(handler)](bool placed, bool /*moved*/, const Map::BuildingList& buildings) {
            if (placed)
                handler(buildings.front());
        });
}

void BuildingCreationController::cancelCreation() {
    if (_onCanceled)
        _onCanceled(building());
}

}  // namespace kro::Game::Playground
