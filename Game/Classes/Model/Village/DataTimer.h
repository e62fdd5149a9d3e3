#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "Engine/Base/Object.h"
#include "Model/Net/CDataObject.h"

namespace kro::Game::Model::Data {

/// Calls back once for every whole interval that has passed, however long the step.
class DataTimer : public CDataObject {
public:
    using Callback = std::function<void(float interval)>;

    /// The target is not owned, but it is kept alive during each call. It may be null.
    void SetTimer(CDataObject* target, Callback callback, float interval);

    /// A timer whose interval is infinite or not positive never fires.
    void SetTimerInterval(float seconds) { _interval = seconds; }

    /// The first call comes up to half a second early, so that timers started together do not fire in one frame.
    void StartTimer();
    void StopTimer();

    void TimerUpdate(float seconds);
    void RevisionTime(float seconds) { TimerUpdate(seconds); }
    void OnDataTimer(float interval);

private:
    friend class DataTimerManager;

    CDataObject* _target = nullptr;
    Callback _callback;
    float _interval = 0;
    double _accumulated = 0;
    bool _running = false;
    bool _released = false;
};

/// Drives every data timer from one scheduled call.
class DataTimerManager : public engine::Object {
public:
    static DataTimerManager* sharedInstance();

    /// The timer is first advanced by the next tick.
    DataRef<DataTimer> GetDataTimer();

    /// The manager lets go of the timer at the next tick.
    bool ReleaseTimer(DataTimer* timer);
    void ReleaseAll();

    /// Catches up after the time that the app spent in the background.
    void RevisionTime(float seconds);

    /// The tick, which the scheduler calls ten times a second.
    void OnInterval(float seconds);

    std::size_t timerCount() const { return _active.size() + _new.size(); }

private:
    void OnInit();

    std::vector<DataRef<DataTimer>> _active;
    std::vector<DataRef<DataTimer>> _new;
    bool _anyReleased = false;
};

/// An owner's hold on one timer, which ends with the slot.
class TimerSlot {
public:
    TimerSlot() = default;
    TimerSlot(const TimerSlot&) = delete;
    TimerSlot& operator=(const TimerSlot&) = delete;
    ~TimerSlot() { stop(); }

    /// Replaces the timer that is running.
    template <class Owner>
    void start(Owner* owner, void (Owner::*callback)(float), float interval) {
        start(owner, std::bind_front(callback, owner), interval);
    }

    void stop();

    /// These do nothing while the slot is stopped.
    void setInterval(float seconds);
    void advance(float seconds);

private:
    void start(CDataObject* owner, DataTimer::Callback callback, float interval);

    DataRef<DataTimer> _timer;
    // Held, because at exit a village may outlive the shared instance's own reference.
    engine::Ref<DataTimerManager> _manager;
};

}  // namespace kro::Game::Model::Data
