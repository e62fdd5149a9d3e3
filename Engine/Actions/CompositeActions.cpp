/*
 * Builds actions out of other actions: in order, side by side, repeated, on another node, eased or
 * at another speed. The frame's seconds go down through `step` by reference, and what a child
 * leaves over comes back up for its parent to spend or return. A child's callback may stop or
 * restart the whole tree, so containers that go on after a child's step first compare the run
 * number with the one they began with. `parts` tells the base class which children to stop.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Actions/Actions.h"
#include "Engine/Nodes/Node.h"

namespace engine {
namespace {

constexpr float kEndless = std::numeric_limits<float>::infinity();

// An endless round shorter than this is taken for one of no time, which could never use up a frame.
constexpr double kShortestRound = 1e-4;

ActionList cloneAll(const ActionList& actions) {
    ActionList clones;
    clones.reserve(actions.size());
    for (const auto& action : actions)
        clones.push_back(action->clone());
    return clones;
}

ActionList withoutNulls(ActionList actions) {
    std::erase_if(actions, [](const Ref<Action>& action) { return !action; });
    return actions;
}

// Stands in an empty sequence for null, so the wrappers can use their child unchecked.
Ref<Action> orNothing(Ref<Action> action) {
    return action ? action : sequence();
}

// Passes one time budget along its steps. With delays of 0.1 and 0.2 s and a frame of 0.15 s, the
// first leaves 0.05, which the second uses in the same frame.
class Sequence final : public Action {
public:
    explicit Sequence(ActionList steps) : _steps(std::move(steps)) {}

    Ref<Action> clone() const override { return make<Sequence>(cloneAll(_steps)); }

    float getDuration() const override {
        float total = 0;
        for (const auto& step : _steps)
            total += step->getDuration();
        return total;
    }

private:
    void onStart() override { _current = 0; }

    bool onStep(double& time) override {
        const unsigned run = currentRun();
        for (; _current < _steps.size(); ++_current) {
            Action& step = *_steps[_current];
            // Each step starts when its turn comes, so its `onStart` sees the node as the earlier
            // steps left it.
            if (!step.isRunning())
                step.start(*getTarget());
            // After an interruption `_current` may already belong to a new run, so it must not be
            // advanced.
            if (!step.step(time) || currentRun() != run)
                return false;
        }
        return true;
    }

    std::span<const Ref<Action>> parts() const override {
        // Earlier steps have stopped and later ones have not started, so the current one is all
        // there is to stop. `Action::start` stops the old run before `onStart` resets the index.
        return std::span(_steps).subspan(_current, _current < _steps.size() ? 1 : 0);
    }

    ActionList _steps;
    std::size_t _current = 0;
};

class Parallel final : public Action {
public:
    explicit Parallel(ActionList branches) : _branches(std::move(branches)) {}

    Ref<Action> clone() const override { return make<Parallel>(cloneAll(_branches)); }

    float getDuration() const override {
        float longest = 0;
        for (const auto& branch : _branches)
            longest = std::max(longest, branch->getDuration());
        return longest;
    }

private:
    void onStart() override {
        for (const auto& branch : _branches)
            branch->start(*getTarget());
    }

    // Offers every branch the full frame and returns the smallest remainder. If branches of 0.1
    // and 0.3 s get two frames of 0.2 s, the second frame leaves 0.1.
    bool onStep(double& time) override {
        const unsigned run = currentRun();
        const double available = time;
        bool done = true;
        for (const auto& branch : _branches) {
            double left = available;
            // The step stands before `&&` so that it runs even when an earlier branch is
            // unfinished. A finished branch returns true and leaves `left` untouched.
            done = branch->step(left) && done;
            if (currentRun() != run)
                return false;
            time = std::min(time, left);
        }
        return done;
    }

    std::span<const Ref<Action>> parts() const override { return _branches; }

    ActionList _branches;
};

class Repeat final : public Action {
public:
    /// Without a count it never ends.
    Repeat(Ref<Action> round, std::optional<int> times) : _round(std::move(round)), _times(times) {}

    Ref<Action> clone() const override { return make<Repeat>(_round->clone(), _times); }

    float getDuration() const override {
        if (!_times)
            return kEndless;
        return *_times > 0 ? _round->getDuration() * static_cast<float>(*_times) : 0;
    }

private:
    void onStart() override { _roundsDone = 0; }

    bool onStep(double& time) override {
        const unsigned run = currentRun();
        while (!_times || _roundsDone < *_times) {
            // Only a round started in this very step shows its whole length in `available - time`.
            // One carried over from an earlier frame may need just a sliver more, and must not be
            // taken for an empty round.
            const bool fresh = !_round->isRunning();
            const double available = time;
            if (fresh)
                _round->start(*getTarget());
            if (!_round->step(time) || currentRun() != run)
                return false;
            if (_times)
                ++_roundsDone;
            else if (fresh && available - time < kShortestRound)
                return false;
        }
        return true;
    }

    std::span<const Ref<Action>> parts() const override { return {&_round, 1}; }

    Ref<Action> _round;
    std::optional<int> _times;
    int _roundsDone = 0;
};

// The subject is held weakly until the start and strongly during the run. If it has died by then,
// the inner action never starts, and its `step` returns true at once.
class Targeted final : public Action {
public:
    Targeted(WeakRef<Node> subject, Ref<Action> action) : _subject(std::move(subject)), _action(std::move(action)) {}

    Ref<Action> clone() const override { return make<Targeted>(_subject, _action->clone()); }
    float getDuration() const override { return _action->getDuration(); }

private:
    void onStart() override {
        Node* subject = _subject.get();
        // A node that is held by its own action would never die.
        _held = subject == getTarget() ? nullptr : subject;
        if (subject)
            _action->start(*subject);
    }

    bool onStep(double& time) override {
        // A callback may stop this action and so clear `_held`; this copy keeps the node alive
        // until the inner step returns.
        const Ref<Node> subject = _held;
        return _action->step(time);
    }

    void onStop() override { _held.reset(); }
    std::span<const Ref<Action>> parts() const override { return {&_action, 1}; }

    WeakRef<Node> _subject;
    Ref<Node> _held;
    Ref<Action> _action;
};

// The inner action is started but never stepped: this class keeps the time and calls its `update`
// directly. At rate 2, a quarter of the time shows the halfway state, as 0.25 becomes 0.5.
class EaseOut final : public IntervalAction {
public:
    EaseOut(Ref<Action> interval, float rate)
        : IntervalAction(interval->getDuration()), _interval(std::move(interval)), _rate(rate) {}

    Ref<Action> clone() const override { return make<EaseOut>(_interval->clone(), _rate); }
    // The cast relies on `easeOut` accepting nothing but interval actions, and on their clones
    // being of the same kind.
    void update(float t) override { static_cast<IntervalAction&>(*_interval).update(std::pow(t, 1 / _rate)); }

private:
    void onStart() override { _interval->start(*getTarget()); }
    std::span<const Ref<Action>> parts() const override { return {&_interval, 1}; }

    Ref<Action> _interval;
    float _rate;
};

}  // namespace

Ref<Action> SpeedAction::clone() const {
    return make<SpeedAction>(_action->clone(), _factor);
}

float SpeedAction::getDuration() const {
    return _factor > 0 ? _action->getDuration() / _factor : kEndless;
}

void SpeedAction::onStart() {
    _action->start(*getTarget());
}

bool SpeedAction::onStep(double& time) {
    const double factor = std::max(_factor, 0.0f);
    double scaled = time * factor;
    const bool done = _action->step(scaled);
    time = factor > 0 ? scaled / factor : 0;
    return done;
}

inline namespace actions {

Ref<Action> sequence(ActionList steps) {
    return make<Sequence>(withoutNulls(std::move(steps)));
}

Ref<Action> parallel(ActionList branches) {
    return make<Parallel>(withoutNulls(std::move(branches)));
}

Ref<Action> repeat(Ref<Action> action, int times) {
    return make<Repeat>(orNothing(std::move(action)), times);
}

Ref<Action> repeatForever(Ref<Action> action) {
    return make<Repeat>(orNothing(std::move(action)), std::nullopt);
}

Ref<SpeedAction> speed(Ref<Action> action, float factor) {
    return make<SpeedAction>(orNothing(std::move(action)), factor);
}

Ref<Action> targeted(Node* target, Ref<Action> action) {
    return make<Targeted>(target, orNothing(std::move(action)));
}

Ref<IntervalAction> easeOut(Ref<IntervalAction> action, float rate) {
    return make<EaseOut>(std::move(action), rate);
}

}  // namespace actions
}  // namespace engine
