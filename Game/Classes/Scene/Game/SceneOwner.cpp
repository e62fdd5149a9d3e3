/*
 * Answers whose village the scene shows by asking the shared game model at each call; the two
 * owner checks need a current scene owner to be set.
 */
#include "Scene/Game/SceneOwner.h"

#include "Model/GameModel.h"

namespace kro::Game {

bool isOwnerLocal() {
    return Model::GameModel::sharedInstance()->currentSceneOwner()->islocalPlayer();
}

bool isOwnerLocalUser() {
    const Model::GameModel& model = *Model::GameModel::sharedInstance();
    return model.currentSceneOwner()->id() == model.localUser()->id();
}

bool isVisiting() {
    return Model::GameModel::sharedInstance()->sceneMode() == Model::SceneMode::Visit;
}

}  // namespace kro::Game
