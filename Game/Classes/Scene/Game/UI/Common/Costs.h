#pragma once

#include "Model/Config/ModelTypes.h"
#include "Scene/Game/UIBridge/UIManager.h"

/// The checks before a paid action, in the order they are made. Each is true when the local player passes it, and
/// otherwise tells the player or makes an offer, whose answer goes to `onOffer`.
namespace kro::Game::UI {

/// Whether the storages could ever hold the cost.
bool checkCapacity(Model::ResourceType type, int cost);

/// Missing gold or elixir is offered for gems.
bool checkAmount(Model::ResourceType type, int cost, DialogCallback onOffer, int objectId = 0);

/// Offers to finish the job that ends first.
bool checkIdleWorker(DialogCallback onOffer);

}  // namespace kro::Game::UI
