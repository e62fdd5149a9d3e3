/*
 * Writes one log line per event and changes nothing in the game model, which each handler takes
 * but leaves unnamed. The handlers are entered in the route table of GameModel, which runs them
 * before the event goes on to the scene. They share no state, so they can run in any order.
 */
#include "Model/Facade/EventLog.h"

#include "Model/Config/ModelTypes.h"
#include "Model/ModelNames.h"
#include "Model/Net/DataLog.h"

namespace kro::Game::Model::EventLog {

using namespace Data;

namespace {

// The resource type needs the cast because the log format prints it with %d.
int resourceNumber(const CDataEvent& event) {
    return static_cast<int>(event.get(PARAMETER_RESOURCE_TYPE));
}

}  // namespace

void OnNotifyBuildingResourceFull(GameModel&, const CDataEvent& event) {
    LOG("ResourceFull,id:%d,type:%d,amount:%d", event.get(PARAMETER_ID), resourceNumber(event),
        event.get(PARAMETER_RESOURCE_AMOUNT));
}

void OnNotifyBuildingResourceCollected(GameModel&, const CDataEvent& event) {
    LOG("Resource collected:%d,%d,%d", event.get(PARAMETER_ID), resourceNumber(event),
        event.get(PARAMETER_RESOURCE_AMOUNT));
}

// Capacity belongs to a user rather than to one building, so the id here is text and goes through
// c_str for the %s.
void OnNotifyResourceCapacity(GameModel&, const CDataEvent& event) {
    LOG("resource capacity:%s,%d,%d", event.get(PARAMETER_USERID).c_str(), resourceNumber(event),
        event.get(PARAMETER_RESOURCE_AMOUNT));
}

void OnNotifyBuildingResourceIcon(GameModel&, const CDataEvent& event) {
    LOG("Resource icon:%d", event.get(PARAMETER_ID));
}

// In the line, rt is the time that remains and rtt the total time.
void OnNotifyCharacterTraining(GameModel&, const CDataEvent& event) {
    LOG("Training,id:%d,character:%s,rt:%d,rtt:%d", event.get(PARAMETER_ID),
        event.get(PARAMETER_CHARACTER_NAME).c_str(), event.get(PARAMETER_REMAINTIME),
        event.get(PARAMETER_REMAINTIME_TOTAL));
}

void OnNotifyCharacterTrainingCompleted(GameModel&, const CDataEvent& event) {
    LOG("TrainingCompleted,id:%d,character:%s,level:%d", event.get(PARAMETER_ID),
        event.get(PARAMETER_CHARACTER_NAME).c_str(), event.get(PARAMETER_CHARACTER_LEVEL));
}

void OnNotifyLaboratoryResearching(GameModel&, const CDataEvent& event) {
    LOG("Researching,id:%d,character:%s,rt:%d", event.get(PARAMETER_ID), event.get(PARAMETER_CHARACTER_NAME).c_str(),
        event.get(PARAMETER_REMAINTIME));
}

void OnNotifyWorkerChanged(GameModel&, const CDataEvent& event) {
    // Reads as idle workers out of all workers, for example 1/5.
    LOG("worker changed:%d/%d", event.get(PARAMETER_WORKER_IDLE), event.get(PARAMETER_WORKER_TOTAL));
}

void OnNotifyBoostRemainTime(GameModel&, const CDataEvent& event) {
    LOG("Boost remaintime,id:%d,rt:%d", event.get(PARAMETER_ID), event.get(PARAMETER_REMAINTIME));
}

}  // namespace kro::Game::Model::EventLog
