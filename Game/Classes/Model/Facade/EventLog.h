/*
 * Declares free functions that share the signature of an event route's handler, so that the route
 * table can hold them beside the member functions of GameModel.
 */
#pragma once

#include "Model/Village/CDataEvent.h"

namespace kro::Game::Model {
// The handlers take the model by reference, so this declaration is enough and the full header
// stays out.
class GameModel;
}

/// The handlers of the events that the game model only writes to the log.
namespace kro::Game::Model::EventLog {

void OnNotifyBuildingResourceFull(GameModel&, const Data::CDataEvent& event);
void OnNotifyBuildingResourceCollected(GameModel&, const Data::CDataEvent& event);
void OnNotifyResourceCapacity(GameModel&, const Data::CDataEvent& event);
void OnNotifyBuildingResourceIcon(GameModel&, const Data::CDataEvent& event);
void OnNotifyCharacterTraining(GameModel&, const Data::CDataEvent& event);
void OnNotifyCharacterTrainingCompleted(GameModel&, const Data::CDataEvent& event);
void OnNotifyLaboratoryResearching(GameModel&, const Data::CDataEvent& event);
void OnNotifyWorkerChanged(GameModel&, const Data::CDataEvent& event);
void OnNotifyBoostRemainTime(GameModel&, const Data::CDataEvent& event);

}  // namespace kro::Game::Model::EventLog
