#pragma once

#include "Model/Village/CDataEntity.h"
#include "Model/Village/DataTimer.h"

namespace kro {
class Obstacle;
}

namespace kro::Game::Model::Data {

/// A stone or a plant, which stands until a worker has cleared it.
class CDataObstacle : public CDataEntity {
public:
    explicit CDataObstacle(const kro::Obstacle& record);

    const ObstacleInfo& info() const { return _info; }
    int id() const { return _info.id(); }

    /// The seconds of clearing that are left; 0 while it just stands.
    int ClearRemainTime() const { return _clearRemain; }

    /// Starts the clearing.
    int Remove();
    void ClearNow();

    void StartTimer_Clear() { _clearTimer.start(this, &CDataObstacle::OnDataTimer_Clear, 1); }
    void StopTimer_Clear() { _clearTimer.stop(); }

    void TriggerEvent_ObstacleInfo(const std::string& userId);

private:
    void OnDataTimer_Clear(float);
    void TriggerEvent_ObstacleClearStart();
    void TriggerEvent_ObstacleClearing(int remain);
    void TriggerEvent_ObstacleClearCompleted();
    CDataEvent::Parameters identity(CDataEvent::Parameters more = {}) const;

    ObstacleInfo _info;
    TimerSlot _clearTimer;
    int _clearRemain = 0;
};

}  // namespace kro::Game::Model::Data
