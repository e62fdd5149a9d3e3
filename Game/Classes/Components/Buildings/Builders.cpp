#include "Components/Buildings/Builders.h"

#include <algorithm>

#include "Components/Common/GameComponent.h"
#include "Model/GameModel.h"
#include "Scene/Game/PlaygroundLayer.h"

namespace kro::Game::Components {

namespace {

template <class Records>
std::shared_ptr<Core::Entity> entityWithId(const Records& records, int objectId) {
    const auto found = std::ranges::find_if(
        records, [&](const auto& record) { return record->entity()->property(ENTITY_PROPERTY_OBJECT_ID) == objectId; });
    return found == records.end() ? nullptr : (*found)->entity();
}

}  // namespace

bool sendBuilderHome(int objectId) {
    // A builder carries the object id of his hut.
    const int hutId = Model::GameModel::sharedInstance()->localUser()->dismissWorker(objectId);
    const PlaygroundLayer* playground = currentPlayground();
    if (hutId == 0 || !playground)
        return false;
    const auto hut = entityWithId(playground->buildings(), hutId);
    const auto builder = entityWithId(playground->workers(), hutId);
    if (!hut || !builder)
        return false;

    // A step of his work that is still pending would turn him back.
    builder->stopAllActions();
    builder->sendMessage(REQUEST_WORKER_MOVE_TO_BUILDING,
                         {{PARAMETER_TARGET, hut}, {PARAMETER_FIRST_DISPATCH, true}, {PARAMETER_WORKER_GOHOME, true}});
    return true;
}

}  // namespace kro::Game::Components
