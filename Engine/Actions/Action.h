#pragma once

#include <span>

#include "Engine/Base/Object.h"

namespace engine {

class Node;

/// Something that a node does over time; "Engine/Actions/Actions.h" makes the ready-made ones.
///
/// An action runs in one place at a time, so `clone` one that is needed in two. It can be stopped and run again from
/// its start at any moment, also from its own callback.
class Action : public Object {
public:
    /// A deep copy that has not started.
    virtual Ref<Action> clone() const = 0;

    /// In seconds; infinite for an action that never ends.
    virtual float getDuration() const { return 0; }

    /// The node acted on; null unless running.
    Node* getTarget() const { return _target; }
    bool isRunning() const { return _target != nullptr; }

    /// These are for whoever drives an action: the action manager, or an action that it is a part of.
    void start(Node& target);
    /// Takes from `time` the seconds that the action can use. True when that brings it to its end.
    bool step(double& time);
    /// Also ends an action that a node runs. Harmless when not running.
    void stop();

protected:
    virtual void onStart() {}
    virtual bool onStep(double& time) = 0;
    /// Runs at the end and on removal, with the target still set; but not when the target is being destroyed.
    virtual void onStop() {}

    /// The actions inside this one, which stop with it.
    virtual std::span<const Ref<Action>> parts() const { return {}; }

    /// Changes with every start and stop, which is how a step notices that a callback has interrupted it.
    unsigned currentRun() const { return _run; }

private:
    friend class ActionManager;
    friend class IntervalAction;
    friend class Node;

    void abandon();

    Node* _target = nullptr;
    double _elapsed = 0;
    unsigned _run = 0;
    bool _runByNode = false;
};

/// The base of actions that take no time.
class InstantAction : public Action {
protected:
    virtual void perform(Node& target) = 0;

private:
    bool onStep(double& time) final;
};

/// The base of actions that spread a change over a fixed time.
class IntervalAction : public Action {
public:
    float getDuration() const final { return _duration; }

    /// Shows the state at `t`, which goes from 0 to exactly 1.
    virtual void update(float t) = 0;

protected:
    /// A negative duration, or one that is not a number, counts as 0.
    explicit IntervalAction(float duration) : _duration(duration > 0 ? duration : 0) {}

private:
    bool onStep(double& time) final;

    float _duration;
};

}  // namespace engine
