#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/Actions/ActionManager.h"
#include "Engine/Base/Object.h"

namespace engine {

/// Gets the seconds since its last call, or since it was scheduled.
using TickCallback = std::function<void(float dt)>;

/// When a selector runs, as in `{.interval = 0.1f}`. It runs at most once a frame and does not drift.
struct Timing {
    static constexpr int kForever = -1;

    float interval = 0;          ///< 0 is every frame.
    int repeats = kForever;      ///< Calls after the first one.
    std::optional<float> delay;  ///< Until the first call, if not one interval; 0 is the next frame.
};

/// Drives what depends on time. In each frame: actions, then per-frame updates in the order scheduled, then selectors.
///
/// Targets are not kept alive, and what a dead one has scheduled is dropped, so a callback may capture its target as a
/// plain `this`. Anything may be scheduled or unscheduled from inside a callback. Nodes have shorthands of their own,
/// which also wait for the node to run.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    /// A target has one per-frame update: scheduling another changes nothing.
    void scheduleUpdate(Object* target, TickCallback callback, bool paused = false);
    void unscheduleUpdate(const Object* target);

    /// A selector is known by its target and name. Scheduling it again restarts it.
    void schedule(Object* target, std::string_view name, Timing timing, TickCallback callback, bool paused = false);
    void scheduleOnce(Object* target, std::string_view name, float delay, TickCallback callback, bool paused = false);
    void unschedule(const Object* target, std::string_view name);
    bool isScheduled(const Object* target, std::string_view name) const;

    /// These act on the update and the selectors that the target has now.
    void unscheduleAll(const Object* target);
    void pauseTarget(const Object* target) { setPaused(target, true); }
    void resumeTarget(const Object* target) { setPaused(target, false); }

    ActionManager& actionManager() { return _actionManager; }

    void update(float dt);
    /// Drops every action, update and selector.
    void clear();

private:
    struct Task;
    using Tasks = std::vector<std::unique_ptr<Task>>;

    Task& add(Tasks& tasks, Object* target, TickCallback callback, bool paused);
    Task* find(const Object* target, std::optional<std::string_view> name) const;
    void setPaused(const Object* target, bool paused);
    void sweep(Tasks& tasks);

    ActionManager _actionManager;
    Tasks _updates;
    Tasks _selectors;
    std::unordered_multimap<const Object*, Task*> _tasksByTarget;
    bool _updating = false;
};

}  // namespace engine
