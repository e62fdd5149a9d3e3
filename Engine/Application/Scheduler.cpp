#include "Engine/Application/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Frame times are rounded, so a selector that is due within this much runs now and not a whole frame late.
constexpr double kTimeTolerance = 1e-5;

}  // namespace

struct Scheduler::Task {
    const Object* key;
    WeakRef<Object> target;
    TickCallback callback;
    bool paused;
    bool cancelled = false;

    std::optional<std::string> name;  ///< A per-frame update has none.
    double interval = 0;
    int repeatsLeft = Timing::kForever;
    double untilDue = 0;
    double sinceLastCall = 0;

    bool isLive() const { return !cancelled && target; }

    void advance(float dt) {
        if (paused || !isLive())
            return;
        sinceLastCall += dt;
        untilDue -= dt;
        if (untilDue > kTimeTolerance)
            return;

        // The beat goes on where it was: calls that a long frame has swallowed are dropped, not bunched up.
        untilDue = interval > 0 ? std::fmod(untilDue - kTimeTolerance, interval) + kTimeTolerance + interval : 0;
        if (repeatsLeft == 0)
            cancelled = true;
        else if (repeatsLeft > 0)
            --repeatsLeft;

        const Ref<Object> held = target.lock();
        callback(static_cast<float>(std::exchange(sinceLastCall, 0)));
    }
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(Object* target, TickCallback callback, bool paused) {
    if (!find(target, std::nullopt))
        add(_updates, target, std::move(callback), paused);
}

void Scheduler::unscheduleUpdate(const Object* target) {
    if (Task* task = find(target, std::nullopt))
        task->cancelled = true;
}

void Scheduler::schedule(Object* target, std::string_view name, Timing timing, TickCallback callback, bool paused) {
    unschedule(target, name);
    Task& task = add(_selectors, target, std::move(callback), paused);
    task.name = name;
    task.interval = timing.interval;
    task.repeatsLeft = timing.repeats;
    task.untilDue = timing.delay.value_or(timing.interval);
}

void Scheduler::scheduleOnce(Object* target, std::string_view name, float delay, TickCallback callback, bool paused) {
    schedule(target, name, {.repeats = 0, .delay = delay}, std::move(callback), paused);
}

void Scheduler::unschedule(const Object* target, std::string_view name) {
    if (Task* task = find(target, name))
        task->cancelled = true;
}

bool Scheduler::isScheduled(const Object* target, std::string_view name) const {
    return find(target, name) != nullptr;
}

void Scheduler::unscheduleAll(const Object* target) {
    for (auto [entry, end] = _tasksByTarget.equal_range(target); entry != end; ++entry)
        entry->second->cancelled = true;
}

void Scheduler::setPaused(const Object* target, bool paused) {
    for (auto [entry, end] = _tasksByTarget.equal_range(target); entry != end; ++entry)
        entry->second->paused = paused;
}

void Scheduler::update(float dt) {
    // Callbacks only append and cancel, so indices hold. A selector that is scheduled in this frame waits for the next.
    _updating = true;
    const std::size_t selectorCount = _selectors.size();
    _actionManager.update(dt);
    for (std::size_t i = 0, count = _updates.size(); i < count; ++i)
        _updates[i]->advance(dt);
    for (std::size_t i = 0; i < selectorCount; ++i)
        _selectors[i]->advance(dt);
    _updating = false;

    sweep(_updates);
    sweep(_selectors);
}

void Scheduler::clear() {
    _actionManager.stopAll();
    for (const auto& [target, task] : _tasksByTarget)
        task->cancelled = true;
    if (!_updating) {
        sweep(_updates);
        sweep(_selectors);
    }
}

Scheduler::Task& Scheduler::add(Tasks& tasks, Object* target, TickCallback callback, bool paused) {
    Task& task = *tasks.emplace_back(std::make_unique<Task>(Task{target, target, std::move(callback), paused}));
    _tasksByTarget.emplace(target, &task);
    return task;
}

Scheduler::Task* Scheduler::find(const Object* target, std::optional<std::string_view> name) const {
    for (auto [entry, end] = _tasksByTarget.equal_range(target); entry != end; ++entry) {
        if (entry->second->isLive() && entry->second->name == name)
            return entry->second;
    }
    return nullptr;
}

void Scheduler::sweep(Tasks& tasks) {
    // What a callback has captured may call the scheduler as it dies, so it dies only once the lists are in order.
    Tasks over;
    for (auto& task : tasks) {
        if (task->isLive())
            continue;
        const auto [first, last] = _tasksByTarget.equal_range(task->key);
        _tasksByTarget.erase(std::find_if(first, last, [&](const auto& entry) { return entry.second == task.get(); }));
        over.push_back(std::move(task));
    }
    if (!over.empty())
        std::erase(tasks, nullptr);
}

}  // namespace engine
