/*
 * Turns passing time into callbacks. One scheduled tick hands its seconds to the manager, which
 * advances its active timers, and each timer adds them up and calls back for whole intervals. A
 * timer made between ticks waits in a second list, and a released one carries a mark, until the
 * next tick sorts both out. A slot wraps one timer for its owner and releases it on stop or
 * restart.
 */
#include "Model/Village/DataTimer.h"

#include "Engine/Application/Director.h"
#include "Engine/Base/Random.h"

namespace kro::Game::Model::Data {

namespace {

constexpr float kTickInterval = 0.1f;
constexpr float kMaxHeadStart = 0.5f;
constexpr std::string_view kTickName = "OnInterval";

}  // namespace

void DataTimer::SetTimer(CDataObject* target, Callback callback, float interval) {
    _target = target;
    _callback = std::move(callback);
    _interval = interval;
}

void DataTimer::StartTimer() {
    _accumulated = engine::Random::shared().uniform(0, kMaxHeadStart);
    _running = true;
}

void DataTimer::StopTimer() {
    _running = false;
    _accumulated = 0;
}

void DataTimer::TimerUpdate(float seconds) {
    if (!_running)
        return;
    // A callback may stop this timer, change its interval, or drop the last reference to it.
    const DataRef<DataTimer> self(this);
    _accumulated += seconds;
    // The interval and the running flag are read again each round, since the callback may change
    // both. With 0.3 saved up, a step of 2.5 and an interval of 1 give two calls and leave 0.8.
    while (_running && _interval > 0 && _accumulated >= _interval) {
        OnDataTimer(_interval);
        _accumulated -= _interval;
    }
}

void DataTimer::OnDataTimer(float interval) {
    const DataRef<CDataObject> target(_target);
    if (_callback)
        _callback(interval);
}

DataTimerManager* DataTimerManager::sharedInstance() {
    static const auto instance = engine::make<DataTimerManager>();
    return instance;
}

DataRef<DataTimer> DataTimerManager::GetDataTimer() {
    OnInit();
    return _new.emplace_back(makeData<DataTimer>());
}

// Asked at every new timer, because the manager outlives a reset of the director.
void DataTimerManager::OnInit() {
    auto& scheduler = engine::Director::shared().scheduler();
    if (!scheduler.isScheduled(this, kTickName))
        scheduler.schedule(this, kTickName, {.interval = kTickInterval}, [this](float dt) { OnInterval(dt); });
}

bool DataTimerManager::ReleaseTimer(DataTimer* timer) {
    // Only marks the timer, so the list keeps its shape when a callback releases one in the middle
    // of a pass.
    timer->_released = true;
    _anyReleased = true;
    return true;
}

void DataTimerManager::ReleaseAll() {
    _active.clear();
    _new.clear();
}

void DataTimerManager::RevisionTime(float seconds) {
    // By index, since a callback may release them all.
    for (std::size_t i = 0; i < _active.size(); ++i)
        _active[i]->TimerUpdate(seconds);
}

void DataTimerManager::OnInterval(float seconds) {
    // New timers join before the sweep, so one that was made and released between two ticks goes
    // at once.
    _active.insert(_active.end(), _new.begin(), _new.end());
    _new.clear();
    if (std::exchange(_anyReleased, false))
        std::erase_if(_active, [](const auto& timer) { return timer->_released; });
    RevisionTime(seconds);
}

void TimerSlot::start(CDataObject* owner, DataTimer::Callback callback, float interval) {
    stop();
    _manager = DataTimerManager::sharedInstance();
    _timer = _manager->GetDataTimer();
    _timer->SetTimer(owner, std::move(callback), interval);
    _timer->StartTimer();
}

void TimerSlot::stop() {
    if (!_timer)
        return;
    // A released timer stays listed until the next tick, so without this stop it could still fire.
    _timer->StopTimer();
    _manager->ReleaseTimer(_timer.get());
    _timer.reset();
}

void TimerSlot::setInterval(float seconds) {
    // Time already saved up is kept, so a shorter interval can bring several calls at the next
    // tick.
    if (_timer)
        _timer->SetTimerInterval(seconds);
}

void TimerSlot::advance(float seconds) {
    if (_timer)
        _timer->RevisionTime(seconds);
}

}  // namespace kro::Game::Model::Data
