/*
 * Runs the clearing of an obstacle as a countdown and raises an event at each stage. Remove starts
 * it, each timer tick takes one off the remaining time, and ClearNow ends it, whether the
 * countdown ran out or a caller cut it short. All the events go to the entity's one listener.
 */
#include "Model/Village/CDataObstacle.h"

#include "Model/ModelNames.h"
#include "Protocols/kro.pb.h"

namespace kro::Game::Model::Data {

// The record's obstacle_id is the type, not the obstacle itself: that is id. The type name is
// looked up from it here, and Remove later uses that name to find the clearing time.
CDataObstacle::CDataObstacle(const kro::Obstacle& record) {
    _info.set_id(record.id());
    _info.set_type_id(record.obstacle_id());
    _info.set_type(GetObstacleType(record.obstacle_id()));
    _info.mutable_position()->set_x(record.position().posx());
    _info.mutable_position()->set_y(record.position().posy());
    _info.set_res_amount(record.loot_amount());
}

int CDataObstacle::Remove() {
    // Goes out before the countdown is set, so a listener that asks for ClearRemainTime here still
    // gets the old value, 0 for an obstacle that just stood.
    TriggerEvent_ObstacleClearStart();
    // With no time at all the countdown would never end, and would keep the worker for good.
    _clearRemain = std::max(1, Obstacle_ClearTimeSeconds(_info.type()));
    // Reports the full time before the first tick. A clearing of 3 thus sends 3, 2 and 1, and the
    // third tick sends the completion instead of a 0.
    TriggerEvent_ObstacleClearing(_clearRemain);
    StartTimer_Clear();
    return 0;
}

void CDataObstacle::ClearNow() {
    // The village lets go of the obstacle as it hears of this.
    const DataRef<CDataObstacle> self(this);
    // The timer and the count are reset before the event, so a listener finds the clearing already
    // over and no further tick can follow.
    StopTimer_Clear();
    _clearRemain = 0;
    TriggerEvent_ObstacleClearCompleted();
}

void CDataObstacle::OnDataTimer_Clear(float) {
    if (--_clearRemain > 0)
        TriggerEvent_ObstacleClearing(_clearRemain);
    else
        ClearNow();
}

void CDataObstacle::TriggerEvent_ObstacleInfo(const std::string& userId) {
    raise(NOTIFY_OBSTACLEINFO, identity({{PARAMETER_USERID, userId},
                                         {PARAMETER_POSITION, _info.position()},
                                         {PARAMETER_LOOTRESOURCEAMOUNT, _info.res_amount()}}));
}

void CDataObstacle::TriggerEvent_ObstacleClearStart() {
    raise(NOTIFY_OBSTACLE_CLEAR_START, identity());
}

void CDataObstacle::TriggerEvent_ObstacleClearing(int remain) {
    raise(NOTIFY_OBSTACLE_CLEARING, identity({{PARAMETER_REMAINTIME, remain}}));
}

void CDataObstacle::TriggerEvent_ObstacleClearCompleted() {
    // Without the identity parameters: the village needs just the id and the loot, to pay out and
    // to remove the obstacle.
    raise(NOTIFY_OBSTACLE_CLEAR_COMPLETED, {{PARAMETER_ID, id()}, {PARAMETER_LOOTRESOURCEAMOUNT, _info.res_amount()}});
}

CDataEvent::Parameters CDataObstacle::identity(CDataEvent::Parameters more) const {
    more.set(PARAMETER_ID, id()).set(PARAMETER_TYPEID, _info.type_id()).set(PARAMETER_TYPEID_STR, _info.type());
    return more;
}

}  // namespace kro::Game::Model::Data
